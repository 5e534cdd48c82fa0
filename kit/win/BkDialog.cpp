#include "BkDialog.h"

namespace {

CKitWindowManager* g_pKitManager = nullptr;

} // namespace

CKitWindowManager::CKitWindowManager()
{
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
    ::SendMessageW(hDialog, WM_COMMAND, msg.wParam == VK_ESCAPE ? IDCANCEL : IDOK, 0);
    return true;
}
