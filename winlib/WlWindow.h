// Our window layer: geometry helpers, a thin window handle wrapper, window
// classes with `this` bound from the very first message, superclasses of
// system controls, subclassing, message maps, reflection of control
// notifications back to their controls (message + 0x2000) and owner-draw
// dispatch.
#pragma once

#include <windows.h>
#include <commctrl.h>

// ---- rectangles and points ----

class CPoint : public POINT {
public:
    CPoint() { x = y = 0; }
    CPoint(int nx, int ny) { x = nx; y = ny; }
    CPoint(POINT pt) { x = pt.x; y = pt.y; }
};

class CRect : public RECT {
public:
    CRect() { left = top = right = bottom = 0; }
    CRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    CRect(const RECT& rc) { left = rc.left; top = rc.top; right = rc.right; bottom = rc.bottom; }
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(POINT pt) const { return pt.x >= left && pt.x < right && pt.y >= top && pt.y < bottom; }
    void Offset(int dx, int dy) { ::OffsetRect(this, dx, dy); }
    operator LPRECT() { return this; }
    operator const RECT*() const { return this; }
};

// ---- window handle ----

class CWindow {
public:
    HWND m_hWnd = nullptr;

    CWindow(HWND hWnd = nullptr) : m_hWnd(hWnd) {}
    operator HWND() const { return m_hWnd; }
    BOOL IsWindow() const { return ::IsWindow(m_hWnd); }
    LRESULT SendMessage(UINT m, WPARAM w = 0, LPARAM l = 0) const { return ::SendMessageW(m_hWnd, m, w, l); }
    BOOL PostMessage(UINT m, WPARAM w = 0, LPARAM l = 0) const { return ::PostMessageW(m_hWnd, m, w, l); }
    HWND GetParent() const { return ::GetParent(m_hWnd); }
    HWND GetDlgItem(int nId) const { return ::GetDlgItem(m_hWnd, nId); }
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    BOOL ShowWindow(int nCmd) const { return ::ShowWindow(m_hWnd, nCmd); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    BOOL EnableWindow(BOOL b = TRUE) const { return ::EnableWindow(m_hWnd, b); }
    BOOL DestroyWindow() { return ::DestroyWindow(m_hWnd); }
    BOOL MoveWindow(int x, int y, int cx, int cy, BOOL bRepaint = TRUE) const { return ::MoveWindow(m_hWnd, x, y, cx, cy, bRepaint); }
    BOOL MoveWindow(const RECT& rc, BOOL bRepaint = TRUE) const { return MoveWindow(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, bRepaint); }
    BOOL SetWindowPos(HWND hAfter, int x, int y, int cx, int cy, UINT uFlags) const { return ::SetWindowPos(m_hWnd, hAfter, x, y, cx, cy, uFlags); }
    CRect GetClientRect() const { CRect rc; ::GetClientRect(m_hWnd, &rc); return rc; }
    CRect GetWindowRect() const { CRect rc; ::GetWindowRect(m_hWnd, &rc); return rc; }
    BOOL Invalidate(BOOL bErase = TRUE) const { return ::InvalidateRect(m_hWnd, nullptr, bErase); }
    BOOL InvalidateRect(const RECT* prc, BOOL bErase = TRUE) const { return ::InvalidateRect(m_hWnd, prc, bErase); }
    BOOL UpdateWindow() const { return ::UpdateWindow(m_hWnd); }
    BOOL SetWindowText(const WCHAR* psz) const { return ::SetWindowTextW(m_hWnd, psz); }
    LONG_PTR GetStyle() const { return ::GetWindowLongPtrW(m_hWnd, GWL_STYLE); }
    LONG_PTR GetExStyle() const { return ::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE); }
    HWND SetFocus() const { return ::SetFocus(m_hWnd); }
    HFONT GetFont() const { return (HFONT)SendMessage(WM_GETFONT); }
    BOOL ScreenToClient(POINT* pt) const { return ::ScreenToClient(m_hWnd, pt); }
    BOOL ClientToScreen(POINT* pt) const { return ::ClientToScreen(m_hWnd, pt); }
    BOOL CenterWindow(HWND hCentre = nullptr) const;
    // Resizes the window so that its client area has that size.
    BOOL ResizeClient(int cx, int cy, BOOL bRedraw = TRUE) const;
};

// ---- message maps ----

class CMessageMap {
public:
    virtual BOOL ProcessWindowMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult, DWORD dwMsgMapID = 0) = 0;

protected:
    ~CMessageMap() {}
};

