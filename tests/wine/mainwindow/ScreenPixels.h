// What the screen shows in a rectangle of a window, read back for a test:
// a drawing is checked by probing the colours the user would see.
#pragma once

#include <windows.h>

#include <vector>

// The screen's pixels in a rectangle of a window's client area (hWnd null:
// of the screen itself), top row first, each as 0x00RRGGBB.
class CScreenPixels {
public:
    CScreenPixels(HWND hWnd, int x, int y, int cx, int cy);
    int Width() const { return m_cx; }
    int Height() const { return m_cy; }
    const std::vector<DWORD>& Pixels() const { return m_vec; }
    // Whether any pixel is within a small distance of the colour (0xRRGGBB).
    bool Has(DWORD dwRgb, int nTolerance = 24) const;
    // The rightmost column holding a pixel near the colour, or -1.
    int RightmostOf(DWORD dwRgb, int nTolerance = 24) const;

private:
    int m_cx, m_cy;
    std::vector<DWORD> m_vec;
};
