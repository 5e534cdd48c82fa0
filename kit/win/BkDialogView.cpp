/*
 * Implements the child window that shows a CBkLayout. It loads the layout from a resource, places
 * it at the client size and paints the header, body and footer bands through a memory DC. Mouse
 * input goes to the layout for hover, press, click, tooltip and cursor, or drags the window by its
 * caption. As the layout's host it measures text and skins, invalidates boxes and positions the
 * real child controls. It passes layout notifications and real-control messages up to the dialog.
 * LoadLayout must come before CreateView, which places the layout once; OnSize places it
 * afterwards.
 */
#include "BkDialogView.h"

#include <shellapi.h>
#include <windowsx.h>

#include "BkFrame.h"
#include "BkPools.h"
#include "BkSkinDraw.h"
#include "WlGdi.h"

namespace {

KPoint PointOf(LPARAM lParam)
{
    KPoint pt;
    // The signed macros keep negative coordinates. These occur for a captured mouse left of or
    // above the view, and for screen points on a monitor left of or above the primary one.
    pt.x = GET_X_LPARAM(lParam);
    pt.y = GET_Y_LPARAM(lParam);
    return pt;
}

RECT ToRect(const KRect& rc)
{
    RECT r = { rc.left, rc.top, rc.right, rc.bottom };
    return r;
}

void Fill(HDC hdc, const RECT& rc, COLORREF cr)
{
    CBrushObj br(::CreateSolidBrush(cr));
    ::FillRect(hdc, &rc, br);
}

} // namespace

LRESULT BkFrameHitTest(HWND hDialog, LPARAM lScreenPoint)
{
    LONG_PTR nStyle = ::GetWindowLongPtrW(hDialog, GWL_STYLE);
    // Only a resizable top-level window that is neither maximised nor minimised has edges; in
    // every other case the point is client area.
    if (!(nStyle & WS_THICKFRAME) || (nStyle & WS_CHILD) || ::IsZoomed(hDialog) || ::IsIconic(hDialog))
        return HTCLIENT;
    RECT rc;
    if (!::GetWindowRect(hDialog, &rc))
        return HTCLIENT;
    // BkResizeEdges gives edge bits for a point within BK_RESIZE_BORDER of the window rectangle,
    // and two bits at once mean a corner.
    switch (BkResizeEdges(MakeRect(rc.left, rc.top, rc.right, rc.bottom), PointOf(lScreenPoint), BK_RESIZE_BORDER)) {
    case BKEDGE_LEFT: return HTLEFT;
    case BKEDGE_RIGHT: return HTRIGHT;
    case BKEDGE_TOP: return HTTOP;
    case BKEDGE_BOTTOM: return HTBOTTOM;
    case BKEDGE_TOP | BKEDGE_LEFT: return HTTOPLEFT;
    case BKEDGE_TOP | BKEDGE_RIGHT: return HTTOPRIGHT;
    case BKEDGE_BOTTOM | BKEDGE_LEFT: return HTBOTTOMLEFT;
    case BKEDGE_BOTTOM | BKEDGE_RIGHT: return HTBOTTOMRIGHT;
    // Any other combination, including no bits, counts as client area.
    default: return HTCLIENT;
    }
}

CBkDialogView::CBkDialogView()
{
    // From here on the layout calls back into the view for measuring, invalidation and
    // notifications.
    m_layout.SetHost(this);
}

CBkDialogView::~CBkDialogView()
{
    // The host is swapped out before the members are destroyed, so nothing the layout does
    // afterwards reaches this view.
    m_layout.SetHost(BkNullHost());
}

BOOL CBkDialogView::LoadLayout(UINT uId)
{
    std::string xml = CBkResourceLoader::LoadXml(uId);
    // A missing or empty resource leaves the current layout untouched.
    if (xml.empty())
        return FALSE;
    // Skins, styles and strings come from the shared pools.
    return m_layout.Load(xml.c_str(), &CBkResourceLoader::Shared()) ? TRUE : FALSE;
}

HWND CBkDialogView::CreateView(HWND hParent, const RECT& rc)
{
    // The fixed id IDC_RICHVIEW_WIN is the idFrom the dialog sees in every notification from the
    // view.
    HWND hWnd = Create(hParent, &rc, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, IDC_RICHVIEW_WIN);
    if (hWnd) {
        m_tip.CreateFor(hWnd);
        CRect rcClient = GetClientRect();
        // This is the first placement, at the created size; later sizes come through OnSize.
        m_layout.Place(rcClient.Width(), rcClient.Height());
    }
    return hWnd;
}

