#!/usr/bin/env python3
"""Draws the skin images of the program (bitmaps and PNGs) into a folder.

Standard library only: a small RGBA canvas, a few shapes, a 5x7 letter
font, and writers for 24- and 32-bit BMP and for PNG. Usage:
    make_images.py OUTDIR
writes bmpN.bmp and pngN.png named by resource id.
"""
import math
import os
import struct
import sys
import zlib

MAGENTA = (255, 0, 255, 255)
CLEAR = (0, 0, 0, 0)
BLUE = (45, 123, 216, 255)
BLUE_DARK = (24, 84, 160, 255)
NAVY = (28, 48, 78, 255)
WHITE = (255, 255, 255, 255)
LINE = (201, 211, 224, 255)


def hexc(s, a=255):
    return (int(s[0:2], 16), int(s[2:4], 16), int(s[4:6], 16), a)


def mix(c1, c2, t):
    return tuple(int(round(c1[i] + (c2[i] - c1[i]) * t)) for i in range(4))


class Canvas:
    def __init__(self, w, h, fill=CLEAR):
        self.w, self.h = w, h
        self.px = [list(fill) for _ in range(w * h)]

    def get(self, x, y):
        return tuple(self.px[y * self.w + x])

    def put(self, x, y, c, cover=1.0):
        if 0 <= x < self.w and 0 <= y < self.h and cover > 0:
            a = c[3] / 255.0 * min(cover, 1.0)
            d = self.px[y * self.w + x]
            da = d[3] / 255.0
            oa = a + da * (1 - a)
            if oa <= 0:
                self.px[y * self.w + x] = [0, 0, 0, 0]
                return
            for i in range(3):
                d[i] = int(round((c[i] * a + d[i] * da * (1 - a)) / oa))
            d[3] = int(round(oa * 255))

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y * self.w + x] = list(c)

    def rect(self, x0, y0, x1, y1, c):
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                self.put(x, y, c)

    def vgrad(self, x0, y0, x1, y1, c0, c1):
        for y in range(y0, y1):
            t = (y - y0) / max(1, y1 - y0 - 1)
            self.rect(x0, y, x1, y + 1, mix(c0, c1, t))

    def rrect(self, x0, y0, x1, y1, r, c, c_bottom=None, border=None, tops_only=False):
        """Anti-aliased rounded rectangle, optional vertical gradient and border."""
        for y in range(y0, y1):
            t = (y - y0) / max(1, y1 - y0 - 1)
            fill = mix(c, c_bottom, t) if c_bottom else c
            for x in range(x0, x1):
                cov = self._rcover(x + 0.5, y + 0.5, x0, y0, x1, y1, r, tops_only)
                if cov <= 0:
                    continue
                col = fill
                if border:
                    inner = self._rcover(x + 0.5, y + 0.5, x0 + 1, y0 + 1, x1 - 1, y1 - (0 if tops_only else 1), max(0, r - 1), tops_only)
                    col = mix(border, fill, inner)
                self.put(x, y, col, cov)

    @staticmethod
    def _rcover(px, py, x0, y0, x1, y1, r, tops_only):
        if px < x0 or px > x1 or py < y0 or py > y1:
            return 0.0
        cx = min(max(px, x0 + r), x1 - r)
        cy = min(max(py, y0 + r), (y1 if tops_only else y1 - r))
        d = math.hypot(px - cx, py - cy)
        return max(0.0, min(1.0, r - d + 0.5)) if r > 0 else 1.0

    def disc(self, cx, cy, r, c):
        for y in range(int(cy - r - 1), int(cy + r + 2)):
            for x in range(int(cx - r - 1), int(cx + r + 2)):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                self.put(x, y, c, max(0.0, min(1.0, r - d + 0.5)))

    def ring(self, cx, cy, r, width, c, a0=0.0, a1=360.0):
        for y in range(int(cy - r - 2), int(cy + r + 3)):
            for x in range(int(cx - r - 2), int(cx + r + 3)):
                dx, dy = x + 0.5 - cx, y + 0.5 - cy
                d = math.hypot(dx, dy)
                cov = max(0.0, min(1.0, width / 2 - abs(d - r) + 0.5))
                ang = (math.degrees(math.atan2(dy, dx)) + 360) % 360
                inside = (a0 <= ang <= a1) if a0 <= a1 else (ang >= a0 or ang <= a1)
                if cov > 0 and inside:
                    self.put(x, y, c, cov)

    def line(self, xa, ya, xb, yb, width, c):
        minx, maxx = int(min(xa, xb) - width - 1), int(max(xa, xb) + width + 2)
        miny, maxy = int(min(ya, yb) - width - 1), int(max(ya, yb) + width + 2)
        lx, ly = xb - xa, yb - ya
        ll = lx * lx + ly * ly or 1
        for y in range(miny, maxy):
            for x in range(minx, maxx):
                px, py = x + 0.5, y + 0.5
                t = max(0, min(1, ((px - xa) * lx + (py - ya) * ly) / ll))
                d = math.hypot(px - (xa + t * lx), py - (ya + t * ly))
                self.put(x, y, c, max(0.0, min(1.0, width / 2 - d + 0.5)))

    def blit(self, other, ox, oy):
        for y in range(other.h):
            for x in range(other.w):
                self.put(ox + x, oy + y, other.get(x, y))

    def flatten(self, bg):
        """Composes onto an opaque colour (magenta where fully clear)."""
        out = Canvas(self.w, self.h)
        for i, p in enumerate(self.px):
            if p[3] < 40 and bg == MAGENTA:
                out.px[i] = list(MAGENTA)
            else:
                base = bg if bg != MAGENTA else WHITE
                a = p[3] / 255.0 if bg != MAGENTA else 1.0
                out.px[i] = [int(round(p[k] * a + base[k] * (1 - a))) for k in range(3)] + [255]
        return out


