/*
 * Copies a rectangle of the screen once, in the constructor, into a top-down 32-bit DIB section
 * and keeps it as a vector that Has and RightmostOf scan with a per-channel tolerance. Nothing is
 * read from the screen afterwards.
 */
#include "ScreenPixels.h"

#include <cstring>

namespace {

// Only the three low bytes are compared, each within n; e.g. 0x00FF8000 against 0x00F08010 with n
// 24 differs by 15, 0 and 16, so it is near.
bool Near(DWORD px, DWORD rgb, int n)
{
    for (int shift = 0; shift < 24; shift += 8) {
        int a = int((px >> shift) & 0xFF), b = int((rgb >> shift) & 0xFF);
        if (a - b > n || b - a > n)
            return false;
    }
    return true;
}

} // namespace

CScreenPixels::CScreenPixels(HWND hWnd, int x, int y, int cx, int cy)
    : m_cx(cx > 0 ? cx : 0), m_cy(cy > 0 ? cy : 0), m_vec(size_t(m_cx) * size_t(m_cy))
{
    // A zero or negative size leaves the vector empty and makes no GDI calls.
    if (m_vec.empty())
        return;
    POINT pt = {x, y};
    if (hWnd)
        ::ClientToScreen(hWnd, &pt);
    HDC hScreen = ::GetDC(nullptr);
    HDC hMem = ::CreateCompatibleDC(hScreen);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = m_cx;
    bi.bmiHeader.biHeight = -m_cy; // top row first
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HBITMAP hDib = ::CreateDIBSection(hMem, &bi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (hDib) {
        HGDIOBJ hOld = ::SelectObject(hMem, hDib);
        ::BitBlt(hMem, 0, 0, m_cx, m_cy, hScreen, pt.x, pt.y, SRCCOPY);
        ::GdiFlush();
        // When the DIB section cannot be made, the vector keeps its zero-initialised pixels.
        memcpy(m_vec.data(), pBits, m_vec.size() * sizeof(DWORD));
        ::SelectObject(hMem, hOld);
        ::DeleteObject(hDib);
    }
    ::DeleteDC(hMem);
    ::ReleaseDC(nullptr, hScreen);
}

bool CScreenPixels::Has(DWORD dwRgb, int nTolerance) const
{
    for (DWORD px : m_vec)
        if (Near(px, dwRgb, nTolerance))
            return true;
    return false;
}

int CScreenPixels::RightmostOf(DWORD dwRgb, int nTolerance) const
{
    // Columns from the right, each top to bottom, so the first hit is the rightmost column.
    for (int x = m_cx - 1; x >= 0; --x)
        for (int y = 0; y < m_cy; ++y)
            if (Near(m_vec[size_t(y) * size_t(m_cx) + size_t(x)], dwRgb, nTolerance))
                return x;
    return -1;
}