// Handlers: LRESULT OnX(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled).
#define WL_BEGIN_MSG_MAP(theClass)                                                                     \
    BOOL ProcessWindowMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult,    \
                              DWORD dwMsgMapID = 0)                                                    \
    {                                                                                                  \
        BOOL bHandled = TRUE;                                                                          \
        (void)hWnd;                                                                                    \
        (void)bHandled;                                                                                \
        if (dwMsgMapID != 0)                                                                           \
            return FALSE;
#define WL_MESSAGE_HANDLER(msg, func)                                                                  \
        if (uMsg == (UINT)(msg)) {                                                                     \
            bHandled = TRUE;                                                                           \
            lResult = func(uMsg, wParam, lParam, bHandled);                                            \
            if (bHandled)                                                                              \
                return TRUE;                                                                           \
        }
#define WL_MESSAGE_RANGE_HANDLER(msgFirst, msgLast, func)                                              \
        if (uMsg >= (UINT)(msgFirst) && uMsg <= (UINT)(msgLast)) {                                     \
            bHandled = TRUE;                                                                           \
            lResult = func(uMsg, wParam, lParam, bHandled);                                            \
            if (bHandled)                                                                              \
                return TRUE;                                                                           \
        }
// A notification from one child control id: LRESULT OnX(int idCtrl, LPNMHDR pnmh, BOOL& bHandled).
#define WL_NOTIFY_ID_HANDLER(id, func)                                                                 \
        if (uMsg == WM_NOTIFY && (UINT_PTR)(id) == ((LPNMHDR)lParam)->idFrom) {                        \
            bHandled = TRUE;                                                                           \
            lResult = func((int)wParam, (LPNMHDR)lParam, bHandled);                                    \
            if (bHandled)                                                                              \
                return TRUE;                                                                           \
        }
#define WL_CHAIN_MSG_MAP(theBase)                                                                      \
        if (theBase::ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult, dwMsgMapID))            \
            return TRUE;
// Chains a member function shaped BOOL f(HWND, UINT, WPARAM, LPARAM, LRESULT&).
#define WL_CHAIN_MSG_MAP_FN(func)                                                                      \
        if (func(hWnd, uMsg, wParam, lParam, lResult))                                                 \
            return TRUE;
#define WL_REFLECT_NOTIFICATIONS()                                                                     \
        if (WlReflectNotifications(hWnd, uMsg, wParam, lParam, lResult))                               \
            return TRUE;
#define WL_END_MSG_MAP()                                                                               \
        return FALSE;                                                                                  \
    }

// ---- reflection ----

#ifndef OCM__BASE
#define OCM__BASE (WM_USER + 0x1c00)
#define OCM_COMMAND (OCM__BASE + WM_COMMAND)
#define OCM_CTLCOLORBTN (OCM__BASE + WM_CTLCOLORBTN)
#define OCM_CTLCOLOREDIT (OCM__BASE + WM_CTLCOLOREDIT)
#define OCM_CTLCOLORDLG (OCM__BASE + WM_CTLCOLORDLG)
#define OCM_CTLCOLORLISTBOX (OCM__BASE + WM_CTLCOLORLISTBOX)
#define OCM_CTLCOLORMSGBOX (OCM__BASE + WM_CTLCOLORMSGBOX)
#define OCM_CTLCOLORSCROLLBAR (OCM__BASE + WM_CTLCOLORSCROLLBAR)
#define OCM_CTLCOLORSTATIC (OCM__BASE + WM_CTLCOLORSTATIC)
#define OCM_DRAWITEM (OCM__BASE + WM_DRAWITEM)
#define OCM_MEASUREITEM (OCM__BASE + WM_MEASUREITEM)
#define OCM_DELETEITEM (OCM__BASE + WM_DELETEITEM)
#define OCM_VKEYTOITEM (OCM__BASE + WM_VKEYTOITEM)
#define OCM_CHARTOITEM (OCM__BASE + WM_CHARTOITEM)
#define OCM_COMPAREITEM (OCM__BASE + WM_COMPAREITEM)
#define OCM_HSCROLL (OCM__BASE + WM_HSCROLL)
#define OCM_VSCROLL (OCM__BASE + WM_VSCROLL)
#define OCM_PARENTNOTIFY (OCM__BASE + WM_PARENTNOTIFY)
#define OCM_NOTIFY (OCM__BASE + WM_NOTIFY)
#endif

// The child control a parent's message comes from, or null when the
// message is not one that a control sends its parent.
HWND WlControlOfMessage(HWND hParent, UINT uMsg, WPARAM wParam, LPARAM lParam);
// Sends a control's message back to that control as message + 0x2000.
// A colour request whose reflected answer is 0 counts as not handled.
BOOL WlReflectNotifications(HWND hParent, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult);

// ---- window implementations ----

// What the shared window procedure dispatches to.
class CWndProcTarget : public CMessageMap {
public:
    WNDPROC m_pfnSuperWindowProc = ::DefWindowProcW;
    const MSG* m_pCurrentMsg = nullptr;
    bool m_bSubclassed = false;

    virtual HWND& WindowHandle() = 0;

    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    // The object that the next window created on this thread belongs to.
    static void SetCreating(CWndProcTarget* p);
    // The object bound to a window, found on every message. The binding is
    // the process's own: a window property would cost a round trip to
    // Wine's server each time, which made every message to a control of
    // ours a hundred times dearer than the control's own work.
    static void Bind(HWND hWnd, CWndProcTarget* p);
    static void Unbind(HWND hWnd);
    static CWndProcTarget* BoundTo(HWND hWnd);

protected:
    ~CWndProcTarget() {}
};

