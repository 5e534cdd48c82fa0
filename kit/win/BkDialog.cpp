/*
 * Keeps the current window manager in a file-wide pointer and implements the helpers the modal
 * loop of the dialog base relies on. These choose an owner, map Esc and Enter to IDCANCEL and
 * IDOK, and take the keyboard focus and hand it back.
 */
#include "BkDialog.h"

namespace {

CKitWindowManager* g_pKitManager = nullptr;

} // namespace

CKitWindowManager::CKitWindowManager()
{
    // The first manager made becomes current. Others made while it lives never do, and when it
    // goes no other takes its place.
    if (!g_pKitManager)
        g_pKitManager = this;
}

CKitWindowManager::~CKitWindowManager()
{
    if (g_pKitManager == this)
        g_pKitManager = nullptr;
}

CKitWindowManager* CKitWindowManager::Current()
{
    return g_pKitManager;
}

HWND BkModalOwner()
{
    CKitWindowManager* p = CKitWindowManager::Current();
    // A main window that was destroyed is passed over in favour of the calling thread's active
    // window, which may be null.
    HWND hMain = p ? p->GetMainWnd() : nullptr;
    if (hMain && ::IsWindow(hMain))
        return hMain;
    return ::GetActiveWindow();
}

bool BkTranslateDialogKey(HWND hDialog, const MSG& msg)
{
    if (msg.message != WM_KEYDOWN || (msg.wParam != VK_ESCAPE && msg.wParam != VK_RETURN))
        return false;
    if (msg.hwnd != hDialog && !::IsChild(hDialog, msg.hwnd))
        return false;
    if ((::GetKeyState(VK_CONTROL) & 0x8000) || !::IsWindowEnabled(hDialog))
        return false;
    if (msg.hwnd != hDialog) {
        // The focused control gets the message itself as lParam, as WM_GETDLGCODE expects, so it
        // can decide by the actual key.
        LRESULT nCode = ::SendMessageW(msg.hwnd, WM_GETDLGCODE, msg.wParam, (LPARAM)&msg);
        if (nCode & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE))
            return false;
    }
    ::SendMessageW(hDialog, WM_COMMAND, msg.wParam == VK_ESCAPE ? IDCANCEL : IDOK, 0);
    return true;
}

void BkTakeFocus(HWND hDialog)
{
    if (!::IsWindow(hDialog) || !::IsWindowVisible(hDialog))
        return;
    ::SetForegroundWindow(hDialog);
    HWND hFocus = ::GetFocus();
    // GetFocus may return null, and then the dialog takes the focus as well.
    if (hFocus != hDialog && !::IsChild(hDialog, hFocus))
        ::SetFocus(hDialog);
}

void BkGiveFocusBack(HWND hFocusBefore, HWND hOwner)
{
    if (!hFocusBefore || !::IsWindow(hFocusBefore) || !::IsWindowVisible(hFocusBefore) ||
        !::IsWindowEnabled(hFocusBefore))
        return;
    // Only back into the owner's own windows: a dialog never hands the
    // keyboard to some window it did not come from.
    if (hOwner && hFocusBefore != hOwner && !::IsChild(hOwner, hFocusBefore))
        return;
    ::SetFocus(hFocusBefore);
}
