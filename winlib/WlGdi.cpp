/*
 * Builds a memory DC that draws into a 32-bit DIB section, and restores and frees both in reverse
 * order.
 */
#include "WlGdi.h"

// Sizes of zero or below become 1, so a 0 by 0 request still yields a 1 by 1 bitmap.
CMemoryDc::CMemoryDc(HDC hdcRef, int cx, int cy) : m_cx(cx > 0 ? cx : 1), m_cy(cy > 0 ? cy : 1)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = m_cx;
    // A negative height makes the DIB top-down: pixel (x, y) is Bits()[y * width + x].
    bmi.bmiHeader.biHeight = -m_cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    m_hBitmap = ::CreateDIBSection(hdcRef, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    m_pBits = (DWORD*)pBits;
    m_hdc = ::CreateCompatibleDC(hdcRef);
    // m_hOld stays null when either object failed, so the destructor skips the reselect.
    if (m_hdc && m_hBitmap)
        m_hOld = ::SelectObject(m_hdc, m_hBitmap);
}

CMemoryDc::~CMemoryDc()
{
    if (m_hOld)
        ::SelectObject(m_hdc, m_hOld);
    if (m_hdc)
        ::DeleteDC(m_hdc);
    if (m_hBitmap)
        ::DeleteObject(m_hBitmap);
}