FONT = {
    'O': ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    'M': ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    'B': ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    'R': ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    'E': ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    'L': ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    'U': ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    'S': ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    '?': ["01110", "10001", "00001", "00110", "00100", "00000", "00100"],
}


def text(cv, s, x, y, scale, c, gap=1):
    for ch in s:
        g = FONT.get(ch)
        if g:
            for gy, row in enumerate(g):
                for gx, bit in enumerate(row):
                    if bit == '1':
                        cv.rect(x + gx * scale, y + gy * scale, x + (gx + 1) * scale, y + (gy + 1) * scale, c)
        x += (5 + gap) * scale


# ---- writers ----

def write_png(path, cv):
    raw = bytearray()
    for y in range(cv.h):
        raw.append(0)
        for x in range(cv.w):
            raw.extend(bytes(cv.get(x, y)))

    def chunk(tag, data):
        return struct.pack('>I', len(data)) + tag + data + struct.pack('>I', zlib.crc32(tag + data) & 0xFFFFFFFF)

    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n')
        f.write(chunk(b'IHDR', struct.pack('>IIBBBBB', cv.w, cv.h, 8, 6, 0, 0, 0)))
        f.write(chunk(b'IDAT', zlib.compress(bytes(raw), 9)))
        f.write(chunk(b'IEND', b''))


