#!/usr/bin/env python3
"""Checks tvdump on an NTFS image against The Sleuth Kit and the sources.

    check_ntfs_image.py TVDUMP IMAGE FIXTURE_DIR WORK_DIR

- the present entries listed by index equal fls -r -p's allocated names
  (record number and path; system files and $OrphanFiles left out);
- the records of the MFT scan are records that ils reports as not in use,
  and every deleted file of the fixture is among them with its full path;
- every file that the copy reports as done holds icat's bytes, and the
  deleted files of the fixture are all recovered with their sources' bytes;
- the files named on standard error as not recovered are exactly the
  listed files that left no copy, as many as the count says, and the exit
  code is 3 when there are any (the copy takes only records not in use).
"""
import os
import re
import shutil
import subprocess
import sys


def run(args):
    return subprocess.run(args, check=True, capture_output=True).stdout


def main():
    tvdump, image, fixtures, work = sys.argv[1:5]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    out_dir = os.path.join(work, "recovered")
    done = subprocess.run([tvdump, "--fs", "NTFS", "--image", image, "--recover", out_dir, "E:"],
                          capture_output=True)
    lines = done.stdout.decode().splitlines()
    m = re.fullmatch(r"recovered (\d+) of (\d+) files", lines[-1] if lines else "")
    assert m, lines[-1:]
    recovered, total = int(m.group(1)), int(m.group(2))
    assert done.returncode == (0 if recovered == total else 3), f"exit {done.returncode}, {lines[-1]}"
    named = []
    for line in done.stderr.decode().splitlines():
        assert line.startswith("not recovered: E:\\"), line
        named.append(line[len("not recovered: "):].split("\t")[0][3:].replace("\\", "/"))
    assert len(named) == total - recovered, f"{len(named)} named, {lines[-1]}"
    present, deleted, files = set(), {}, set()
    for line in lines[:-1]:
        state, kind, size, num, date, path = line.split("\t")
        assert path.startswith("E:\\"), path
        rel = path[3:].replace("\\", "/")
        if kind == "file":
            files.add(rel)
        if state == "present":
            present.add((int(num), rel))
        else:
            deleted[int(num)] = (kind, int(size), rel)

    oracle = set()
    for line in run(["fls", "-r", "-p", image]).decode().splitlines():
        m = re.match(r"^(\S)/(\S) (\*? ?)(\d+)-\d+-\d+:\t(.*)$", line)
        if not m or m.group(3).strip() == "*":
            continue
        name = m.group(5)
        if ":" in name or any(p.startswith("$") for p in name.split("/")):
            continue  # streams, system files
        oracle.add((int(m.group(4)), name))
    missing, extra = oracle - present, present - oracle
    assert not missing and not extra, f"listing differs: missing {sorted(missing)} extra {sorted(extra)}"

    unused = set()
    for line in run(["ils", image]).decode().splitlines()[3:]:
        fields = line.split("|")
        if fields and fields[0].isdigit():
            unused.add(int(fields[0]))
    assert set(deleted) <= unused, f"records not unused per ils: {sorted(set(deleted) - unused)}"

    by_path = {rel: num for num, (kind, size, rel) in deleted.items() if kind == "file"}
    with open(os.path.join(fixtures, "deleted.txt"), encoding="utf-8") as f:
        for row in f.read().splitlines():
            rel, src = row.split("\t")
            assert rel in by_path, f"deleted file {rel} not reported by the MFT scan"
            with open(os.path.join(fixtures, "src", src), "rb") as s:
                want = s.read()
            with open(os.path.join(out_dir, *rel.split("/")), "rb") as r:
                assert r.read() == want, f"recovered {rel} differs from its source"

    left = {rel for rel in files if not os.path.isfile(os.path.join(out_dir, *rel.split("/")))}
    assert set(named) == left, f"named but copied {sorted(set(named) - left)}, not named {sorted(left - set(named))}"

    checked = 0
    for rel, num in by_path.items():
        got_path = os.path.join(out_dir, *rel.split("/"))
        if os.path.exists(got_path):
            with open(got_path, "rb") as r:
                assert r.read() == run(["icat", image, str(num)]), f"recovered {rel} differs from icat"
            checked += 1
    print(f"{os.path.basename(image)}: {len(present)} listed, {len(deleted)} deleted records, "
          f"{checked} copies checked against icat")


if __name__ == "__main__":
    main()
