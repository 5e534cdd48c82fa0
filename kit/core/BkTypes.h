// Plain geometry, colours, wide text and item state bits of the kit model.
// Portable: no windows.h here; the Win32 side converts at its edge.
#pragma once

#include <cstdint>
#include <string>

#include "TvTypes.h"

typedef std::basic_string<WCHAR> KString;

// A colour as the platform's COLORREF holds it: 0x00BBGGRR.
typedef uint32_t KColor;
const KColor KCOLOR_NONE = 0xFFFFFFFFu;
inline KColor KRgb(int r, int g, int b) { return (KColor)(r & 0xFF) | ((KColor)(g & 0xFF) << 8) | ((KColor)(b & 0xFF) << 16); }

struct KPoint {
    int x = 0;
    int y = 0;
};

struct KSize {
    int cx = 0;
    int cy = 0;
};

struct KRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Contains(KPoint pt) const { return pt.x >= left && pt.x < right && pt.y >= top && pt.y < bottom; }
    bool operator==(const KRect& o) const { return left == o.left && top == o.top && right == o.right && bottom == o.bottom; }
    bool operator!=(const KRect& o) const { return !(*this == o); }
};

inline KRect MakeRect(int l, int t, int r, int b)
{
    KRect rc;
    rc.left = l;
    rc.top = t;
    rc.right = r;
    rc.bottom = b;
    return rc;
}

// Item state bits, changed by the mouse and by the item operations.
const uint32_t BKIS_HOVER = 0x1;
const uint32_t BKIS_PUSHED = 0x2;
const uint32_t BKIS_CHECKED = 0x4;
const uint32_t BKIS_HIDDEN = 0x8;
const uint32_t BKIS_DISABLED = 0x10;

// Layout texts are UTF-8; the windows show UTF-16.
KString Utf8ToWide(const std::string& s);
std::string WideToUtf8(const KString& s);
KString AsciiToWide(const char* psz);
