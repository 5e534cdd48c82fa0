#include "BkSkinDraw.h"

#include "BkPools.h"

namespace {

struct KSkinImage {
    const KSkinDef* pDef = nullptr;
    HBITMAP hBitmap = nullptr;
    const CGpImage* pPng = nullptr;
    int cx = 0; // whole image
    int cy = 0;
    int cxSub = 0;
};

bool Resolve(const std::string& strSkin, KSkinImage& img)
{
    img.pDef = CBkResourceLoader::Shared().skins.Find(strSkin);
    if (!img.pDef)
        return false;
    if (img.pDef->eKind == SKIN_PNG) {
        img.pPng = CBkPngPool::GetPng((UINT)img.pDef->nSrc);
        if (!img.pPng)
            return false;
        img.cx = img.pPng->Width();
        img.cy = img.pPng->Height();
    } else {
        img.hBitmap = CBkBitmapPool::LoadSkinBitmap((UINT)img.pDef->nSrc);
        BITMAP bm = {};
        if (!img.hBitmap || !::GetObjectW(img.hBitmap, sizeof(bm), &bm))
            return false;
        img.cx = bm.bmWidth;
        img.cy = bm.bmHeight;
    }
    img.cxSub = img.pDef->nSubWidth > 0 && img.pDef->nSubWidth <= img.cx ? img.pDef->nSubWidth : img.cx;
    return img.cx > 0 && img.cy > 0;
}

// Copies a part of the image into a part of the target, stretched, by the
// skin's mode.
void Blt(HDC hdc, HDC hdcSrc, const KSkinImage& img, int dx, int dy, int dcx, int dcy, int sx, int sy, int scx, int scy)
{
    if (dcx <= 0 || dcy <= 0 || scx <= 0 || scy <= 0)
        return;
    if (img.pPng) {
        img.pPng->Draw(hdc, dx, dy, dcx, dcy, sx, sy, scx, scy);
        return;
    }
    switch (img.pDef->eMode) {
    case SKINMODE_MASK:
        ::TransparentBlt(hdc, dx, dy, dcx, dcy, hdcSrc, sx, sy, scx, scy, img.pDef->crMask);
        break;
    case SKINMODE_ALPHA: {
        BLENDFUNCTION bf = { AC_SRC_OVER, 0, 255, AC_SRC_ALPHA };
        ::AlphaBlend(hdc, dx, dy, dcx, dcy, hdcSrc, sx, sy, scx, scy, bf);
        break;
    }
    default:
        ::SetStretchBltMode(hdc, COLORONCOLOR);
        ::StretchBlt(hdc, dx, dy, dcx, dcy, hdcSrc, sx, sy, scx, scy, SRCCOPY);
        break;
    }
}

// One axis of a frame image: the part before the stretched pixel at nEdge
// kept, that pixel stretched over the middle, the part after it kept. A box
// too short for the kept parts takes the whole image stretched along this
// axis alone, so that the other axis still keeps its edges.
struct KFrameAxis {
    int d[3];  // where each part starts in the box
    int dl[3]; // and its length there
    int s[3];  // where it starts in the image
    int sl[3]; // and its length there
};

KFrameAxis SplitFrameAxis(int nDest, int nBox, int nSrc, int nSrcLen, int nEdge)
{
    int nNear = nEdge < nSrcLen ? nEdge : 0;
    int nFar = nSrcLen - nNear - 1;
    int nMid = nBox - nNear - nFar;
    if (nMid < 0)
        return { { nDest, nDest + nBox, nDest + nBox }, { nBox, 0, 0 },
                 { nSrc, nSrc + nSrcLen, nSrc + nSrcLen }, { nSrcLen, 0, 0 } };
    return { { nDest, nDest + nNear, nDest + nNear + nMid }, { nNear, nMid, nFar },
             { nSrc, nSrc + nNear, nSrc + nNear + 1 }, { nNear, 1, nFar } };
}

} // namespace

KSize BkSkinSubSize(const std::string& strSkin)
{
    KSkinImage img;
    KSize sz;
    if (Resolve(strSkin, img)) {
        sz.cx = img.cxSub;
        sz.cy = img.cy;
    }
    return sz;
}

bool BkSkinIsStateList(const std::string& strSkin)
{
    const KSkinDef* p = CBkResourceLoader::Shared().skins.Find(strSkin);
    return p && (p->eKind == SKIN_IMGLST || p->eKind == SKIN_PNG);
}

bool BkDrawSkin(HDC hdc, const std::string& strSkin, const RECT& rc, int nSub)
{
    KSkinImage img;
    if (strSkin.empty() || !Resolve(strSkin, img))
        return false;
    int nSubs = img.cx / img.cxSub;
    if (nSub < 0 || nSub >= nSubs)
        nSub = nSubs > 0 ? nSubs - 1 : 0; // a state without its own image shows the last one
    int sx = nSub * img.cxSub;
    int w = rc.right - rc.left;
    int h = rc.bottom - rc.top;
    if (w <= 0 || h <= 0)
        return false;

    CDcObj dcSrc(img.hBitmap ? ::CreateCompatibleDC(hdc) : nullptr);
    CSelectObj selectSrc(dcSrc, dcSrc.IsOwned() ? img.hBitmap : nullptr);
    HDC hdcSrc = dcSrc;
    const KSkinDef& def = *img.pDef;
    switch (def.eKind) {
    case SKIN_IMGFRAME: {
        // Corners as they are; the column at `left` and the row at `top`
        // stretched along the edges; the centre filled or stretched.
        KFrameAxis x = SplitFrameAxis(rc.left, w, sx, img.cxSub, def.nLeft);
        KFrameAxis y = SplitFrameAxis(rc.top, h, 0, img.cy, def.nTop);
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                if (i == 1 && j == 1 && def.crCentre != KCOLOR_NONE) {
                    RECT rcMid = { x.d[1], y.d[1], x.d[1] + x.dl[1], y.d[1] + y.dl[1] };
                    CBrushObj brCentre(::CreateSolidBrush(def.crCentre));
                    ::FillRect(hdc, &rcMid, brCentre);
                    continue;
                }
                Blt(hdc, hdcSrc, img, x.d[j], y.d[i], x.dl[j], y.dl[i], x.s[j], y.s[i], x.sl[j], y.sl[i]);
            }
        }
        break;
    }
    case SKIN_IMGHORZEX: {
        int l = def.nLeft < img.cxSub ? def.nLeft : 0;
        int r = img.cxSub - l - 1;
        if (w < img.cxSub)
            w = img.cxSub; // at least one sub-image wide
        Blt(hdc, hdcSrc, img, rc.left, rc.top, l, h, sx, 0, l, img.cy);
        Blt(hdc, hdcSrc, img, rc.left + l, rc.top, w - l - r, h, sx + l, 0, 1, img.cy);
        Blt(hdc, hdcSrc, img, rc.left + w - r, rc.top, r, h, sx + l + 1, 0, r, img.cy);
        break;
    }
    default:
        Blt(hdc, hdcSrc, img, rc.left, rc.top, w, h, sx, 0, img.cxSub, img.cy);
        break;
    }
    return true;
}
