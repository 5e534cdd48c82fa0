/*
 * Wraps an owned GDI+ image that can be loaded from a file, from memory, from a module resource or
 * from an HBITMAP, then measured, drawn into a DC and saved as PNG. Every load first releases the
 * current image and starts GDI+ through WlGdiPlusStart, so an object whose load failed is empty.
 * Drawing creates and deletes a GDI+ graphics object on each call.
 */
#include "WlGdiPlus.h"

#include <cstring>

namespace {

// The PNG encoder of GDI+.
const CLSID CLSID_PNG_ENCODER = { 0x557CF406, 0x1A04, 0x11D3, { 0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E } };
const int UNIT_PIXEL = 2;

} // namespace

bool WlGdiPlusStart()
{
    static bool s_bStarted = false;
    static bool s_bTried = false;
    // Startup runs once; a failed start is not retried, and every later call returns the first
    // result.
    if (!s_bTried) {
        s_bTried = true;
        ULONG_PTR token = 0;
        // Version 1, no debug callback, GDI+'s own background thread kept and external codecs
        // allowed.
        WlGdiplusStartupInput input = { 1, nullptr, FALSE, FALSE };
        // Left running for the life of the process: images live in pools.
        s_bStarted = GdiplusStartup(&token, &input, nullptr) == 0;
    }
    return s_bStarted;
}

void CGpImage::Reset()
{
    if (m_p)
        GdipDisposeImage(m_p);
    m_p = nullptr;
}

bool CGpImage::LoadFromFile(const WCHAR* pszFile, bool bIcm)
{
    Reset();
    if (!WlGdiPlusStart())
        return false;
    int st = bIcm ? GdipLoadImageFromFileICM(pszFile, &m_p) : GdipLoadImageFromFile(pszFile, &m_p);
    // On failure the out value is not relied on, so the image is cleared explicitly.
    if (st != 0)
        m_p = nullptr;
    return m_p != nullptr;
}

bool CGpImage::LoadFromMemory(const void* pData, size_t cb)
{
    Reset();
    if (!WlGdiPlusStart() || !pData || cb == 0)
        return false;
    HGLOBAL hMem = ::GlobalAlloc(GMEM_MOVEABLE, cb);
    if (!hMem)
        return false;
    void* p = ::GlobalLock(hMem);
    // The caller's bytes are copied into movable global memory, so the image does not depend on
    // pData after the call.
    std::memcpy(p, pData, cb);
    ::GlobalUnlock(hMem);
    IStream* pStream = nullptr;
    if (::CreateStreamOnHGlobal(hMem, TRUE, &pStream) != S_OK) {
        // Freed by hand on this one path: once the stream exists, it owns
        // the memory and frees it with itself.
        ::GlobalFree(hMem);
        return false;
    }
    // The stream is released right after the bitmap is made from it; when the bitmap is made, the
    // stream's reference goes and the bitmap's own hold remains.
    if (GdipCreateBitmapFromStream(pStream, &m_p) != 0)
        m_p = nullptr;
    pStream->Release();
    return m_p != nullptr;
}

bool CGpImage::LoadFromResource(HMODULE hModule, int nId, const WCHAR* pszType)
{
    HRSRC hRes = ::FindResourceW(hModule, MAKEINTRESOURCEW(nId), pszType);
    // A missing resource returns before any Reset, so the previous image is kept; only a found
    // resource goes on to LoadFromMemory, which clears it.
    if (!hRes)
        return false;
    HGLOBAL hData = ::LoadResource(hModule, hRes);
    const void* p = hData ? ::LockResource(hData) : nullptr;
    return p && LoadFromMemory(p, ::SizeofResource(hModule, hRes));
}

bool CGpImage::FromBitmap(HBITMAP hbm)
{
    Reset();
    // A null palette is passed, so the bitmap's own colours are used.
    if (!WlGdiPlusStart() || GdipCreateBitmapFromHBITMAP(hbm, nullptr, &m_p) != 0)
        m_p = nullptr;
    return m_p != nullptr;
}

bool CGpImage::SavePng(const WCHAR* pszFile) const
{
    // Saved with the PNG encoder and no encoder parameters; false when there is no image or the
    // save fails.
    return m_p && GdipSaveImageToFile(m_p, pszFile, &CLSID_PNG_ENCODER, nullptr) == 0;
}

int CGpImage::Width() const
{
    UINT n = 0;
    if (m_p)
        GdipGetImageWidth(m_p, &n);
    // An empty image reports 0, as does a failed query.
    return (int)n;
}

int CGpImage::Height() const
{
    UINT n = 0;
    if (m_p)
        GdipGetImageHeight(m_p, &n);
    return (int)n;
}

void CGpImage::Draw(HDC hdc, int dx, int dy, int dcx, int dcy, int sx, int sy, int scx, int scy) const
{
    if (!m_p)
        return;
    WlGpGraphics* pGraphics = nullptr;
    if (GdipCreateFromHDC(hdc, &pGraphics) != 0)
        return;
    // Source coordinates are in pixels; a destination size that differs from the source size
    // scales the image.
    GdipDrawImageRectRectI(pGraphics, m_p, dx, dy, dcx, dcy, sx, sy, scx, scy, UNIT_PIXEL, nullptr, nullptr, nullptr);
    GdipDeleteGraphics(pGraphics);
}
