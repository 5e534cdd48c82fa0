// The dialog base of every skinned window: a frameless window holding one
// CBkDialogView, run modally (DoModal) or created as a child panel
// (CreateChild), ended by the idiom EndDialog (result, end flag, an empty
// message to the own thread). Derived classes write their own message map
// and chain BaseDialogMessageMap after their view's notifications.
#pragma once

#include "BkDialogView.h"
#include "BkPools.h"
#include "WlWindow.h"

// The kit's window manager: knows the program's main window, which owns
// the modal dialogs. One manager is current at a time.
class CKitWindowManager {
public:
    CKitWindowManager();
    ~CKitWindowManager();
    CKitWindowManager(const CKitWindowManager&) = delete;
    CKitWindowManager& operator=(const CKitWindowManager&) = delete;
    static CKitWindowManager* Current();
    HWND GetMainWnd() const { return m_hMainWnd; }
    void SetMainWnd(HWND hWnd) { m_hMainWnd = hWnd; }

private:
    HWND m_hMainWnd = nullptr;
};

// Esc and Enter for a modal dialog: IDCANCEL and IDOK while Ctrl is up
// and the dialog enabled, unless the control that has the focus asks for
// the key itself (an open drop-down list closes on Esc). True when the
// message was taken.
bool BkTranslateDialogKey(HWND hDialog, const MSG& msg);
// The owner a new modal dialog gets.
HWND BkModalOwner();
// A shown modal dialog takes the keyboard: it comes to the front and gets
// the focus unless a window inside it has it already.
void BkTakeFocus(HWND hDialog);
// An ended modal dialog hands the keyboard back to the window that had it
// before the dialog came, when that window is still there and enabled;
// else its owner keeps it.
void BkGiveFocusBack(HWND hFocusBefore, HWND hOwner);

template <class T, class TView = CBkDialogView>
class CBkDialogImpl : public CWindowImpl<T> {
public:
    explicit CBkDialogImpl(UINT uResId = 0) : m_uResId(uResId) {}
    virtual ~CBkDialogImpl()
    {
        if (this->m_hWnd && ::IsWindow(this->m_hWnd))
            ::DestroyWindow(this->m_hWnd);
    }

    static UINT GetClassStyle() { return CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS | CS_DROPSHADOW; }

    BOOL LoadLayout(UINT uResId)
    {
        m_uResId = uResId;
        return m_view.LoadLayout(uResId);
    }
    TView& GetView() { return m_view; }

    // Runs the dialog modally; the result of EndDialog, or -1 when the
    // layout or the window could not be made.
    INT_PTR DoModal(HWND hOwner = nullptr)
    {
        if (!m_view.IsLayoutLoaded() && !m_view.LoadLayout(m_uResId))
            return -1;
        if (!hOwner)
            hOwner = BkModalOwner();
        HWND hFocusBefore = ::GetFocus();
        m_bEnd = false;
        m_nResult = 0;
        const CBkLayout& lay = m_view.Layout();
        DWORD dwStyle = WS_POPUP | WS_CLIPCHILDREN | WS_SYSMENU;
        // A box that cannot be resized cannot be minimised either: with a
        // task-bar button it could otherwise vanish while its owner waits
        // disabled behind it.
        if (lay.bResize)
            dwStyle |= WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME;
        DWORD dwExStyle = lay.bAppWin ? WS_EX_APPWINDOW : 0;
        CRect rc(0, 0, 600, 500);
        if (!this->Create(hOwner, &rc, lay.strTitle.empty() ? nullptr : lay.strTitle.c_str(), dwStyle, dwExStyle))
            return -1;
        if (!InitWindow()) {
            this->DestroyWindow();
            return -1;
        }
        this->CenterWindow(hOwner);
        CKitWindowManager* pManager = CKitWindowManager::Current();
        bool bMain = pManager && !pManager->GetMainWnd();
        if (bMain)
            pManager->SetMainWnd(this->m_hWnd);
        if (hOwner)
            ::EnableWindow(hOwner, FALSE);
        if (!m_bEnd) {
            this->ShowWindow(SW_SHOW);
            BkTakeFocus(this->m_hWnd);
        }

        MSG msg;
        while (!m_bEnd && ::IsWindow(this->m_hWnd)) {
            BOOL bGot = ::GetMessageW(&msg, nullptr, 0, 0);
            if (bGot == 0) {
                // Leave the quit for the loop outside ours.
                ::PostQuitMessage((int)msg.wParam);
                break;
            }
            if (bGot == -1)
                break;
            if (BkTranslateDialogKey(this->m_hWnd, msg))
                continue;
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }

        // The owner comes back before this window goes, so that activation
        // returns to it and not to some other program.
        if (hOwner)
            ::EnableWindow(hOwner, TRUE);
        if (::IsWindow(this->m_hWnd))
            this->ShowWindow(SW_HIDE);
        if (hOwner)
            ::SetActiveWindow(hOwner);
        BkGiveFocusBack(hFocusBefore, hOwner);
        if (bMain && pManager == CKitWindowManager::Current())
            pManager->SetMainWnd(nullptr);
        if (::IsWindow(this->m_hWnd))
            this->DestroyWindow();
        return m_nResult;
    }