template <class TBase = CWindow>
class CWindowImplBaseT : public TBase, public CWndProcTarget {
public:
    virtual ~CWindowImplBaseT() {}
    HWND& WindowHandle() { return this->m_hWnd; }
    LRESULT DefWindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam)
    {
        return ::CallWindowProcW(m_pfnSuperWindowProc, this->m_hWnd, uMsg, wParam, lParam);
    }
    // Takes over an existing window's procedure.
    BOOL SubclassWindow(HWND hWnd)
    {
        if (this->m_hWnd || !::IsWindow(hWnd))
            return FALSE;
        this->m_hWnd = hWnd;
        Bind(hWnd, this);
        m_pfnSuperWindowProc = (WNDPROC)::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, (LONG_PTR)&CWndProcTarget::WindowProc);
        m_bSubclassed = true;
        return TRUE;
    }
    HWND UnsubclassWindow()
    {
        HWND hWnd = this->m_hWnd;
        if (!hWnd || !m_bSubclassed)
            return nullptr;
        ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, (LONG_PTR)m_pfnSuperWindowProc);
        Unbind(hWnd);
        m_pfnSuperWindowProc = ::DefWindowProcW;
        m_bSubclassed = false;
        this->m_hWnd = nullptr;
        return hWnd;
    }
};

// Every window class our layer names itself (one without a fixed name of
// its own) starts so; the name goes on with the class's own address.
const WCHAR WL_CLASS_PREFIX[] = L"WlWnd:";

// The class name is one our layer made, so the window is one of ours.
bool WlIsOwnClassName(const WCHAR* pszClass);

// Registers one window class per T: our own, or a superclass of the system
// class that T::GetSuperClassName() names.
ATOM WlRegisterClass(const WCHAR* pszName, const WCHAR* pszSuper, UINT uStyle, HBRUSH hBackground, WNDPROC* ppfnSuper);

template <class T, class TBase = CWindow>
class CWindowImpl : public CWindowImplBaseT<TBase> {
public:
    // T may hide these four.
    static const WCHAR* GetSuperClassName() { return nullptr; }
    // A fixed class name, for a window that other processes look for.
    static const WCHAR* GetWndClassName() { return nullptr; }
    static UINT GetClassStyle() { return CS_DBLCLKS; }
    static HBRUSH GetClassBackground() { return nullptr; }

    HWND Create(HWND hParent, const RECT* prc, const WCHAR* pszName, DWORD dwStyle, DWORD dwExStyle = 0, UINT_PTR nIdOrMenu = 0)
    {
        static WNDPROC s_pfnSuper = ::DefWindowProcW;
        static ATOM s_atom = 0;
        if (!s_atom) {
            WCHAR szName[64];
            wsprintfW(szName, L"%s%p", WL_CLASS_PREFIX, (void*)&s_pfnSuper);
            const WCHAR* pszOwn = T::GetWndClassName();
            s_atom = WlRegisterClass(pszOwn ? pszOwn : szName, T::GetSuperClassName(), T::GetClassStyle(), T::GetClassBackground(), &s_pfnSuper);
            if (!s_atom)
                return nullptr;
        }
        this->m_pfnSuperWindowProc = s_pfnSuper;
        CRect rc = prc ? CRect(*prc) : CRect();
        CWndProcTarget::SetCreating(this);
        HWND hWnd = ::CreateWindowExW(dwExStyle, MAKEINTATOM(s_atom), pszName, dwStyle, rc.left, rc.top, rc.Width(),
                                      rc.Height(), hParent, (HMENU)nIdOrMenu, ::GetModuleHandleW(nullptr), nullptr);
        CWndProcTarget::SetCreating(nullptr);
        return hWnd;
    }
};

// ---- owner draw ----

// Turns the reflected owner-draw messages into calls of T's DrawItem,
// MeasureItem, CompareItem and DeleteItem; chain it with
// WL_CHAIN_MSG_MAP(COwnerDraw<T>).
template <class T>
class COwnerDraw {
public:
    BOOL ProcessWindowMessage(HWND, UINT uMsg, WPARAM, LPARAM lParam, LRESULT& lResult, DWORD dwMsgMapID = 0)
    {
        if (dwMsgMapID != 0)
            return FALSE;
        T* pT = static_cast<T*>(this);
        switch (uMsg) {
        case OCM_DRAWITEM:
            pT->DrawItem((LPDRAWITEMSTRUCT)lParam);
            lResult = TRUE;
            return TRUE;
        case OCM_MEASUREITEM:
            pT->MeasureItem((LPMEASUREITEMSTRUCT)lParam);
            lResult = TRUE;
            return TRUE;
        case OCM_COMPAREITEM:
            lResult = pT->CompareItem((LPCOMPAREITEMSTRUCT)lParam);
            return TRUE;
        case OCM_DELETEITEM:
            pT->DeleteItem((LPDELETEITEMSTRUCT)lParam);
            lResult = TRUE;
            return TRUE;
        }
        return FALSE;
    }
    void DrawItem(LPDRAWITEMSTRUCT) {}
    void MeasureItem(LPMEASUREITEMSTRUCT) {}
    int CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
    void DeleteItem(LPDELETEITEMSTRUCT) {}
};
