#!/usr/bin/env python3
"""Writes the installed language folders: for each NAME.ini source here
(UTF-8), OUT/NAME/language.ini as UTF-16LE with a byte-order mark and CRLF
line ends (the platform's profile functions read a file without the mark in
the ANSI code page), and OUT/NAME/flag.png drawn here.

Usage: make_languages.py OUT_DIR"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', 'Ombrel', 'res'))
from make_images import Canvas, hexc, write_png  # noqa: E402

W, H = 24, 16


def stripes(colours, vertical):
    cv = Canvas(W, H)
    n = len(colours)
    for i, c in enumerate(colours):
        if vertical:
            cv.rect(W * i // n, 0, W * (i + 1) // n, H, hexc(c))
        else:
            cv.rect(0, H * i // n, W, H * (i + 1) // n, hexc(c))
    return cv


def union_flag():
    cv = Canvas(W, H, hexc('012169'))
    white, red = hexc('FFFFFF'), hexc('C8102E')
    for x in range(W):
        y = x * (H - 1) / (W - 1)
        for d in (-1.5, -0.5, 0.5, 1.5):
            cv.set(x, int(round(y + d)), white)
            cv.set(x, int(round(H - 1 - y + d)), white)
        cv.set(x, int(round(y)), red)
        cv.set(x, int(round(H - 1 - y)), red)
    cv.rect(W // 2 - 3, 0, W // 2 + 3, H, white)
    cv.rect(0, H // 2 - 3, W, H // 2 + 3, white)
    cv.rect(W // 2 - 2, 0, W // 2 + 2, H, red)
    cv.rect(0, H // 2 - 2, W, H // 2 + 2, red)
    return cv


FLAGS = {
    'English': union_flag,
    'German': lambda: stripes(['000000', 'DD0000', 'FFCE00'], vertical=False),
    'French': lambda: stripes(['0055A4', 'FFFFFF', 'EF4135'], vertical=True),
}


def main(out):
    for name in sorted(FLAGS):
        folder = os.path.join(out, name)
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(HERE, name + '.ini'), encoding='utf-8') as f:
            lines = [line.rstrip('\r\n') for line in f]
        text = '\r\n'.join(lines) + '\r\n'
        with open(os.path.join(folder, 'language.ini'), 'wb') as f:
            f.write(b'\xff\xfe' + text.encode('utf-16-le'))
        write_png(os.path.join(folder, 'flag.png'), FLAGS[name]())


if __name__ == '__main__':
    main(sys.argv[1])
