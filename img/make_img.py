#!/usr/bin/env python3
"""Draws the images installed in the folder "img" beside the program.

Uses the canvas and writers of the skin-image script. Usage:
    make_img.py SKIN_SCRIPT_DIR OUTDIR
writes Drives.bmp (the folder trees' images, 16-pixel cells) and the
report list's row icons disk.png, deleteFolder.png, existFolder.png,
delete.png and exist.png.
"""
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, sys.argv[1])
import make_images as mi  # noqa: E402

FOLDER = mi.hexc("F2C14E")
FOLDER_DARK = mi.hexc("C9962A")
PAGE = mi.hexc("FFFFFF")
PAGE_EDGE = mi.hexc("7F93AD")
GREY = mi.hexc("A7B0BC")
RED = mi.hexc("E0463B")
SELECTED = mi.hexc("B9DBFF")


def folder(cv, x0, y0, body, tab, deleted):
    cv.rrect(x0 + 1, y0 + 3, x0 + 8, y0 + 6, 1, tab)
    cv.rrect(x0 + 1, y0 + 5, x0 + 15, y0 + 14, 1, body, None, tab)
    if deleted:
        cross(cv, x0 + 9, y0 + 8, 6)


def cross(cv, x, y, n):
    cv.line(x, y, x + n, y + n, 1.8, RED)
    cv.line(x + n, y, x, y + n, 1.8, RED)


def page(cv, x0, y0, deleted):
    cv.rrect(x0 + 3, y0 + 1, x0 + 13, y0 + 15, 1, PAGE, None, PAGE_EDGE)
    for y in (5, 8, 11):
        cv.rect(x0 + 5, y0 + y, x0 + 11, y0 + y + 1, GREY)
    if deleted:
        cross(cv, x0 + 8, y0 + 8, 6)


def drives_strip():
    """Nine 16x16 cells on white: 0/1 a folder (normal, selected), 2/3 a
    deleted folder (normal, selected), 4 a drive, 5-8 spare folders."""
    cv = mi.Canvas(16 * 9, 16, mi.WHITE)
    for i in range(9):
        x0 = 16 * i
        if i in (1, 3):
            cv.rect(x0, 0, x0 + 16, 16, SELECTED)
        if i == 4:
            cv.rrect(x0 + 1, 4, x0 + 15, 12, 2, GREY, None, PAGE_EDGE)
            cv.rect(x0 + 11, 8, x0 + 13, 9, mi.hexc("2E9E4F"))
            continue
        missing = i in (2, 3)
        folder(cv, x0, 0, GREY if missing else FOLDER, PAGE_EDGE if missing else FOLDER_DARK, missing)
    return cv




def disk_icon():
    cv = mi.Canvas(36, 36)
    cv.rrect(2, 8, 34, 28, 4, mi.hexc("E6EAF0"), mi.hexc("C3CBD6"), PAGE_EDGE)
    cv.rect(5, 22, 31, 23, PAGE_EDGE)
    cv.disc(28, 25, 1.5, mi.hexc("2E9E4F"))
    return cv


def row_icon(kind):
    cv = mi.Canvas(16, 16)
    if kind in ('deleteFolder', 'existFolder'):
        folder(cv, 0, 0, FOLDER, FOLDER_DARK, kind == 'deleteFolder')
    else:
        page(cv, 0, 0, kind == 'delete')
    return cv


def main(out):
    os.makedirs(out, exist_ok=True)
    mi.write_bmp(os.path.join(out, "Drives.bmp"), drives_strip().flatten(mi.WHITE))
    mi.write_png(os.path.join(out, "disk.png"), disk_icon())
    for kind in ('deleteFolder', 'existFolder', 'delete', 'exist'):
        mi.write_png(os.path.join(out, kind + ".png"), row_icon(kind))


if __name__ == '__main__':
    main(sys.argv[2])