def write_bmp(path, cv, bits=24):
    row = ((cv.w * bits // 8) + 3) & ~3
    data = bytearray()
    for y in range(cv.h - 1, -1, -1):
        line = bytearray()
        for x in range(cv.w):
            r, g, b, a = cv.get(x, y)
            if bits == 32:
                # premultiplied, as per-pixel alpha blending expects
                line.extend((b * a // 255, g * a // 255, r * a // 255, a))
            else:
                line.extend((b, g, r))
        line.extend(b'\0' * (row - len(line)))
        data.extend(line)
    header = struct.pack('<IiiHHIIiiII', 40, cv.w, cv.h, 1, bits, 0, len(data), 2835, 2835, 0, 0)
    with open(path, 'wb') as f:
        f.write(b'BM' + struct.pack('<IHHI', 14 + 40 + len(data), 0, 0, 54))
        f.write(header)
        f.write(data)


# ---- the images ----

def states(w, h, n, draw):
    """A strip of n state images, each drawn by draw(canvas, x0, state)."""
    cv = Canvas(w * n, h)
    for s in range(n):
        draw(cv, s * w, s)
    return cv


BTN_FILL = [(hexc("F7FAFE"), hexc("E6EEF8"), hexc("9DB5D3")),
            (hexc("EEF5FE"), hexc("D6E7FB"), hexc("2D7BD8")),
            (hexc("E0EBF8"), hexc("CCDDF2"), hexc("6E95C6")),
            (hexc("CFE0F6"), hexc("BCD3F0"), hexc("1E5FAE"))]


def button(w, h, r=4, n=4):
    def draw(cv, x0, s):
        top, bottom, border = BTN_FILL[min(s, 3)]
        cv.rrect(x0, 0, x0 + w, h, r, top, bottom, border)
    return states(w, h, n, draw)


def header_band(w, h):
    cv = Canvas(w, h)
    cv.vgrad(0, 0, w, h, hexc("2A6FC4"), hexc("1D5AA6"))
    return cv


def main_header_left():
    cv = header_band(443, 70)
    # a mark: a stick with a returning arrow, then the name
    cv.rrect(22, 16, 56, 54, 7, hexc("FFFFFF", 235))
    cv.rect(30, 10, 48, 18, hexc("FFFFFF", 235))
    cv.ring(39, 35, 10, 3.2, BLUE, 200, 160)
    cv.line(46, 27, 50, 23, 3, BLUE)
    cv.line(46, 27, 51, 30, 3, BLUE)
    text(cv, "OMBREL", 72, 21, 4, WHITE)
    return cv


def footer(w, h):
    cv = Canvas(w, h)
    cv.vgrad(0, 0, w, h, hexc("22344D"), hexc("1A2A40"))
    cv.rect(0, 0, w, 1, hexc("3C5474"))
    return cv


def body_bg():
    # Top 36 rows continue the header (the tabs stand on it); then white.
    cv = Canvas(31, 47, hexc("FDFDFD"))
    cv.vgrad(0, 0, 31, 36, hexc("1D5AA6"), hexc("1A5298"))
    cv.rect(0, 36, 31, 37, hexc("C9D3E0"))
    return cv


def frame_bg(w, h, band):
    cv = Canvas(w, h, WHITE)
    if band:
        cv.vgrad(0, 0, w, h, hexc("2A6FC4"), hexc("1D5AA6"))
    else:
        cv.rect(0, 0, 1, h, hexc("2A6FC4"))
        cv.rect(w - 1, 0, w, h, hexc("2A6FC4"))
        cv.rect(0, h - 1, w, h, hexc("2A6FC4"))
    return cv


def tabs():
    def draw(cv, x0, s):
        fill = [(hexc("3A74BC"), hexc("2F66AA")), (hexc("4C88D2"), hexc("3F79C0")), (hexc("3D8FEA"), hexc("2D7BD8"))][s]
        cv.rrect(x0 + 3, 6, x0 + 154, 37, 6, fill[0], fill[1], tops_only=True)
        if s == 2:
            cv.rect(x0 + 10, 6, x0 + 147, 8, hexc("8CC4FF"))
    return states(157, 37, 3, draw).flatten(MAGENTA)


def horz_button(h):
    def draw(cv, x0, s):
        top, bottom, border = BTN_FILL[[0, 1, 3, 0][s]]
        if s == 3:
            top, bottom, border = hexc("F2F2F2"), hexc("E6E6E6"), hexc("C0C0C0")
        cv.rrect(x0, 0, x0 + 10, h, 4, top, bottom, border)
    return states(10, h, 4, draw).flatten(MAGENTA)


def scan_panel(icon):
    def draw(cv, x0, s):
        top, bottom, border = [(hexc("FFFFFF"), hexc("EEF4FB"), hexc("B9CCE4")),
                               (hexc("F4F9FF"), hexc("DDEBFB"), hexc("2D7BD8")),
                               (hexc("E6EFFA"), hexc("D3E3F6"), hexc("6E95C6")),
                               (hexc("D6E6F9"), hexc("C3D9F3"), hexc("1E5FAE"))][s]
        cv.rrect(x0, 0, x0 + 204, 55, 6, top, bottom, border)
        cx, cy = x0 + 30, 27
        if icon == 'quick':
            cv.ring(cx - 2, cy - 3, 10, 3.5, BLUE)
            cv.line(cx + 5, cy + 4, cx + 13, cy + 12, 4.5, BLUE_DARK)
        else:
            cv.rrect(cx - 14, cy - 11, cx + 14, cy + 11, 3, hexc("5A8FD0"), hexc("2D6DBA"))
            cv.rect(cx - 10, cy + 4, cx + 10, cy + 6, hexc("FFFFFF", 200))
            cv.disc(cx + 8, cy - 5, 2, hexc("8CF08C"))
    return states(204, 55, 4, draw).flatten(MAGENTA)


def progress_bar(value):
    cv = Canvas(7, 15)
    if value:
        cv.rrect(0, 0, 7, 15, 3, hexc("4F95E8"), hexc("2368BE"))
    else:
        cv.rrect(0, 0, 7, 15, 3, hexc("E9EDF2"), hexc("DDE3EA"), hexc("B8C3D1"))
    return cv.flatten(MAGENTA)


def glyph_buttons(w, h, glyph, danger=False):
    def draw(cv, x0, s):
        if s in (1, 2, 3):
            bg = hexc("E81123", 230) if danger else hexc("FFFFFF", 50 if s == 1 else 80)
            cv.rect(x0, 0, x0 + w, h, bg)
        glyph(cv, x0 + w / 2, h / 2, WHITE if s != 3 or danger else hexc("FFFFFF", 150))
    return states(w, h, 4, draw)


def g_close(cv, cx, cy, c):
    cv.line(cx - 5, cy - 5, cx + 5, cy + 5, 1.6, c)
    cv.line(cx - 5, cy + 5, cx + 5, cy - 5, 1.6, c)


def g_min(cv, cx, cy, c):
    cv.line(cx - 5, cy + 1, cx + 5, cy + 1, 1.6, c)


def g_max(cv, cx, cy, c):
    cv.line(cx - 5, cy - 5, cx + 5, cy - 5, 1.6, c)
    cv.line(cx - 5, cy + 5, cx + 5, cy + 5, 1.4, c)
    cv.line(cx - 5, cy - 5, cx - 5, cy + 5, 1.4, c)
    cv.line(cx + 5, cy - 5, cx + 5, cy + 5, 1.4, c)


def g_restore(cv, cx, cy, c):
    cv.line(cx - 5, cy - 2, cx + 3, cy - 2, 1.4, c)
    cv.line(cx - 5, cy + 6, cx + 3, cy + 6, 1.4, c)
    cv.line(cx - 5, cy - 2, cx - 5, cy + 6, 1.4, c)
    cv.line(cx + 3, cy - 2, cx + 3, cy + 6, 1.4, c)
    cv.line(cx - 2, cy - 5, cx + 6, cy - 5, 1.4, c)
    cv.line(cx + 6, cy - 5, cx + 6, cy + 3, 1.4, c)


def usb_icon(size=64, accent=BLUE):
    cv = Canvas(size, size)
    s = size / 64.0
    cv.rrect(int(18 * s), int(20 * s), int(46 * s), int(60 * s), int(6 * s), hexc("5A9BE6"), hexc("2366B8"))
    cv.rrect(int(23 * s), int(6 * s), int(41 * s), int(21 * s), int(2 * s), hexc("D9DEE5"), hexc("B7C0CC"))
    cv.rect(int(27 * s), int(10 * s), int(30 * s), int(14 * s), hexc("7A8594"))
    cv.rect(int(34 * s), int(10 * s), int(37 * s), int(14 * s), hexc("7A8594"))
    cv.disc(32 * s, 40 * s, 7 * s, hexc("FFFFFF", 220))
    cv.ring(32 * s, 40 * s, 4 * s, 2 * s, accent, 220, 140)
    return cv


def icon16(kind):
    cv = Canvas(16, 16)
    if kind == 'stop':
        cv.rrect(3, 3, 13, 13, 2, hexc("E0463B"))
    elif kind == 'pause':
        cv.rrect(3, 2, 7, 14, 1, BLUE)
        cv.rrect(9, 2, 13, 14, 1, BLUE)
    elif kind == 'start':
        for y in range(2, 15):
            half = (7 - abs(y - 8)) * 0.9
            cv.rect(4, y, int(4 + half * 1.4) + 1, y + 1, hexc("2E9E4F"))
    elif kind == 'find':
        cv.ring(7, 7, 4.5, 2, BLUE)
        cv.line(10.5, 10.5, 14, 14, 2.6, BLUE_DARK)
    elif kind == 'recover':
        cv.rrect(2, 9, 14, 15, 2, hexc("2E9E4F"))
        cv.line(8, 2, 8, 10, 2.4, BLUE)
        cv.line(4.5, 6.5, 8, 10, 2.2, BLUE)
        cv.line(11.5, 6.5, 8, 10, 2.2, BLUE)
    elif kind == 'back':
        cv.line(3, 8, 13, 8, 2.4, BLUE)
        cv.line(3, 8, 7.5, 3.5, 2.4, BLUE)
        cv.line(3, 8, 7.5, 12.5, 2.4, BLUE)
    elif kind == 'refresh':
        cv.ring(8, 8, 5, 2, BLUE, 30, 330)
        cv.line(12.5, 2.5, 13.5, 7, 2, BLUE)
        cv.line(9, 6.5, 13.5, 7, 2, BLUE)
    elif kind == 'earth':
        cv.disc(8, 8, 7, hexc("3C8EE0"))
        cv.disc(6, 6, 2.6, hexc("5BBF6A"))
        cv.disc(10.5, 10.5, 2.2, hexc("5BBF6A"))
    elif kind == 'email':
        cv.rrect(1, 3, 15, 13, 2, hexc("FFFFFF"), None, BLUE)
        cv.line(2, 4, 8, 9, 1.4, BLUE)
        cv.line(14, 4, 8, 9, 1.4, BLUE)
    return cv


def scanning_frames():
    cv = Canvas(64 * 17, 64)
    for f in range(17):
        x0 = f * 64
        cv.disc(x0 + 32, 32, 27, hexc("EEF4FB"))
        cv.ring(x0 + 32, 32, 22, 5, hexc("D3E2F4"))
        a = (f * 360 / 17) % 360
        cv.ring(x0 + 32, 32, 22, 5, BLUE, a, (a + 100) % 360)
        cv.ring(x0 + 30, 30, 7, 2.5, BLUE_DARK)
        cv.line(x0 + 35, 35, x0 + 40, 40, 3, BLUE_DARK)
    return cv


def question_icon():
    cv = Canvas(50, 50)
    cv.disc(25, 25, 22, hexc("2D7BD8"))
    cv.disc(25, 25, 19, hexc("3C8BE6"))
    text(cv, "?", 16, 10, 4, WHITE)
    return cv


def page_with_lens(w, h, k):
    """A page of text under a magnifying glass, drawn at scale k."""
    cv = Canvas(w, h)
    cv.rrect(int(10 * k), int(20 * k), int(96 * k), int(118 * k), int(8 * k), hexc("FFFFFF"), hexc("EEF3F9"), hexc("B9CCE4"))
    for i, y in enumerate(range(int(36 * k), int(104 * k), max(1, int(12 * k)))):
        cv.rect(int(22 * k), y, int((84 - (i % 3) * 14) * k), y + max(2, int(4 * k)), hexc("D5E0EE"))
    cv.ring(92 * k, 58 * k, 26 * k, 8 * k, BLUE)
    cv.disc(92 * k, 58 * k, 22 * k, hexc("DCEBFB", 150))
    cv.line(110 * k, 78 * k, 134 * k, 106 * k, 11 * k, BLUE_DARK)
    return cv


def help_banner():
    cv = Canvas(430, 80)
    cv.blit(usb_icon(64), 8, 8)
    return cv


def big_scan_icon(kind):
    cv = Canvas(72, 72)
    cv.disc(36, 36, 33, hexc("EAF2FC"))
    if kind == 'quick':
        cv.ring(32, 32, 15, 5, BLUE)
        cv.line(43, 43, 56, 56, 7, BLUE_DARK)
    else:
        cv.rrect(14, 20, 58, 52, 5, hexc("5A9BE6"), hexc("2366B8"))
        cv.rect(20, 42, 52, 45, hexc("FFFFFF", 200))
        cv.disc(50, 28, 3, hexc("8CF08C"))
    return cv


def help_button():
    def draw(cv, x0, s):
        top, bottom, border = BTN_FILL[s]
        cv.rrect(x0, 0, x0 + 336, 37, 6, top, bottom, border)
        cv.disc(x0 + 30, 18, 10, hexc("2E9E4F"))
        cv.line(x0 + 25, 18, x0 + 29, 22, 2.4, WHITE)
        cv.line(x0 + 29, 22, x0 + 36, 14, 2.4, WHITE)
    return states(336, 37, 4, draw)


def check_cells():
    # Opaque to the last pixel: the list copies the cells as they are
    # (SRCCOPY), so a corner left transparent would show as its
    # premultiplied colour, black, on every row.
    cv = Canvas(20, 10)
    for x0, checked in ((0, True), (10, False)):
        cv.rect(x0, 0, x0 + 10, 10, hexc("7F93AD"))
        cv.rect(x0 + 1, 1, x0 + 9, 9, hexc("FFFFFF"))
        if checked:
            cv.line(x0 + 2.5, 5, x0 + 4.5, 7.5, 1.6, BLUE)
            cv.line(x0 + 4.5, 7.5, x0 + 8, 2.5, 1.6, BLUE)
    return cv


def expand_cells():
    cv = Canvas(18, 9, WHITE)
    for x0, expanded in ((0, False), (9, True)):
        cv.rrect(x0, 0, x0 + 9, 9, 1, WHITE, None, hexc("8A9BB2"))
        cv.rect(x0 + 2, 4, x0 + 7, 5, hexc("33475F"))
        if not expanded:
            cv.rect(x0 + 4, 2, x0 + 5, 7, hexc("33475F"))
    return cv


def radio_cells():
    cv = Canvas(26, 13, MAGENTA)
    for x0, on in ((0, True), (13, False)):
        cv.disc(x0 + 6.5, 6.5, 6, hexc("7F93AD"))
        cv.disc(x0 + 6.5, 6.5, 5, WHITE)
        if on:
            cv.disc(x0 + 6.5, 6.5, 2.8, BLUE)
    return cv


def list_header():
    cv = Canvas(100, 25)
    cv.vgrad(0, 0, 100, 25, hexc("FBFCFE"), hexc("E9EEF5"))
    cv.rect(0, 24, 100, 25, LINE)
    cv.rect(99, 4, 100, 21, LINE)
    return cv


def report_header():
    """The report list's header: columns 0-2 its background, 3-5 the
    separator drawn at the right edge of every column."""
    cv = Canvas(6, 20)
    cv.vgrad(0, 0, 6, 20, hexc("FBFCFE"), hexc("E9EEF5"))
    cv.rect(0, 19, 6, 20, LINE)
    cv.rect(4, 3, 5, 17, LINE)
    return cv


def simple_frame(w, h, border, fill):
    cv = Canvas(w, h, fill)
    for x in range(w):
        cv.set(x, 0, border)
        cv.set(x, h - 1, border)
    for y in range(h):
        cv.set(0, y, border)
        cv.set(w - 1, y, border)
    return cv


def main(out):
    os.makedirs(out, exist_ok=True)
    bmps = {
        80: body_bg(),
        81: main_header_left(),
        82: header_band(3, 70),
        84: footer(443, 35),
        85: footer(3, 35),
        91: frame_bg(5, 26, True),
        92: frame_bg(3, 6, True),
        93: frame_bg(9, 112, False),
        994: frame_bg(9, 191, False),
        995: frame_bg(9, 211, False),
        132: tabs(),
        1552: list_header(),
        1553: simple_frame(3, 3, LINE, WHITE),
        180: button(84, 24).flatten(MAGENTA),
        190: button(91, 21).flatten(MAGENTA),
        150: horz_button(28),
        160: horz_button(32),
        170: horz_button(28),
        163: button(94, 24).flatten(MAGENTA),
        166: button(120, 28).flatten(MAGENTA),
        152: scan_panel('quick'),
        158: scan_panel('format'),
        165: page_with_lens(90, 80, 0.64).flatten(WHITE),
        1500: progress_bar(False),
        1501: progress_bar(True),
        117: simple_frame(3, 3, LINE, hexc("FBFCFD")),
        1000: report_header(),
        212: expand_cells(),
        1002: radio_cells(),
    }
    for rid, cv in bmps.items():
        opaque = all(p[3] == 255 for p in cv.px)
        write_bmp(os.path.join(out, "bmp%d.bmp" % rid), cv if opaque else cv.flatten(MAGENTA))
    write_bmp(os.path.join(out, "bmp1001.bmp"), check_cells(), 32)
    pngs = {
        104: glyph_buttons(42, 24, g_close, danger=True),
        100: glyph_buttons(26, 24, g_min),
        105: glyph_buttons(26, 24, g_max),
        106: glyph_buttons(26, 24, g_restore),
        156: usb_icon(),
        157: scanning_frames(),
        161: question_icon(),
        164: icon16('refresh'),
        289: icon16('earth'),
        288: icon16('email'),
        287: help_banner(),
        286: help_button(),
        153: big_scan_icon('quick'),
        159: big_scan_icon('format'),
        154: page_with_lens(142, 105, 0.87),
        95: icon16('stop'),
        96: icon16('pause'),
        97: icon16('find'),
        98: icon16('recover'),
        99: icon16('back'),
        94: icon16('start'),
    }
    for rid, cv in pngs.items():
        write_png(os.path.join(out, "png%d.png" % rid), cv)


if __name__ == '__main__':
    main(sys.argv[1])