// ---- item operations ----

BOOL CBkDialogView::SetItemText(UINT uId, LPCWSTR psz) { return m_layout.SetItemText((int)uId, psz ? psz : L""); }
BOOL CBkDialogView::SetItemAttribute(UINT uId, LPCSTR n, LPCSTR v) { return m_layout.SetItemAttribute((int)uId, n, v); }
BOOL CBkDialogView::SetItemIntAttribute(UINT uId, LPCSTR n, int v) { return m_layout.SetItemIntAttribute((int)uId, n, v); }
// A null text reaches the layout as an empty string, as in SetItemText and SetTabTitle.
BOOL CBkDialogView::SetRichText(UINT uId, LPCWSTR psz) { return m_layout.SetRichText((int)uId, psz ? psz : L""); }
BOOL CBkDialogView::SetTabTitle(UINT uId, LPCWSTR psz) { return m_layout.SetTabTitle((int)uId, psz ? psz : L""); }
BOOL CBkDialogView::SetItemVisible(UINT uId, BOOL b) { return m_layout.SetItemVisible((int)uId, b != FALSE); }
BOOL CBkDialogView::GetItemCheck(UINT uId) { return m_layout.GetItemCheck((int)uId); }
BOOL CBkDialogView::SetItemCheck(UINT uId, BOOL b) { return m_layout.SetItemCheck((int)uId, b != FALSE); }
BOOL CBkDialogView::DisableItem(UINT uId) { return m_layout.DisableItem((int)uId); }
BOOL CBkDialogView::EnableItem(UINT uId) { return m_layout.EnableItem((int)uId); }
BOOL CBkDialogView::SetTabCurSel(UINT uId, int nPage) { return m_layout.SetTabCurSel((int)uId, nPage); }

// ---- host ----

KSize CBkDialogView::MeasureText(const KString& strText, unsigned nFontWord)
{
    CClientDc dc(m_hWnd);
    // Only the low 16 bits of the font word choose the font.
    CSelectObj font(dc, CBkFontPool::GetFont((WORD)nFontWord));
    SIZE sz = {};
    // An empty text still measures one line of the font's height with zero width, so an empty
    // caption keeps its row.
    if (strText.empty()) {
        TEXTMETRICW tm = {};
        ::GetTextMetricsW(dc, &tm);
        sz.cy = tm.tmHeight;
    } else {
        ::GetTextExtentPoint32W(dc, strText.c_str(), (int)strText.size(), &sz);
    }
    KSize out;
    out.cx = sz.cx;
    out.cy = sz.cy;
    return out;
}

KSize CBkDialogView::GetSkinSize(const std::string& strSkin)
{
    return BkSkinSubSize(strSkin);
}

void CBkDialogView::InvalidateRect(const KRect& rc)
{
    if (m_hWnd) {
        // The area is invalidated without erasing, because OnPaint covers the whole update area
        // from its memory DC. Before the window exists the call is dropped.
        RECT r = ToRect(rc);
        ::InvalidateRect(m_hWnd, &r, FALSE);
    }
}

