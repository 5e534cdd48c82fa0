/*
 * Paints the list's subclassed header and sets its height. The constructor borrows a font and the
 * skin bitmap from the kit's pools. PaintHeader, called from both painting messages, stretches the
 * bitmap's background strip over the whole header, then draws each column's separator strip and
 * its text. HDM_LAYOUT keeps the header's own layout and then swaps in the chosen height.
 */
#include "CHeaderCtrlEx.h"

#include "BkPools.h"
#include "ListRules.h"
#include "WlGdi.h"

namespace {

const UINT IDB_HEADER_BACK = 1000;
// The bitmap's columns 0-2 are the background, 3-5 the column separator.
const int STRIP_WIDTH = 3;
// Each strip is stretched from these 3x20 pixels to whatever size it is drawn at.
const int STRIP_HEIGHT = 20;

} // namespace

CHeaderCtrlEx::CHeaderCtrlEx()
{
    hDefaultFont = CBkFontPool::GetFont(0);
    hBackBitmap = CBkBitmapPool::LoadSkinBitmap(IDB_HEADER_BACK);
}

CHeaderCtrlEx::~CHeaderCtrlEx()
{
    if (m_hWnd && m_bSubclassed)
        UnsubclassWindow();
}

void CHeaderCtrlEx::PaintHeader(HDC hdc)
{
    CDcObj dcMem(::CreateCompatibleDC(hdc));
    // When no memory DC could be made, nothing is selected, bBack is false, and only the texts are
    // painted.
    CSelectObj selectBack(dcMem, dcMem.IsOwned() ? hBackBitmap : nullptr);
    bool bBack = selectBack.IsSelected();
    CSelectObj selectFont(hdc, hTextFont ? hTextFont : hDefaultFont);
    // Only with the owner's font is the text forced to black; both ways, the old colour is put
    // back at the end.
    COLORREF crOldText = hTextFont ? ::SetTextColor(hdc, RGB(0, 0, 0)) : ::GetTextColor(hdc);
    int nOldMode = ::SetBkMode(hdc, TRANSPARENT);
    int nOldStretch = ::SetStretchBltMode(hdc, COLORONCOLOR);

    CRect rcClient = GetClientRect();
    if (bBack)
        ::StretchBlt(hdc, 0, 0, rcClient.Width(), rcClient.Height(), dcMem, 0, 0, STRIP_WIDTH, STRIP_HEIGHT, SRCCOPY);

    int nCount = GetItemCount();
    for (int i = 0; i < nCount; ++i) {
        CRect rc;
        if (!GetItemRect(i, &rc))
            continue;
        if (bBack)
            ::StretchBlt(hdc, rc.right - STRIP_WIDTH, rc.top, STRIP_WIDTH, rc.Height(), dcMem, STRIP_WIDTH, 0,
                         STRIP_WIDTH, STRIP_HEIGHT, SRCCOPY);
        rc.left += 2;
        rc.right -= 2;
        WCHAR szText[256] = {};
        HDITEMW hdi = {};
        hdi.mask = HDI_TEXT | HDI_FORMAT | HDI_ORDER;
        hdi.pszText = szText;
        // The limit is one less than the buffer, so the text always has room for its terminator.
        hdi.cchTextMax = 255;
        GetItem(i, &hdi);
        UINT uAlign = DT_LEFT;
        if (hdi.fmt & HDF_CENTER)
            uAlign = DT_CENTER;
        else if (hdi.fmt & HDF_RIGHT)
            uAlign = DT_RIGHT;
        ::DrawTextW(hdc, szText, -1, &rc, DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER | uAlign);
    }

    ::SetStretchBltMode(hdc, nOldStretch);
    ::SetBkMode(hdc, nOldMode);
    ::SetTextColor(hdc, crOldText);
}

LRESULT CHeaderCtrlEx::OnPaint(UINT, WPARAM, LPARAM, BOOL&)
{
    CPaintDc dc(m_hWnd);
    PaintHeader(dc);
    return 0;
}

LRESULT CHeaderCtrlEx::OnPrintClient(UINT, WPARAM wParam, LPARAM, BOOL&)
{
    PaintHeader((HDC)wParam);
    return 0;
}

LRESULT CHeaderCtrlEx::OnHeaderLayout(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL&)
{
    // The default handling fills pwpos->cy with the header's own height first; HeaderHeight then
    // chooses between that and nHeight.
    LRESULT lResult = DefWindowProc(uMsg, wParam, lParam);
    HDLAYOUT* pLayout = (HDLAYOUT*)lParam;
    if (pLayout && pLayout->prc && pLayout->pwpos) {
        int nOwn = pLayout->pwpos->cy;
        int h = HeaderHeight(nHeight, nOwn);
        pLayout->pwpos->cy = h;
        // The list's rows start below the header.
        pLayout->prc->top = pLayout->pwpos->y + h;
    }
    return lResult;
}
