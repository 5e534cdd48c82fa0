#!/usr/bin/env python3
"""Checks tvdump on the NTFS recipe images (make_ntfs_images.sh, recipes/):
where each deleted file is listed, whether it comes back with its source's
bytes, and the reason each file not recovered is named with.

    check_ntfs_recipes.py TVDUMP RECIPES_DIR WORK_DIR
"""
import os
import re
import shutil
import subprocess
import sys

LOST = "E:\\Unknow Folder\\Folder "


class Run:
    """tvdump --recover on one image: its listing, reasons and copies."""

    def __init__(self, tvdump, image, work):
        self.out = os.path.join(work, os.path.basename(image))
        shutil.rmtree(self.out, ignore_errors=True)
        done = subprocess.run([tvdump, "--fs", "NTFS", "--image", image, "--recover", self.out, "E:"],
                              capture_output=True)
        self.code = done.returncode
        self.stderr = done.stderr.decode()
        self.entries = []  # (state, kind, number, path)
        for line in done.stdout.decode().splitlines():
            fields = line.split("\t")
            if len(fields) == 6:
                assert "\\\\" not in fields[5] and not fields[5].endswith("\\"), f"empty name in {fields[5]}"
                self.entries.append((fields[0], fields[1], int(fields[3]), fields[5]))
        self.why = {}  # path not recovered -> reason ("" for none)
        for line in self.stderr.splitlines():
            if line.startswith("not recovered: "):
                path, _, reason = line[len("not recovered: "):].partition("\t")
                self.why[path] = reason

    def number(self, path):
        found = [n for state, kind, n, p in self.entries if p == path]
        assert len(found) == 1, f"{path}: listed {len(found)} times"
        return found[0]

    def deleted(self):
        return [p for state, kind, n, p in self.entries if state == "deleted" and kind == "file"]

    def copy(self, path):
        parts = path.split("\\")[1:]
        with open(os.path.join(self.out, *parts), "rb") as f:
            return f.read()


def source(recipes, name, times=1):
    with open(os.path.join(recipes, "src", name), "rb") as f:
        return f.read() * times


def check_parent_taken(run, recipes, taker):
    # The folder's record holds a later file now: beach.jpg goes below the
    # lost folder, in the folder of that record, and comes back whole.
    number = run.number(taker)
    assert run.deleted() == [f"{LOST}{number}\\beach.jpg"], run.deleted()
    assert run.copy(f"{LOST}{number}\\beach.jpg") == source(recipes, "beach.jpg")


def check_parent_folder(run, recipes):
    assert run.code == 0, run.stderr
    check_parent_taken(run, recipes, "E:\\Taxes")


def check_parent_file(run, recipes):
    assert run.code == 3 and run.why == {"E:\\notes.txt": "present"}, (run.code, run.why)
    check_parent_taken(run, recipes, "E:\\notes.txt")


def check_trip(run, recipes):
    # Trip's record keeps no name, Camera's was wiped: the files of each stay
    # together below the lost folder, in a folder of its record, none at the
    # root, all copied.
    assert run.code == 0, run.stderr
    camera = run.number("E:\\Camera")
    with open(os.path.join(recipes, "trip-folder.txt")) as f:
        trip = int(f.read())
    folders = {}
    for path in run.deleted():
        assert path.startswith(LOST), path
        folder, _, name = path.rpartition("\\")
        folders.setdefault(folder, []).append(name)
        want = "photo.jpg" if name.startswith("IMG_") else "doc.pdf"
        assert run.copy(path) == source(recipes, want), path
    assert sorted(folders.keys()) == sorted([f"{LOST}{camera}", f"{LOST}{trip}"]), folders.keys()
    assert sorted(folders[f"{LOST}{camera}"]) == ["IMG_1.jpg", "IMG_2.jpg"], folders
    assert len(folders[f"{LOST}{trip}"]) == 25, folders[f"{LOST}{trip}"]


