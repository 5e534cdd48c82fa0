/*
 * Ties window handles to C++ objects through one process-wide map, and routes every message of the
 * classes registered here through one window procedure. Before creating a window, a thread stores
 * its object with SetCreating; the first unbound message on that thread claims it, sets the
 * object's handle and binds it. Messages then go to ProcessWindowMessage, and unhandled ones to
 * the super procedure. WM_NCDESTROY undoes the binding and any subclass. Helpers centre and size
 * windows, register classes and reflect child notifications back to the child.
 */
#include "WlWindow.h"

#include <cwchar>
#include <unordered_map>

namespace {

// Thread-local, so a creation running on another thread cannot take this object; it is cleared as
// soon as a window claims it.
thread_local CWndProcTarget* t_pCreating = nullptr;

// Window → its object, for every thread's windows. Made once and never
// destroyed: windows can still get their last messages while the
// program's static objects go.
class CBoundWindows {
public:
    static CBoundWindows& Get()
    {
        static CBoundWindows* s_p = new CBoundWindows;
        return *s_p;
    }
    void Bind(HWND hWnd, CWndProcTarget* p)
    {
        ::AcquireSRWLockExclusive(&m_lock);
        // Binding a handle again replaces the earlier object.
        m_map[hWnd] = p;
        ::ReleaseSRWLockExclusive(&m_lock);
    }
    void Unbind(HWND hWnd)
    {
        ::AcquireSRWLockExclusive(&m_lock);
        m_map.erase(hWnd);
        ::ReleaseSRWLockExclusive(&m_lock);
    }
    CWndProcTarget* Find(HWND hWnd)
    {
        ::AcquireSRWLockShared(&m_lock);
        auto it = m_map.find(hWnd);
        // The pointer is copied while the lock is held; an unbound handle gives null.
        CWndProcTarget* p = it == m_map.end() ? nullptr : it->second;
        ::ReleaseSRWLockShared(&m_lock);
        return p;
    }

private:
    SRWLOCK m_lock = SRWLOCK_INIT;
    std::unordered_map<HWND, CWndProcTarget*> m_map;
};

} // namespace

BOOL CWindow::CenterWindow(HWND hCentre) const
{
    CRect rcWnd = GetWindowRect();
    CRect rcArea;
    // Centres over hCentre only when it is visible and not minimized; otherwise over the work area
    // of the window's monitor, or the primary one when the window is on none.
    if (hCentre && ::IsWindowVisible(hCentre) && !::IsIconic(hCentre)) {
        ::GetWindowRect(hCentre, &rcArea);
    } else {
        MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
        ::GetMonitorInfoW(::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTOPRIMARY), &mi);
        rcArea = mi.rcWork;
    }
    // For example, an area from 0 that is 1920 wide and an 800-wide window give x = 560; a window
    // larger than the area gets a negative offset and overhangs both sides.
    int x = rcArea.left + (rcArea.Width() - rcWnd.Width()) / 2;
    int y = rcArea.top + (rcArea.Height() - rcWnd.Height()) / 2;
    return ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CWindow::ResizeClient(int cx, int cy, BOOL bRedraw) const
{
    CRect rcWnd = GetWindowRect();
    CRect rcClient = GetClientRect();
    // The frame is the difference between window and client sizes: a 816 by 639 window with an 800
    // by 600 client gives 16 by 39, so ResizeClient(640, 480) sets 656 by 519.
    int cxFrame = rcWnd.Width() - rcClient.Width();
    int cyFrame = rcWnd.Height() - rcClient.Height();
    return ::SetWindowPos(m_hWnd, nullptr, 0, 0, cx + cxFrame, cy + cyFrame,
                          SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | (bRedraw ? 0 : SWP_NOREDRAW));
}

void CWndProcTarget::SetCreating(CWndProcTarget* p)
{
    t_pCreating = p;
}

void CWndProcTarget::Bind(HWND hWnd, CWndProcTarget* p)
{
    CBoundWindows::Get().Bind(hWnd, p);
}

void CWndProcTarget::Unbind(HWND hWnd)
{
    CBoundWindows::Get().Unbind(hWnd);
}

CWndProcTarget* CWndProcTarget::BoundTo(HWND hWnd)
{
    return CBoundWindows::Get().Find(hWnd);
}

