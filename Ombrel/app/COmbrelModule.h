// The program's module object: its path and folder, its command-line
// options, the kit's window manager, the single-instance mapping, and the
// first step of every navigation path.
#pragma once

#include <windows.h>

#include "BkDialog.h"
#include "BkNavigator.h"
#include "CString.h"
#include "CommandLineOptions.h"
#include "Navigation.h"
#include "WlHandle.h"

// Named shared memory of 4 bytes on the paging file.
struct CSharedMemory {
    CMappedView pView;
    DWORD cbSize = 0;
    CKernelHandle hMapping;

    // The view is unmapped before its mapping is closed.
    void Close();
    ~CSharedMemory() { Close(); }
};

class COmbrelModule : public CBkNavigator {
public:
    COmbrelModule();
    ~COmbrelModule();
    COmbrelModule(const COmbrelModule&) = delete;
    COmbrelModule& operator=(const COmbrelModule&) = delete;

    // What a platform module does first: the instance handle and the
    // common controls the kit's real windows are made of.
    HRESULT InitPlatformModule(HINSTANCE hInstance);

    CBkNavigator* Navigate(const KString& strName) override { return ModuleNavigate(strName); }
    CBkNavigator* ModuleNavigate(const KString& strName);

    CBkNavigator* pMainNavigator = nullptr;
    CString strModulePath;
    CString strModuleDir;
    CCommandLineOptions options;
    HMODULE hRichEdit = nullptr;
    BOOL bShowMainWindow = TRUE;
    COmbrelUrlNavigator urlNavigator;
    CKitWindowManager winManager;
    CSharedMemory instanceMapping;
    HINSTANCE hInstance = nullptr;
};

extern COmbrelModule g_appModule;

// Navigation's system actions: the shell's "open" and the process's end.
const CNavigationHooks& SystemNavigationHooks();
