// Owning wrappers for GDI objects, device contexts and kernel handles,
// released in one place.
#pragma once

#include <windows.h>

template <class THandle>
class CGdiObj {
public:
    CGdiObj(THandle h = nullptr) : m_h(h) {}
    ~CGdiObj() { Reset(); }
    CGdiObj(const CGdiObj&) = delete;
    CGdiObj& operator=(const CGdiObj&) = delete;
    CGdiObj(CGdiObj&& o) noexcept : m_h(o.m_h) { o.m_h = nullptr; }
    CGdiObj& operator=(CGdiObj&& o) noexcept
    {
        if (this != &o) {
            Reset(o.m_h);
            o.m_h = nullptr;
        }
        return *this;
    }
    void Reset(THandle h = nullptr)
    {
        if (m_h)
            ::DeleteObject(m_h);
        m_h = h;
    }
    THandle Detach()
    {
        THandle h = m_h;
        m_h = nullptr;
        return h;
    }
    operator THandle() const { return m_h; }
    THandle Get() const { return m_h; }

private:
    THandle m_h;
};

typedef CGdiObj<HFONT> CFontObj;
typedef CGdiObj<HBITMAP> CBitmapObj;
typedef CGdiObj<HBRUSH> CBrushObj;
typedef CGdiObj<HPEN> CPenObj;
typedef CGdiObj<HRGN> CRgnObj;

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

class CKernelHandle {
public:
    CKernelHandle(HANDLE h = nullptr) : m_h(h) {}
    ~CKernelHandle() { Reset(); }
    CKernelHandle(const CKernelHandle&) = delete;
    CKernelHandle& operator=(const CKernelHandle&) = delete;
    void Reset(HANDLE h = nullptr)
    {
        if (m_h && m_h != INVALID_HANDLE_VALUE)
            ::CloseHandle(m_h);
        m_h = h;
    }
    operator HANDLE() const { return m_h; }

private:
    HANDLE m_h;
};
