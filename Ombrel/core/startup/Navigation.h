// Navigation paths ("UI", "TrayStart", "URL_<address>", the exit name):
// names separated by "_", each handed by the kit to the navigator that the
// previous name returned.
#pragma once

#include "BkNavigator.h"
#include "CString.h"

// The system actions that navigation can take, injectable for tests.
struct CNavigationHooks {
    void (*pfnOpenUrl)(const CString& strUrl);
    void (*pfnExitProcess)(int nExitCode);
};

extern const WCHAR EXIT_NAVIGATION_NAME[];

// Only web addresses are opened: an elevated process must not start
// whatever a command line names.
bool IsWebAddress(const CString& strUrl);

class COmbrelUrlNavigator : public CBkNavigator {
public:
    explicit COmbrelUrlNavigator(const CNavigationHooks* pHooks) : m_pHooks(pHooks) {}
    CBkNavigator* Navigate(const KString& strName) override;

private:
    const CNavigationHooks* m_pHooks;
};

// The module's navigation step: "UI" leads to the main window's navigator,
// "TrayStart" and "URL" hide the main window ("URL" leads to the URL
// navigator), the exit name ends the process with 0; any other name stops.
CBkNavigator* ModuleNavigateStep(const KString& strName, BOOL& bShowMainWindow, CBkNavigator* pMainNavigator,
                                 CBkNavigator* pUrlNavigator, const CNavigationHooks& hooks);
