// The view of a skinned dialog: a child window (control id 1000) that
// holds the loaded layout, draws it, feeds it the mouse, places the real
// controls and passes their messages on.
#pragma once

#include <string>

#include "BkLayout.h"
#include "BkNotify.h"
#include "WlControls.h"
#include "WlWindow.h"

// Pixels along each edge of a resizable dialog that grab it for resizing.
const int BK_RESIZE_BORDER = 5;

// The sizing edge (HTLEFT ... HTBOTTOMRIGHT) of a top-level resizable
// dialog, not maximised, at a point in screen coordinates; else HTCLIENT.
LRESULT BkFrameHitTest(HWND hDialog, LPARAM lScreenPoint);

class CBkDialogView : public CWindowImpl<CBkDialogView>, public IBkLayoutHost {
public:
    CBkDialogView();
    ~CBkDialogView();

    static UINT GetClassStyle() { return CS_DBLCLKS; }

    // Builds the layout from "bkres" resource uId; 1 when found and built.
    BOOL LoadLayout(UINT uId);
    BOOL IsLayoutLoaded() const { return m_layout.IsLoaded(); }
    HWND CreateView(HWND hParent, const RECT& rc);
    CBkLayout& Layout() { return m_layout; }
    const CBkLayout& Layout() const { return m_layout; }
    // Places and shows or hides every real control by its item, then
    // invalidates the view.
    void ShowRealWnds();
    // Draws the whole layout into a DC of the view's size.
    void DrawAll(HDC hdc);
    // Item operations (1 done, 0 not).
    BOOL SetItemText(UINT uId, LPCWSTR pszText);
    BOOL SetItemAttribute(UINT uId, LPCSTR pszName, LPCSTR pszValue);
    BOOL SetItemIntAttribute(UINT uId, LPCSTR pszName, int nValue);
    BOOL SetRichText(UINT uId, LPCWSTR pszMarkup);
    BOOL SetTabTitle(UINT uId, LPCWSTR pszTitle);
    BOOL SetItemVisible(UINT uId, BOOL bVisible);
    BOOL GetItemCheck(UINT uId);
    BOOL SetItemCheck(UINT uId, BOOL bCheck);
    BOOL DisableItem(UINT uId);
    BOOL EnableItem(UINT uId);
    BOOL SetTabCurSel(UINT uId, int nPage);

    // IBkLayoutHost
    KSize MeasureText(const KString& strText, unsigned nFontWord) override;
    KSize GetSkinSize(const std::string& strSkin) override;
    void InvalidateRect(const KRect& rc) override;
    void PlaceRealWnd(int nCtrlId, const KRect& rc, bool bVisible) override;
    void Notify(KBkNotify& notify) override;
    void OpenHref(const KString& strHref) override;

    WL_BEGIN_MSG_MAP(CBkDialogView)
        WL_MESSAGE_RANGE_HANDLER(WM_MOUSEFIRST, WM_MOUSELAST, OnMouseToTip)
        WL_MESSAGE_HANDLER(WM_PAINT, OnPaint)
        WL_MESSAGE_HANDLER(WM_PRINTCLIENT, OnPrintClient)
        WL_MESSAGE_HANDLER(WM_ERASEBKGND, OnEraseBkgnd)
        WL_MESSAGE_HANDLER(WM_SIZE, OnSize)
        WL_MESSAGE_HANDLER(WM_MOUSEMOVE, OnMouseMove)
        WL_MESSAGE_HANDLER(WM_MOUSELEAVE, OnMouseLeave)
        WL_MESSAGE_HANDLER(WM_LBUTTONDOWN, OnLButtonDown)
        WL_MESSAGE_HANDLER(WM_LBUTTONDBLCLK, OnLButtonDblClk)
        WL_MESSAGE_HANDLER(WM_LBUTTONUP, OnLButtonUp)
        WL_MESSAGE_HANDLER(WM_CAPTURECHANGED, OnCaptureChanged)
        WL_MESSAGE_HANDLER(WM_SETCURSOR, OnSetCursor)
        WL_MESSAGE_HANDLER(WM_NCHITTEST, OnNcHitTest)
        WL_MESSAGE_HANDLER(WM_NOTIFY, OnChildNotify)
        WL_MESSAGE_HANDLER(WM_COMMAND, OnChildCommand)
        WL_MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
        WL_REFLECT_NOTIFICATIONS()
    WL_END_MSG_MAP()

private:
    LRESULT OnPaint(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnPrintClient(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnEraseBkgnd(UINT, WPARAM, LPARAM, BOOL&) { return 1; }
    LRESULT OnSize(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnMouseToTip(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnMouseMove(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnMouseLeave(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnLButtonDown(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnLButtonDblClk(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnLButtonUp(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnCaptureChanged(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnSetCursor(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnNcHitTest(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnChildNotify(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnChildCommand(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, BOOL&);

    void DrawItem(HDC hdc, const CBkItem& item);
    void DrawBackground(HDC hdc, const CBkItem& item);
    // crText: the colour to draw with, when not the item's own.
    void DrawText(HDC hdc, const CBkItem& item, const KString& strText, const RECT& rc, UINT uDefault,
                  KColor crText = KCOLOR_NONE);
    void UpdateHoverTip();

    CBkLayout m_layout;
    CToolTipCtrl m_tip;
    const CBkItem* m_pTipItem = nullptr;
    bool m_bTracking = false;
};
