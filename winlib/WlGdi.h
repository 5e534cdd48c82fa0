// Owning wrappers for GDI objects and device contexts, released in one
// place, and the selection of an object into a DC for one scope.
#pragma once

#include <windows.h>

#include "WlHandle.h"

template <class THandle>
void WlDeleteGdiObject(THandle h)
{
    ::DeleteObject(h);
}
inline void WlDeleteDc(HDC h) { ::DeleteDC(h); }

template <class THandle>
using CGdiObj = CHandleObj<THandle, WlNullEmptyTraits<THandle, WlDeleteGdiObject<THandle>>>;

typedef CGdiObj<HFONT> CFontObj;
typedef CGdiObj<HBITMAP> CBitmapObj;
typedef CGdiObj<HBRUSH> CBrushObj;
typedef CGdiObj<HPEN> CPenObj;
typedef CGdiObj<HRGN> CRgnObj;
// A device context the program made (CreateCompatibleDC), deleted with it.
typedef CHandleObj<HDC, WlNullEmptyTraits<HDC, WlDeleteDc>> CDcObj;

// Selects an object into a DC for one scope.
class CSelectObj {
public:
    CSelectObj(HDC hdc, HGDIOBJ h) : m_hdc(hdc), m_hOld(h ? ::SelectObject(hdc, h) : nullptr) {}
    ~CSelectObj()
    {
        if (m_hOld)
            ::SelectObject(m_hdc, m_hOld);
    }
    CSelectObj(const CSelectObj&) = delete;
    CSelectObj& operator=(const CSelectObj&) = delete;
    // The object went in (SelectObject fails, for example, for a bitmap the
    // DC cannot hold).
    bool IsSelected() const { return m_hOld != nullptr; }

private:
    HDC m_hdc;
    HGDIOBJ m_hOld;
};

class CPaintDc {
public:
    explicit CPaintDc(HWND hWnd) : m_hWnd(hWnd) { m_hdc = ::BeginPaint(hWnd, &m_ps); }
    ~CPaintDc() { ::EndPaint(m_hWnd, &m_ps); }
    CPaintDc(const CPaintDc&) = delete;
    CPaintDc& operator=(const CPaintDc&) = delete;
    operator HDC() const { return m_hdc; }
    PAINTSTRUCT m_ps;

private:
    HWND m_hWnd;
    HDC m_hdc;
};

class CClientDc {
public:
    explicit CClientDc(HWND hWnd) : m_hWnd(hWnd), m_hdc(::GetDC(hWnd)) {}
    ~CClientDc() { ::ReleaseDC(m_hWnd, m_hdc); }
    CClientDc(const CClientDc&) = delete;
    CClientDc& operator=(const CClientDc&) = delete;
    operator HDC() const { return m_hdc; }

private:
    HWND m_hWnd;
    HDC m_hdc;
};

// A memory DC with a 32-bit top-down DIB section of a given size; the bits
// stay reachable for screenshots and pixel tests.
class CMemoryDc {
public:
    CMemoryDc(HDC hdcRef, int cx, int cy);
    ~CMemoryDc();
    CMemoryDc(const CMemoryDc&) = delete;
    CMemoryDc& operator=(const CMemoryDc&) = delete;
    operator HDC() const { return m_hdc; }
    bool IsValid() const { return m_hdc && m_hBitmap; }
    HBITMAP Bitmap() const { return m_hBitmap; }
    const DWORD* Bits() const { return m_pBits; }
    int Width() const { return m_cx; }
    int Height() const { return m_cy; }

private:
    HDC m_hdc = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
    DWORD* m_pBits = nullptr;
    int m_cx = 0;
    int m_cy = 0;
};