    // Creates the dialog as a (hidden) child panel of hParent.
    HWND CreateChild(HWND hParent)
    {
        if (!m_view.IsLayoutLoaded() && !m_view.LoadLayout(m_uResId))
            return nullptr;
        CRect rc(0, 0, 600, 500);
        if (!this->Create(hParent, &rc, nullptr, WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0))
            return nullptr;
        if (!InitWindow()) {
            this->DestroyWindow();
            return nullptr;
        }
        return this->m_hWnd;
    }

    // The end idiom.
    void EndDialog(INT_PTR nResult)
    {
        m_nResult = nResult;
        m_bEnd = true;
        ::PostMessageW(nullptr, WM_NULL, 0, 0);
    }
    INT_PTR GetResult() const { return m_nResult; }

    // Item operations on the view.
    BOOL SetItemText(UINT uId, LPCWSTR psz) { return m_view.SetItemText(uId, psz); }
    BOOL SetItemAttribute(UINT uId, LPCSTR n, LPCSTR v) { return m_view.SetItemAttribute(uId, n, v); }
    BOOL SetItemIntAttribute(UINT uId, LPCSTR n, int v) { return m_view.SetItemIntAttribute(uId, n, v); }
    BOOL SetRichText(UINT uId, LPCWSTR psz) { return m_view.SetRichText(uId, psz); }
    BOOL SetTabTitle(UINT uId, LPCWSTR psz) { return m_view.SetTabTitle(uId, psz); }
    BOOL SetItemVisible(UINT uId, BOOL b) { return m_view.SetItemVisible(uId, b); }
    BOOL GetItemCheck(UINT uId) { return m_view.GetItemCheck(uId); }
    BOOL SetItemCheck(UINT uId, BOOL b) { return m_view.SetItemCheck(uId, b); }
    BOOL DisableItem(UINT uId) { return m_view.DisableItem(uId); }
    BOOL EnableItem(UINT uId) { return m_view.EnableItem(uId); }
    BOOL SetTabCurSel(UINT uId, int n) { return m_view.SetTabCurSel(uId, n); }

    // The handling every dialog shares; chained after the dialog's own
    // view notifications. A resize fits the view and lets the message go on.
    BOOL BaseDialogMessageMap(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
    {
        switch (uMsg) {
        case WM_CLOSE:
            ::SendMessageW(hWnd, WM_COMMAND, IDCANCEL, 0);
            lResult = 0;
            return TRUE;
        case WM_COMMAND:
            if (lParam == 0 && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
                KBkNotify n;
                n.nCode = BKNM_COMMAND;
                n.nItemId = LOWORD(wParam) == IDOK ? BK_ITEM_OK : BK_ITEM_CANCEL;
                n.pszElement = "";
                m_view.Notify(n);
                lResult = 0;
                return TRUE;
            }
            return FALSE;
        case WM_NCCALCSIZE:
            lResult = 0; // no system frame: the layout covers the window
            return TRUE;
        case WM_NCHITTEST: {
            // No system frame: a resizable window finds its edges itself.
            LRESULT nHit = BkFrameHitTest(hWnd, lParam);
            if (nHit == HTCLIENT)
                return FALSE;
            lResult = nHit;
            return TRUE;
        }
        case WM_NCACTIVATE:
            lResult = TRUE;
            return TRUE;
        case WM_ERASEBKGND:
            lResult = 1;
            return TRUE;
        case WM_GETMINMAXINFO: {
            // Maximised, a frameless window covers the work area, not the task bar.
            MONITORINFO mi = {};
            mi.cbSize = sizeof(mi);
            if (::GetMonitorInfoW(::MonitorFromWindow(hWnd, MONITOR_DEFAULTTONEAREST), &mi)) {
                MINMAXINFO* p = (MINMAXINFO*)lParam;
                p->ptMaxPosition.x = mi.rcWork.left - mi.rcMonitor.left;
                p->ptMaxPosition.y = mi.rcWork.top - mi.rcMonitor.top;
                p->ptMaxSize.x = mi.rcWork.right - mi.rcWork.left;
                p->ptMaxSize.y = mi.rcWork.bottom - mi.rcWork.top;
            }
            return FALSE;
        }
        case WM_SIZE:
            if (m_view.IsWindow() && wParam != SIZE_MINIMIZED)
                ::SetWindowPos(m_view, nullptr, 0, 0, LOWORD(lParam), HIWORD(lParam), SWP_NOZORDER | SWP_NOACTIVATE);
            return FALSE;
        }
        return FALSE;
    }

    WL_BEGIN_MSG_MAP(CBkDialogImpl)
        WL_CHAIN_MSG_MAP_FN(BaseDialogMessageMap)
    WL_END_MSG_MAP()

protected:
    TView m_view;
    UINT m_uResId;
    INT_PTR m_nResult = 0;
    bool m_bEnd = false;

private:
    // The view, WM_INITDIALOG, the real controls shown with their items,
    // then the layer's client size.
    bool InitWindow()
    {
        CRect rc = this->GetClientRect();
        if (!m_view.CreateView(this->m_hWnd, rc))
            return false;
        this->SendMessage(WM_INITDIALOG, 0, 0);
        if (!::IsWindow(this->m_hWnd))
            return false;
        m_view.ShowRealWnds();
        const CBkLayout& lay = m_view.Layout();
        if (lay.nWidth > 0 && lay.nHeight > 0)
            this->ResizeClient(lay.nWidth, lay.nHeight);
        return true;
    }
};
