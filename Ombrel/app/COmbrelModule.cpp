/*
 * Ties the application module to the system's navigation actions: a URL opens through the shell's
 * "open" verb, and an end stops the process at once. Each navigation by name goes through
 * ModuleNavigateStep with the main-window flag, the main navigator and the URL navigator.
 */
#include "COmbrelModule.h"

#include <commctrl.h>
#include <shellapi.h>

namespace {

void ShellOpenUrl(const CString& strUrl)
{
    ::ShellExecuteW(nullptr, L"open", strUrl, nullptr, nullptr, SW_SHOWNORMAL);
}

void EndProcessNow(int nExitCode) { ::ExitProcess(UINT(nExitCode)); }

} // namespace

const CNavigationHooks& SystemNavigationHooks()
{
    // One const set of hooks is built on the first call and serves both the URL navigator and
    // every navigation.
    static const CNavigationHooks s_hooks = {ShellOpenUrl, EndProcessNow};
    return s_hooks;
}

void CSharedMemory::Close()
{
    pView.Reset();
    hMapping.Reset();
    cbSize = 0;
}

COmbrelModule::COmbrelModule() : urlNavigator(&SystemNavigationHooks()) {}

COmbrelModule::~COmbrelModule()
{
    instanceMapping.Close();
    // The window manager member unsets the kit's current manager when it is
    // this one; options and strings free themselves.
}

HRESULT COmbrelModule::InitPlatformModule(HINSTANCE hInst)
{
    hInstance = hInst;
    INITCOMMONCONTROLSEX icc = {};
    icc.dwSize = sizeof(icc);
    icc.dwICC = ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES;
    ::InitCommonControlsEx(&icc);
    return S_OK;
}

CBkNavigator* COmbrelModule::ModuleNavigate(const KString& strName)
{
    return ModuleNavigateStep(strName, bShowMainWindow, pMainNavigator, &urlNavigator, SystemNavigationHooks());
}
