// A kit dialog for tests: records what its view reports, can veto tab
// changes, and runs a hook at WM_INITDIALOG and at a posted WM_APP.
#pragma once

#include <functional>
#include <vector>

#include "BkDialog.h"

// One report from the view: its notification code and, for commands, the item id, or for tab
// changes the new tab's index; zero otherwise.
struct KEvent {
    UINT uCode;
    UINT uId;
};

// OnViewNotify appends each report to vecEvents in arrival order, and Count reads them back. The
// click helpers send mouse messages to the view, so the reports a click causes are already
// recorded when they return.
class CKitTestDialog : public CBkDialogImpl<CKitTestDialog> {
public:
    explicit CKitTestDialog(UINT uResId) : CBkDialogImpl<CKitTestDialog>(uResId) {}

    std::vector<KEvent> vecEvents;
    // Copied into every tab change's bVeto, so true turns each tab change down.
    bool bVetoTabs = false;
    // Set by OnDestroy: true only when the dialog has an owner and that owner is enabled at that
    // moment.
    bool bOwnerEnabledAtDestroy = false;
    // Run at WM_INITDIALOG with the dialog itself; left empty, nothing runs.
    std::function<void(CKitTestDialog&)> fnInit;
    // Run when WM_APP arrives, so a test can post WM_APP to run code inside the dialog's message
    // loop.
    std::function<void(CKitTestDialog&)> fnApp;

    // The view's notifications are matched before the base map sees any message.
    WL_BEGIN_MSG_MAP(CKitTestDialog)
        WL_NOTIFY_ID_HANDLER(IDC_RICHVIEW_WIN, OnViewNotify)
        WL_CHAIN_MSG_MAP_FN(BaseDialogMessageMap)
        WL_MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        WL_MESSAGE_HANDLER(WM_APP, OnApp)
        WL_MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
    WL_END_MSG_MAP()

    // Centre of an item in view coordinates.
    LPARAM ItemPoint(UINT uId)
    {
        // An id with no item falls back to a default KRect instead of failing.
        const CBkItem* p = m_view.Layout().FindItem((int)uId);
        KRect rc = p ? p->rcBox : KRect();
        return MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    }
    void ClickAt(LPARAM lPoint)
    {
        // Sent, not posted: the view has handled the move, the press and the release before
        // ClickAt returns.
        m_view.SendMessage(WM_MOUSEMOVE, 0, lPoint);
        m_view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lPoint);
        m_view.SendMessage(WM_LBUTTONUP, 0, lPoint);
    }
    void ClickItem(UINT uId) { ClickAt(ItemPoint(uId)); }
    // A uId of 0 counts every event with the code; each match adds the bool's 0 or 1.
    size_t Count(UINT uCode, UINT uId = 0) const
    {
        size_t n = 0;
        for (const KEvent& e : vecEvents)
            n += e.uCode == uCode && (uId == 0 || e.uId == uId);
        return n;
    }

private:
    LRESULT OnViewNotify(int, LPNMHDR pnmh, BOOL&)
    {
        KEvent e = { pnmh->code, 0 };
        // Commands carry the item id; tab changes carry the new index instead.
        if (pnmh->code == (UINT)BKNM_COMMAND)
            e.uId = ((BKNMCOMMAND*)pnmh)->uItemId;
        if (pnmh->code == (UINT)BKNM_TAB_SELCHANGE) {
            BKNMTABSELCHANGE* p = (BKNMTABSELCHANGE*)pnmh;
            e.uId = p->uNewIndex;
            // The answer is written into the notification structure itself.
            p->bVeto = bVetoTabs;
        }
        // Resize reports of real windows are left out, so layout passes do not change the counts.
        if (pnmh->code != (UINT)BKNM_REALWND_RESIZED)
            vecEvents.push_back(e);
        return 1;
    }
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL&)
    {
        if (fnInit)
            fnInit(*this);
        return 0;
    }
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, BOOL& bHandled)
    {
        HWND hOwner = ::GetWindow(m_hWnd, GW_OWNER);
        // A window with no owner records false.
        bOwnerEnabledAtDestroy = hOwner && ::IsWindowEnabled(hOwner);
        // FALSE lets WM_DESTROY go on to other handlers after this one has recorded.
        bHandled = FALSE;
        return 0;
    }
    LRESULT OnApp(UINT, WPARAM, LPARAM, BOOL&)
    {
        if (fnApp)
            fnApp(*this);
        return 0;
    }
};

// Loads the kit's shared tables from the program's resources once.
inline void LoadKitTables()
{
    // A process-wide flag; it is set before the loads, so later calls return at once whether or
    // not the loads worked.
    static bool s_bDone = false;
    if (!s_bDone) {
        s_bDone = true;
        CBkFontPool::SetDefaultFont(L"tahoma", -12);
        CBkResourceLoader::LoadSkins(100);
        CBkResourceLoader::LoadStyles(101);
        CBkResourceLoader::LoadStrings(102);
    }
}

// A plain top-level window to own or hold kit windows.
inline HWND MakeHostWindow(int cx, int cy, DWORD dwStyle = WS_OVERLAPPEDWINDOW)
{
    // The class is registered on the first call only.
    static bool s_bRegistered = false;
    if (!s_bRegistered) {
        WNDCLASSW wc = {};
        // DefWindowProcW as the procedure: the host does nothing of its own beyond painting its
        // white background brush.
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"KitTestHost";
        wc.hbrBackground = (HBRUSH)::GetStockObject(WHITE_BRUSH);
        ::RegisterClassW(&wc);
        s_bRegistered = true;
    }
    return ::CreateWindowExW(0, L"KitTestHost", L"host", dwStyle, 0, 0, cx, cy, nullptr, nullptr,
                             ::GetModuleHandleW(nullptr), nullptr);
}