void CBkDialogView::PlaceRealWnd(int nCtrlId, const KRect& rc, bool bVisible)
{
    // The control is found by its id among the view's children, and an id without a window is
    // ignored.
    HWND hCtrl = m_hWnd ? ::GetDlgItem(m_hWnd, nCtrlId) : nullptr;
    if (!hCtrl)
        return;
    RECT rcOld;
    ::GetWindowRect(hCtrl, &rcOld);
    ::MapWindowPoints(nullptr, m_hWnd, (POINT*)&rcOld, 2);
    bool bWasVisible = (::GetWindowLongPtrW(hCtrl, GWL_STYLE) & WS_VISIBLE) != 0;
    // Moved without redrawing: the layout invalidates the boxes around the
    // control, and the control, when it moved or came up, paints once.
    ::SetWindowPos(hCtrl, nullptr, rc.left, rc.top, rc.Width(), rc.Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW | (bVisible ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    bool bMoved = rcOld.left != rc.left || rcOld.top != rc.top || rcOld.right != rc.right || rcOld.bottom != rc.bottom;
    // Its frame too: scroll bars and borders lie outside its client area,
    // and what the view drew there before would show through them.
    if (bVisible && (bMoved || !bWasVisible))
        ::RedrawWindow(hCtrl, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void CBkDialogView::ShowRealWnds()
{
    // The layout first positions every real control and shows or hides it; then the whole view is
    // repainted once.
    m_layout.SyncRealWnds();
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CBkDialogView::Notify(KBkNotify& n)
{
    // Without a window or a parent the notification is dropped, and a tab change then stays
    // unvetoed.
    HWND hParent = m_hWnd ? GetParent() : nullptr;
    if (!hParent)
        return;
    // idFrom and hwndFrom name the view; the item id travels inside the larger structure.
    NMHDR hdr = { m_hWnd, IDC_RICHVIEW_WIN, (UINT)n.nCode };
    switch (n.nCode) {
    case BKNM_COMMAND: {
        BKNMCOMMAND nm = { hdr, (UINT)n.nItemId, n.pszElement };
        ::SendMessageW(hParent, WM_NOTIFY, IDC_RICHVIEW_WIN, (LPARAM)&nm);
        break;
    }
    case BKNM_REALWND_RESIZED: {
        BKNMREALWNDRESIZED nm = { hdr, (UINT)n.nItemId, ToRect(n.rcBox) };
        ::SendMessageW(hParent, WM_NOTIFY, IDC_RICHVIEW_WIN, (LPARAM)&nm);
        break;
    }
    case BKNM_TAB_SELCHANGE: {
        BKNMTABSELCHANGE nm = { hdr, (UINT)n.nItemId, (UINT)n.nNewIndex, (UINT)n.nOldIndex, FALSE };
        ::SendMessageW(hParent, WM_NOTIFY, IDC_RICHVIEW_WIN, (LPARAM)&nm);
        // SendMessage is synchronous, so the veto the dialog wrote into nm is read back here for
        // the layout.
        n.bVeto = nm.bVeto != FALSE;
        break;
    }
    default:
        ::SendMessageW(hParent, WM_NOTIFY, IDC_RICHVIEW_WIN, (LPARAM)&hdr);
        break;
    }
}

// The href is handed to the shell's "open" verb exactly as given.
void CBkDialogView::OpenHref(const KString& strHref)
{
    ::ShellExecuteW(nullptr, L"open", strHref.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

// ---- drawing ----

void CBkDialogView::DrawBackground(HDC hdc, const CBkItem& item)
{
    RECT rc = ToRect(item.rcBox);
    const std::string& strSkin = item.style.strSkin;
    if (!strSkin.empty()) {
        // State-list skins pick their sub-image by the item's class state, and other skins by its
        // button state.
        int nSub = BkSkinIsStateList(strSkin) ? item.ClassSkinState() : item.ButtonSkinState();
        // A skin that cannot be drawn falls back to the background colour.
        if (BkDrawSkin(hdc, strSkin, rc, nSub))
            return;
    }
    KColor cr = item.BackColor();
    // KCOLOR_NONE leaves the area unpainted, so whatever was drawn beneath shows through.
    if (cr != KCOLOR_NONE)
        Fill(hdc, rc, cr);
}

void CBkDialogView::DrawText(HDC hdc, const CBkItem& item, const KString& strText, const RECT& rcIn, UINT uDefault,
                             KColor crText)
{
    RECT rc = rcIn;
    rc.left += item.style.nXMargin;
    rc.right -= item.style.nXMargin;
    rc.top += item.style.nYMargin;
    rc.bottom -= item.style.nYMargin;
    UINT uFormat;
    // A style's text mode is taken as the complete DrawText format, replacing both the caller's
    // default and the item's alignment.
    if (item.style.nTextMode >= 0) {
        uFormat = (UINT)item.style.nTextMode;
    } else {
        uFormat = uDefault;
        // Alignment 1 centres, 2 aligns right and anything else aligns left. For example, the
        // default DT_SINGLELINE with nAlign 1 and nVAlign 1 gives DT_SINGLELINE | DT_CENTER |
        // DT_VCENTER.
        uFormat |= item.nAlign == 1 ? DT_CENTER : item.nAlign == 2 ? DT_RIGHT : DT_LEFT;
        uFormat |= item.nVAlign == 1 ? DT_VCENTER : item.nVAlign == 2 ? DT_BOTTOM : DT_TOP;
    }
    CSelectObj font(hdc, CBkFontPool::GetFont((WORD)item.FontWord()));
    ::SetBkMode(hdc, TRANSPARENT);
    ::SetTextColor(hdc, crText != KCOLOR_NONE ? crText : item.TextColor());
    // Measuring and drawing may place glyphs differently; a text of natural
    // size must not lose its last letter to that. It is clipped to what a
    // change of it repaints instead of its box, so nothing of it outlives
    // a change.
    int nSaved = 0;
    if (item.HasNaturalSize()) {
        nSaved = ::SaveDC(hdc);
        KRect rcExtent = item.DrawnExtent();
        ::IntersectClipRect(hdc, rcExtent.left, rcExtent.top, rcExtent.right, rcExtent.bottom);
        uFormat |= DT_NOCLIP;
    }
    ::DrawTextW(hdc, strText.c_str(), (int)strText.size(), &rc, uFormat | DT_NOPREFIX);
    // The DC is restored only when it was saved for clipping.
    if (nSaved)
        ::RestoreDC(hdc, nSaved);
}

void CBkDialogView::DrawItem(HDC hdc, const CBkItem& item)
{
    // A hidden item hides its whole subtree, because the children loop below is never reached.
    if (item.IsHidden())
        return;
    RECT rc = ToRect(item.rcBox);
    switch (item.eKind) {
    case BKITEM_TEXT:
    case BKITEM_LINK:
        DrawBackground(hdc, item);
        // DrawText adds DT_NOPREFIX, so an '&' in a caption shows as written.
        DrawText(hdc, item, item.strCaption, rc, DT_SINGLELINE);
        break;
    case BKITEM_IMG:
        DrawBackground(hdc, item);
        // An image shows its fixed sub-image nSub, while an image button picks its sub-image by
        // its button state.
        BkDrawSkin(hdc, item.strSkin, rc, item.nSub);
        break;
    case BKITEM_IMGBTN:
        DrawBackground(hdc, item);
        BkDrawSkin(hdc, item.strSkin, rc, item.ButtonSkinState());
        break;
    case BKITEM_CHECK: {
        DrawBackground(hdc, item);
        // The box is centred vertically in the item, and the caption starts BK_CHECK_CAPTION_LEFT
        // from the item's left edge.
        int y = rc.top + (rc.bottom - rc.top - BK_CHECK_BOX_SIZE) / 2;
        RECT rcBox = { rc.left, y, rc.left + BK_CHECK_BOX_SIZE, y + BK_CHECK_BOX_SIZE };
        const BkCheckLook look = item.CheckLook();
        Fill(hdc, rcBox, look.crBox);
        CBrushObj frame(::CreateSolidBrush(look.crFrame));
        ::FrameRect(hdc, &rcBox, frame);
        // The tick is a fixed three-point polyline placed from the box's left edge and y.
        if (item.dwState & BKIS_CHECKED) {
            CPenObj pen(::CreatePen(PS_SOLID, 2, look.crTick));
            CSelectObj sel(hdc, pen);
            POINT pts[3] = { { rcBox.left + 3, y + 6 }, { rcBox.left + 5, y + 9 }, { rcBox.left + 10, y + 3 } };
            ::Polyline(hdc, pts, 3);
        }
        RECT rcText = rc;
        rcText.left += BK_CHECK_CAPTION_LEFT;
        DrawText(hdc, item, item.strCaption, rcText, DT_SINGLELINE | DT_VCENTER, look.crText);
        break;
    }
    case BKITEM_HR: {
        static const int PEN_STYLES[] = { PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT };
        // Without a colour the line uses 0, which is black in COLORREF.
        KColor cr = item.style.crBg != KCOLOR_NONE ? item.style.crBg : 0;
        // eHrStyle indexes the five pen styles, and a pen size of 0 or less draws one pixel wide.
        CPenObj pen(::CreatePen(PEN_STYLES[item.eHrStyle], item.nPenSize > 0 ? item.nPenSize : 1, cr));
        CSelectObj sel(hdc, pen);
        ::MoveToEx(hdc, rc.left, rc.top, nullptr);
        ::LineTo(hdc, rc.right, rc.bottom);
        // LineTo leaves the last pixel out; the layouts mean the whole line.
        ::SetPixel(hdc, rc.right, rc.bottom, cr);
        break;
    }
    case BKITEM_PROGRESS: {
        // Without a drawable background skin, a grey rounded rectangle stands in.
        if (!BkDrawSkin(hdc, item.strBgSkin, rc, 0)) {
            CBrushObj br(::CreateSolidBrush(RGB(0xE4, 0xE6, 0xEA)));
            CPenObj pen(::CreatePen(PS_SOLID, 1, RGB(0xC8, 0xCC, 0xD2)));
            CSelectObj s1(hdc, br), s2(hdc, pen);
            ::RoundRect(hdc, rc.left, rc.top, rc.right, rc.bottom, 4, 4);
        }
        int nPermille = item.ProgressPermille();
        // The product is widened to 64 bits before dividing; for example, a width of 200 at 375
        // permille gives cx 75.
        int cx = (int)((long long)(rc.right - rc.left) * nPermille / 1000);
        if (cx > 0) {
            RECT rcPos = { rc.left, rc.top, rc.left + cx, rc.bottom };
            if (!BkDrawSkin(hdc, item.strPosSkin, rcPos, 0))
                Fill(hdc, rcPos, RGB(0x2D, 0x7B, 0xD8));
        }
        if (item.bShowPercent) {
            WCHAR sz[16];
            // The percentage truncates, so 375 permille shows "37%".
            wsprintfW(sz, L"%d%%", nPermille / 10);
            CSelectObj font(hdc, CBkFontPool::GetFont((WORD)item.FontWord()));
            ::SetBkMode(hdc, TRANSPARENT);
            ::SetTextColor(hdc, item.style.crText != KCOLOR_NONE ? item.style.crText : RGB(0x20, 0x20, 0x20));
            ::DrawTextW(hdc, sz, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
        break;
    }
    case BKITEM_RICHTEXT: {
        DrawBackground(hdc, item);
        ::SetBkMode(hdc, TRANSPARENT);
        // The layout returns each run already positioned, with its own font and colour.
        for (const KRichFragment& f : m_layout.LayoutRichText(item)) {
            CSelectObj font(hdc, CBkFontPool::GetFont((WORD)f.nFontWord));
            ::SetTextColor(hdc, f.crText);
            ::TextOutW(hdc, f.rc.left, f.rc.top, f.strText.c_str(), (int)f.strText.size());
        }
        break;
    }
    case BKITEM_TABCTRL: {
        DrawBackground(hdc, item);
        int nCount = (int)item.vecChildren.size();
        // The selected tab last, over its neighbours.
        for (int pass = 0; pass < 2; ++pass) {
            for (int i = 0; i < nCount; ++i) {
                bool bSel = i == item.nCurSel;
                if (bSel != (pass == 1))
                    continue;
                RECT rcTab = ToRect(m_layout.TabRect(item, i));
                // Sub-image 2 is the selected tab, 1 the hovered one and 0 the rest; without a tab
                // skin, solid fills stand in.
                int nSub = bSel ? 2 : (i == item.nHoverTab ? 1 : 0);
                if (!BkDrawSkin(hdc, item.strTabSkin, rcTab, nSub))
                    Fill(hdc, rcTab, bSel ? RGB(0x2D, 0x7B, 0xD8) : RGB(0x6E, 0x8C, 0xB4));
                RECT rcText = rcTab;
                ::OffsetRect(&rcText, item.nTextX, item.nTextY);
                // Tab titles use the style's font, or font word 0 when the style sets none, and
                // are always white.
                CSelectObj font(hdc, CBkFontPool::GetFont((WORD)(item.style.nFont >= 0 ? item.style.nFont : 0)));
                ::SetBkMode(hdc, TRANSPARENT);
                ::SetTextColor(hdc, RGB(0xFF, 0xFF, 0xFF));
                const KString& t = item.vecChildren[(size_t)i]->strTitle;
                ::DrawTextW(hdc, t.c_str(), (int)t.size(), &rcText, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            }
        }
        // Only the selected page is painted. The early return keeps the other pages, which are
        // also children, from being drawn by the loop below.
        const CBkItem* pPage = item.SelectedPage();
        if (pPage)
            DrawItem(hdc, *pPage);
        return;
    }
    case BKITEM_REALWND:
        // Real controls paint themselves.
        return;
    default: // bands, dlg, tab pages
        DrawBackground(hdc, item);
        break;
    }
    // Children draw after their parent and in order, so later ones cover earlier ones.
    for (const auto& p : item.vecChildren)
        DrawItem(hdc, *p);
}

void CBkDialogView::DrawAll(HDC hdc)
{
    CRect rc = GetClientRect();
    // Everything starts on white. The bands then draw in order, header, body and footer, and any
    // null band is skipped.
    Fill(hdc, rc, RGB(0xFF, 0xFF, 0xFF));
    for (CBkItem* pBand : { m_layout.Header(), m_layout.Body(), m_layout.Footer() })
        if (pBand)
            DrawItem(hdc, *pBand);
}

LRESULT CBkDialogView::OnPaint(UINT, WPARAM, LPARAM, BOOL&)
{
    CPaintDc dc(m_hWnd);
    CRect rc = GetClientRect();
    // The whole layout is drawn off screen and only the update rectangle is copied, which avoids
    // flicker. Without a memory DC the view draws straight onto the screen.
    CMemoryDc mem(dc, rc.Width(), rc.Height());
    if (!mem.IsValid()) {
        DrawAll(dc);
        return 0;
    }
    DrawAll(mem);
    const RECT& rp = dc.m_ps.rcPaint;
    ::BitBlt(dc, rp.left, rp.top, rp.right - rp.left, rp.bottom - rp.top, mem, rp.left, rp.top, SRCCOPY);
    return 0;
}

LRESULT CBkDialogView::OnPrintClient(UINT, WPARAM wParam, LPARAM, BOOL&)
{
    // wParam is the target DC of WM_PRINTCLIENT.
    DrawAll((HDC)wParam);
    return 0;
}

LRESULT CBkDialogView::OnSize(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    // The client size arrives in the low and high words. The layout is placed again and
    // everything, real controls included, is repainted.
    m_layout.Place(LOWORD(lParam), HIWORD(lParam));
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    return 0;
}

// ---- mouse ----

void CBkDialogView::UpdateHoverTip()
{
    const CBkItem* pItem = m_layout.HoverItem();
    // The tip changes only when the hovered item does; the stored pointer is compared and never
    // followed.
    if (pItem == m_pTipItem)
        return;
    m_pTipItem = pItem;
    // An item without tip text clears the tooltip.
    m_tip.SetText(m_hWnd, pItem && !pItem->strTip.empty() ? pItem->strTip.c_str() : nullptr);
}

// The tooltip sees the mouse through us; the message goes on to its handler.
LRESULT CBkDialogView::OnMouseToTip(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    if (m_tip.m_hWnd) {
        MSG msg = { m_hWnd, uMsg, wParam, lParam, 0, { 0, 0 } };
        m_tip.RelayEvent(&msg);
    }
    bHandled = FALSE;
    return 0;
}

LRESULT CBkDialogView::OnMouseMove(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    // Leave tracking is requested once per entry so that WM_MOUSELEAVE arrives, and OnMouseLeave
    // resets the flag for the next entry.
    if (!m_bTracking) {
        TRACKMOUSEEVENT tme = {};
        tme.cbSize = sizeof(tme);
        tme.dwFlags = TME_LEAVE;
        tme.hwndTrack = m_hWnd;
        m_bTracking = ::TrackMouseEvent(&tme) != FALSE;
    }
    m_layout.OnMouseMove(PointOf(lParam));
    UpdateHoverTip();
    return 0;
}

LRESULT CBkDialogView::OnMouseLeave(UINT, WPARAM, LPARAM, BOOL&)
{
    m_bTracking = false;
    if (::GetCapture() == m_hWnd)
        return 0; // still pressed: the leave comes after the release
    m_layout.OnMouseLeave();
    UpdateHoverTip();
    return 0;
}

LRESULT CBkDialogView::OnLButtonDown(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    KPoint pt = PointOf(lParam);
    HWND hDialog = GetParent();
    bool bChild = (::GetWindowLongPtrW(hDialog, GWL_STYLE) & WS_CHILD) != 0;
    // On the caption of a top-level dialog that is not maximised, the press becomes a window drag,
    // handled by the system as a press on a caption bar.
    if (!bChild && !::IsZoomed(hDialog) && m_layout.IsCaptionPoint(pt)) {
        ::ReleaseCapture();
        ::SendMessageW(hDialog, WM_NCLBUTTONDOWN, HTCAPTION, 0);
        return 0;
    }
    // The mouse is captured only when the layout took the press, so the release comes back here
    // even outside the view.
    if (m_layout.OnLButtonDown(pt))
        ::SetCapture(m_hWnd);
    return 0;
}

LRESULT CBkDialogView::OnLButtonDblClk(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    KPoint pt = PointOf(lParam);
    HWND hDialog = GetParent();
    // On the caption of a resizable dialog a double click toggles between maximised and restored;
    // elsewhere it counts as one more press.
    if (m_layout.bResize && m_layout.IsCaptionPoint(pt)) {
        ::SendMessageW(hDialog, WM_SYSCOMMAND, ::IsZoomed(hDialog) ? SC_RESTORE : SC_MAXIMIZE, 0);
        return 0;
    }
    return OnLButtonDown(uMsg, wParam, lParam, bHandled);
}

LRESULT CBkDialogView::OnLButtonUp(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    // Capture is released before the layout acts on the click.
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // The click may run a nested modal loop or end the dialog.
    m_layout.OnLButtonUp(PointOf(lParam));
    return 0;
}

LRESULT CBkDialogView::OnCaptureChanged(UINT, WPARAM, LPARAM, BOOL&)
{
    return 0;
}

LRESULT CBkDialogView::OnSetCursor(UINT, WPARAM, LPARAM lParam, BOOL& bHandled)
{
    // Outside the client area the default cursor handling runs.
    if (LOWORD(lParam) != HTCLIENT) {
        bHandled = FALSE;
        return 0;
    }
    const CBkItem* pItem = m_layout.HoverItem();
    bool bHand = false;
    // The hand cursor shows when the hovered item or any of its ancestors asks for it.
    for (const CBkItem* p = pItem; p && !bHand; p = p->pParent)
        bHand = p->style.bHandCursor;
    ::SetCursor(::LoadCursorW(nullptr, bHand ? IDC_HAND : IDC_ARROW));
    // Returning TRUE stops the default handler from setting the arrow again.
    return TRUE;
}

LRESULT CBkDialogView::OnNcHitTest(UINT, WPARAM, LPARAM lParam, BOOL& bHandled)
{
    // The view covers its whole dialog: at a resizable dialog's border it
    // lets the point through, and the dialog answers with the edge.
    if (BkFrameHitTest(GetParent(), lParam) != HTCLIENT)
        return HTTRANSPARENT;
    // Inside the client area the default hit test runs.
    bHandled = FALSE;
    return 0;
}

// ---- the real controls' messages ----

LRESULT CBkDialogView::OnChildNotify(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL&)
{
    LPNMHDR pnm = (LPNMHDR)lParam;
    // Real controls use this code to ask the view to repaint an area under them.
    if (pnm->code == (UINT)BKNM_INVALIDATE_RECT) {
        ::InvalidateRect(m_hWnd, &((BKNMINVALIDATERECT*)lParam)->rc, FALSE);
        return 0;
    }
    // Custom draw goes back to the control that sent it as a reflected message, so the control
    // draws itself.
    if (pnm->code == (UINT)NM_CUSTOMDRAW && pnm->hwndFrom && ::IsWindow(pnm->hwndFrom))
        return ::SendMessageW(pnm->hwndFrom, OCM__BASE + uMsg, wParam, lParam);
    // Everything else goes on to the dialog unchanged.
    return ::SendMessageW(GetParent(), uMsg, wParam, lParam);
}

LRESULT CBkDialogView::OnChildCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    // A command without a control handle comes from a menu or accelerator and is left to default
    // handling; commands from controls go on to the dialog.
    if (!lParam) {
        bHandled = FALSE;
        return 0;
    }
    return ::SendMessageW(GetParent(), uMsg, wParam, lParam);
}

LRESULT CBkDialogView::OnDestroy(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    if (m_tip.IsWindow())
        m_tip.DestroyWindow();
    // The handle and the tip item are cleared so that no later call reaches the destroyed tooltip.
    m_tip.m_hWnd = nullptr;
    m_pTipItem = nullptr;
    // Default destruction continues after this.
    bHandled = FALSE;
    return 0;
}
