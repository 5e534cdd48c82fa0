// The GDI+ flat functions we call (PNG images: load, draw, save), declared
// here with opaque types, and a small owning image.
#pragma once

#include <windows.h>
#include <objidl.h>

struct WlGpImage;
struct WlGpGraphics;

extern "C" {
struct WlGdiplusStartupInput {
    UINT32 GdiplusVersion;
    void* DebugEventCallback;
    BOOL SuppressBackgroundThread;
    BOOL SuppressExternalCodecs;
};
int WINAPI GdiplusStartup(ULONG_PTR* pToken, const WlGdiplusStartupInput* pInput, void* pOutput);
int WINAPI GdipCreateBitmapFromStream(IStream* pStream, WlGpImage** ppBitmap);
int WINAPI GdipCreateBitmapFromHBITMAP(HBITMAP hbm, HPALETTE hpal, WlGpImage** ppBitmap);
int WINAPI GdipLoadImageFromFile(const WCHAR* pszFile, WlGpImage** ppImage);
int WINAPI GdipLoadImageFromFileICM(const WCHAR* pszFile, WlGpImage** ppImage);
int WINAPI GdipDisposeImage(WlGpImage* pImage);
int WINAPI GdipGetImageWidth(WlGpImage* pImage, UINT* pcx);
int WINAPI GdipGetImageHeight(WlGpImage* pImage, UINT* pcy);
int WINAPI GdipCreateFromHDC(HDC hdc, WlGpGraphics** ppGraphics);
int WINAPI GdipDeleteGraphics(WlGpGraphics* pGraphics);
int WINAPI GdipDrawImageRectRectI(WlGpGraphics* pGraphics, WlGpImage* pImage, INT dx, INT dy, INT dcx, INT dcy, INT sx,
                                  INT sy, INT scx, INT scy, int nSrcUnit, const void* pAttributes, void* pfnAbort,
                                  void* pAbortData);
int WINAPI GdipSaveImageToFile(WlGpImage* pImage, const WCHAR* pszFile, const CLSID* pEncoder, const void* pParams);
}

// Starts GDI+ once for the process; true when it runs.
bool WlGdiPlusStart();

// An owned GDI+ image.
class CGpImage {
public:
    CGpImage() {}
    ~CGpImage() { Reset(); }
    CGpImage(const CGpImage&) = delete;
    CGpImage& operator=(const CGpImage&) = delete;
    bool LoadFromFile(const WCHAR* pszFile, bool bIcm = false);
    bool LoadFromMemory(const void* pData, size_t cb);
    // PNG resource of type "png" in the program's module.
    bool LoadFromResource(HMODULE hModule, int nId, const WCHAR* pszType = L"png");
    bool FromBitmap(HBITMAP hbm);
    bool SavePng(const WCHAR* pszFile) const;
    void Reset();
    WlGpImage* Get() const { return m_p; }
    bool IsValid() const { return m_p != nullptr; }
    int Width() const;
    int Height() const;
    // Draws the source rectangle into the destination one.
    void Draw(HDC hdc, int dx, int dy, int dcx, int dcy, int sx, int sy, int scx, int scy) const;

private:
    WlGpImage* m_p = nullptr;
};