def check_mftlist(run, recipes):
    # Records that only the runs in record 0's extension record reach: the
    # ten deleted files come back, the folder in a high record is listed with
    # its files, and every present file is named as present.
    numbers = {n for state, kind, n, p in run.entries if state == "deleted"}
    for i in range(1491, 1501):
        path = f"E:\\new\\n{i}"
        assert path in run.deleted(), path
        assert run.copy(path) == source(recipes, "tiny.txt"), path
    assert max(numbers) > 2000, max(numbers)
    for i in (1, 2, 3):
        run.number(f"E:\\late\\x{i}")
    assert set(run.why.values()) == {"present"}, set(run.why.values())
    image = os.path.join(recipes, "mftlist.img")
    fls = subprocess.run(["fls", "-r", "-p", image], check=True, capture_output=True).stdout.decode()
    for m in re.finditer(r"^-/r \* (\d+)-\d+-\d+:\t(new/\S+)$", fls, re.M):
        assert (int(m.group(1)), "E:\\" + m.group(2).replace("/", "\\")) in \
            {(n, p) for state, kind, n, p in run.entries}, m.group(0)


def check_torn(run, recipes):
    # small.txt's record is torn: named, not copied. Scans's is torn: its
    # file goes below the lost folder and comes back. other.txt is whole.
    assert run.code == 3, (run.code, run.stderr)
    assert run.why == {"E:\\Notes\\small.txt": "the record is damaged"}, run.why
    scans = run.number("E:\\Scans")
    assert sorted(run.deleted()) == sorted(["E:\\Notes\\small.txt", "E:\\Notes\\other.txt",
                                            f"{LOST}{scans}\\scan.png"]), run.deleted()
    assert run.copy("E:\\Notes\\other.txt") == source(recipes, "other.txt")
    assert run.copy(f"{LOST}{scans}\\scan.png") == source(recipes, "scan.png")


def check_noroot(run, recipes):
    # No present file can be listed, and tvdump says so; the MFT scan goes
    # on and places the deleted files (the root is the root whatever its
    # record says), and they are copied.
    image = os.path.join(recipes, "noroot.img")
    assert run.code == 1, run.code
    assert run.stderr == f"tvdump: {image}: the root folder cannot be read: the listing is incomplete\n", run.stderr
    assert sorted(run.deleted()) == ["E:\\Notes\\other.txt", "E:\\small.txt"], run.entries
    # What is listed is copied all the same.
    assert run.copy("E:\\Notes\\other.txt") == source(recipes, "other.txt")
    assert run.copy("E:\\small.txt") == source(recipes, "small.txt")


def check_packed(run, recipes):
    assert run.code == 3, run.stderr
    assert run.why == {"E:\\Packed\\packed.txt": "compressed", "E:\\secret.bin": "encrypted"}, run.why


def check_shared(run, recipes):
    # Second.bin was written over First.bin's clusters after First.bin was
    # deleted: First.bin is named overwritten, Second.bin comes back.
    assert run.code == 3, run.stderr
    assert run.why == {"E:\\Filler.bin": "present", "E:\\First.bin": "overwritten"}, run.why
    got = run.copy("E:\\Second.bin")
    assert got and got == source(recipes, "second.bin", 8)[:len(got)], len(got)


RECIPES = [
    ("parent-folder.img", check_parent_folder),
    ("parent-file.img", check_parent_file),
    ("trip.img", check_trip),
    ("mftlist.img", check_mftlist),
    ("torn.img", check_torn),
    ("noroot.img", check_noroot),
    ("packed.img", check_packed),
    ("shared.img", check_shared),
]


def main():
    tvdump, recipes, work = sys.argv[1:4]
    os.makedirs(work, exist_ok=True)
    failed = 0
    for image, check in RECIPES:
        try:
            check(Run(tvdump, os.path.join(recipes, image), work), recipes)
            print(f"{image}: as it should be")
        except (AssertionError, OSError) as e:
            print(f"{image}: {type(e).__name__}: {e}")
            failed += 1
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