LRESULT CALLBACK CWndProcTarget::WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    CWndProcTarget* pThis = BoundTo(hWnd);
    if (!pThis && t_pCreating) {
        // The first message of a window being created: bind it to its object
        // now, so that messages sent during creation reach the object.
        pThis = t_pCreating;
        t_pCreating = nullptr;
        // WindowHandle() returns a reference, so the object learns its handle here, before
        // CreateWindow returns.
        pThis->WindowHandle() = hWnd;
        Bind(hWnd, pThis);
    }
    if (!pThis)
        return ::DefWindowProcW(hWnd, uMsg, wParam, lParam);

    MSG msg = { hWnd, uMsg, wParam, lParam, 0, { 0, 0 } };
    // The outer message is saved and restored, so a message sent from inside a handler leaves
    // m_pCurrentMsg right for the outer one.
    const MSG* pOld = pThis->m_pCurrentMsg;
    pThis->m_pCurrentMsg = &msg;
    LRESULT lResult = 0;
    BOOL bHandled = pThis->ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult, 0);
    pThis->m_pCurrentMsg = pOld;
    // The super procedure is DefWindowProcW or the base class's procedure, as WlRegisterClass
    // chose.
    if (!bHandled)
        lResult = ::CallWindowProcW(pThis->m_pfnSuperWindowProc, hWnd, uMsg, wParam, lParam);
    // Unbinding comes after the handlers and the super procedure, so both still see WM_NCDESTROY
    // with the object bound.
    if (uMsg == WM_NCDESTROY) {
        // The old procedure is restored only when ours is still installed, so a procedure set
        // later by someone else is not overwritten.
        if (pThis->m_bSubclassed && (WNDPROC)::GetWindowLongPtrW(hWnd, GWLP_WNDPROC) == &CWndProcTarget::WindowProc)
            ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, (LONG_PTR)pThis->m_pfnSuperWindowProc);
        Unbind(hWnd);
        pThis->m_bSubclassed = false;
        pThis->WindowHandle() = nullptr;
    }
    return lResult;
}

bool WlIsOwnClassName(const WCHAR* pszClass)
{
    // A name of ours always goes on after the prefix.
    size_t cchPrefix = ARRAYSIZE(WL_CLASS_PREFIX) - 1;
    // The bare prefix with nothing after it does not count as one of ours.
    return pszClass && wcsncmp(pszClass, WL_CLASS_PREFIX, cchPrefix) == 0 && pszClass[cchPrefix] != L'\0';
}

ATOM WlRegisterClass(const WCHAR* pszName, const WCHAR* pszSuper, UINT uStyle, HBRUSH hBackground, WNDPROC* ppfnSuper)
{
    HINSTANCE hInst = ::GetModuleHandleW(nullptr);
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    if (pszSuper) {
        // The base class is looked up among the system classes first, then among this module's
        // own.
        if (!::GetClassInfoExW(nullptr, pszSuper, &wc) && !::GetClassInfoExW(hInst, pszSuper, &wc))
            return 0;
        *ppfnSuper = wc.lpfnWndProc;
        // cbSize is set again before the same structure is registered; the superclass keeps the
        // base class's style, cursor and brush, so uStyle and hBackground are not used on this
        // path.
        wc.cbSize = sizeof(wc);
    } else {
        wc.style = uStyle;
        wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = hBackground;
        *ppfnSuper = ::DefWindowProcW;
    }
    // Every class registered here, superclass or not, runs through WindowProc.
    wc.lpfnWndProc = &CWndProcTarget::WindowProc;
    wc.hInstance = hInst;
    wc.lpszClassName = pszName;
    return ::RegisterClassExW(&wc);
}

HWND WlControlOfMessage(HWND hParent, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_COMMAND:
        // For menu and accelerator commands lParam is 0, giving null.
        return (HWND)lParam;
    case WM_NOTIFY:
        return lParam ? ((LPNMHDR)lParam)->hwndFrom : nullptr;
    case WM_DRAWITEM:
        // For this and the next item messages, a wParam of 0 means the item belongs to a menu,
        // which has no control.
        return wParam && lParam ? ((LPDRAWITEMSTRUCT)lParam)->hwndItem : nullptr;
    case WM_MEASUREITEM:
        // A measuring control may still be inside its own creation: find it by id.
        return wParam && lParam ? ::GetDlgItem(hParent, (int)((LPMEASUREITEMSTRUCT)lParam)->CtlID) : nullptr;
    case WM_COMPAREITEM:
        return wParam && lParam ? ((LPCOMPAREITEMSTRUCT)lParam)->hwndItem : nullptr;
    case WM_DELETEITEM:
        return wParam && lParam ? ((LPDELETEITEMSTRUCT)lParam)->hwndItem : nullptr;
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        // Scroll messages from a window's own scroll bars carry a null lParam, giving null.
        return (HWND)lParam;
    default:
        return nullptr;
    }
}

BOOL WlReflectNotifications(HWND hParent, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    HWND hChild = WlControlOfMessage(hParent, uMsg, wParam, lParam);
    // A message the parent names as its own is not sent back to it, which would loop.
    if (!hChild || !::IsWindow(hChild) || hChild == hParent)
        return FALSE;
    // The child gets the message renumbered by OCM__BASE, so it can tell a reflected notification
    // from one of its own messages.
    LRESULT lr = ::SendMessageW(hChild, OCM__BASE + uMsg, wParam, lParam);
    // For the colour messages a zero result means the child gave no brush, so the parent goes on
    // with its normal handling.
    if (uMsg >= WM_CTLCOLORMSGBOX && uMsg <= WM_CTLCOLORSTATIC && lr == 0)
        return FALSE;
    lResult = lr;
    return TRUE;
}
