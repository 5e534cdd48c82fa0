/*
 * Runs the program's start-up and its main window. InitModule records the module path and folder,
 * and on the first run the install path. RelaunchElevatedIfNeeded reads the token's integrity
 * level and the options, then goes on, relaunches through "runas" or refuses. RunApplication
 * handles the options that end at once and claims the single-instance mapping; if another copy
 * holds it, that copy's window is brought forward instead. Otherwise it loads the skins and runs
 * the main dialog modally.
 */
#include "StartUp.h"

#include <shellapi.h>

#include <utility>
#include <vector>

#include "BkPools.h"
#include "CMainDlg.h"
#include "ClosingBoxes.h"
#include "COmbrelModule.h"
#include "Elevation.h"
#include "ProgressState.h"
#include "StartupSeams.h"
#include "WlHandle.h"

const WCHAR SINGLE_INSTANCE_MAPPING[] = L"{C234B468-9B74-443b-8CAC-BCA631D38D68}";
const WCHAR LOCAL_ENGINE_MAPPING[] = L"{FF08A752-3C75-426f-84F0-379B74666273}";

namespace {

const WCHAR INSTALL_KEY[] = L"SOFTWARE\\Ombrel";
const WCHAR INSTALL_VALUE[] = L"Install Path";
const WCHAR ELEVATION_MESSAGE[] = L"\u8bf7\u4f7f\u7528\u7ba1\u7406\u5458\u8d26\u6237\u8fd0\u884c\u672c\u8f6f\u4ef6";

const UINT IDR_BK_SKINS = 100;
const UINT IDR_BK_STYLES = 101;
const UINT IDR_BK_STRINGS = 102;

const DWORD MAPPING_SIZE = 4;

// Written only when absent, so the first run's folder stays.
void WriteInstallPathOnce(const CString& strFolder)
{
    CRegKeyObj key;
    if (::RegCreateKeyExW(HKEY_LOCAL_MACHINE, INSTALL_KEY, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr,
                          key.Receive(), nullptr) != ERROR_SUCCESS)
        return;
    // A one-character probe: an existing value answers success or ERROR_MORE_DATA, so only
    // ERROR_FILE_NOT_FOUND leads to a write.
    WCHAR szProbe[1] = {};
    DWORD cb = sizeof(szProbe);
    if (::RegQueryValueExW(key, INSTALL_VALUE, nullptr, nullptr, reinterpret_cast<BYTE*>(szProbe), &cb) ==
        ERROR_FILE_NOT_FOUND) {
        // The byte count includes the terminator: a folder "C:\A\" of 5 characters gives 5 * 2 + 2
        // = 12.
        DWORD cbValue = DWORD(strFolder.GetLength()) * sizeof(WCHAR) + sizeof(WCHAR);
        ::RegSetValueExW(key, INSTALL_VALUE, 0, REG_SZ, reinterpret_cast<const BYTE*>(strFolder.GetString()), cbValue);
        SeamTrace(L"install path written");
    }
}

void ShowElevationMessage()
{
    SeamTrace(L"elevation message");
    if (SeamFlag(SEAM_NO_MESSAGE_BOX))
        return;
    ::MessageBoxW(nullptr, ELEVATION_MESSAGE, nullptr, MB_OK);
}

// Window handles keep 32 significant bits, sign-extended.
HWND HandleFromMapping(const void* pView)
{
    // Example on 64-bit: the bytes of 0xFFFF1234 read as a negative LONG and widen to
    // 0xFFFFFFFFFFFF1234.
    LONG lValue = 0;
    memcpy(&lValue, pView, sizeof(lValue));
    return reinterpret_cast<HWND>(static_cast<LONG_PTR>(lValue));
}

void RunLocalEngineOption()
{
    // The first process to create the local-engine mapping loads the skin resources. A later one
    // reads the window handle stored there and brings that window forward.
    CKernelHandle mapping(::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, MAPPING_SIZE,
                                               LOCAL_ENGINE_MAPPING));
    if (!mapping.IsOwned())
        return;
    // A successful create that found the name already taken reports ERROR_ALREADY_EXISTS, which is
    // how a later process knows it is not first.
    if (::GetLastError() != ERROR_ALREADY_EXISTS) {
        LoadSkinResources();
        return;
    }
    HWND hWnd = nullptr;
    {
        CMappedView view(::MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, MAPPING_SIZE));
        if (!view.IsOwned())
            return;
        // The mapping is anyone's to write: a handle in it may be stale or foreign.
        hWnd = HandleFromMapping(view);
    }
    if (hWnd && ::IsWindow(hWnd)) {
        // The restore is posted, not sent, so a hung or foreign window cannot hold this process
        // waiting.
        if (::IsIconic(hWnd))
            ::PostMessageW(hWnd, WM_SYSCOMMAND, SC_RESTORE, 0);
        ::SetForegroundWindow(hWnd);
        ::SetFocus(hWnd);
    }
}

void ActivateRunningInstance()
{
    // The running copy is found by its main window's class and title, and a window carrying the
    // ending property is closing. StepForRunningWindow uses these facts to leave the window,
    // restore it or only raise it.
    HWND hWnd = ::FindWindowW(MAIN_WINDOW_CLASS, MAIN_WINDOW_TITLE);
    bool bFound = hWnd && ::IsWindow(hWnd);
    bool bEnding = bFound && ::GetPropW(hWnd, MAIN_WINDOW_ENDING_PROP) != nullptr;
    SeamTrace(L"running instance %ls", !bFound ? L"not found" : bEnding ? L"ending" : L"found");
    RunningWindowStep step = StepForRunningWindow(bFound, bEnding, bFound && ::IsIconic(hWnd));
    if (step == RUNNING_LEAVE)
        return;
    if (step == RUNNING_RESTORE_AND_ACTIVATE)
        ::SendMessageW(hWnd, WM_SYSCOMMAND, SC_RESTORE, 0);
    ::SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ::SetForegroundWindow(hWnd);
    ::SetFocus(hWnd);
}

} // namespace

HRESULT InitModule(HINSTANCE hInstance)
{
    HRESULT hr = g_appModule.InitPlatformModule(hInstance);
    if (FAILED(hr))
        return hr;
    WCHAR szPath[MAX_PATH] = {};
    DWORD cch = SeamFlag(SEAM_NO_MODULE_PATH) ? 0 : ::GetModuleFileNameW(nullptr, szPath, MAX_PATH);
    // A path that filled the buffer was cut: it counts as unreadable.
    if (cch == 0 || cch >= MAX_PATH) {
        g_appModule.strModulePath.Empty();
        g_appModule.strModuleDir.Empty();
        // Without the program's folder there is nothing true to record.
        return E_FAIL;
    }
    g_appModule.strModulePath = CString(szPath, int(cch));
    // Everything up to and including the last backslash: "C:\Ombrel\ombrel.exe" gives
    // "C:\Ombrel\". A path with no backslash gives ReverseFind -1, an empty folder and no registry
    // write.
    g_appModule.strModuleDir = g_appModule.strModulePath.Left(g_appModule.strModulePath.ReverseFind('\\') + 1);
    if (!g_appModule.strModuleDir.IsEmpty())
        WriteInstallPathOnce(g_appModule.strModuleDir);
    return hr;
}

BOOL IsProcessNotElevated()
{
    if (SeamFlag(SEAM_NOT_ELEVATED))
        return TRUE;
    OSVERSIONINFOW vi = {};
    vi.dwOSVersionInfoSize = sizeof(vi);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    // A major version of 5 or lower counts as elevated, and so does each failure in the token
    // queries below.
    if (!::GetVersionExW(&vi) || vi.dwMajorVersion <= 5)
        return FALSE;
#pragma GCC diagnostic pop
    CKernelHandle token;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, token.Receive()))
        return FALSE;
    BOOL bNotElevated = FALSE;
    DWORD cb = 0;
    ::GetTokenInformation(token, TokenIntegrityLevel, nullptr, 0, &cb);
    if (cb >= sizeof(TOKEN_MANDATORY_LABEL)) {
        std::vector<BYTE> label(cb);
        if (::GetTokenInformation(token, TokenIntegrityLevel, label.data(), cb, &cb)) {
            PSID pSid = reinterpret_cast<TOKEN_MANDATORY_LABEL*>(label.data())->Label.Sid;
            if (pSid && ::IsValidSid(pSid)) {
                UCHAR nCount = *::GetSidSubAuthorityCount(pSid);
                // The integrity level is the label SID's last sub-authority. Medium, 0x2000, is
                // below high, 0x3000, so it counts as not elevated; high or system does not.
                if (nCount > 0)
                    bNotElevated = *::GetSidSubAuthority(pSid, nCount - 1) < SECURITY_MANDATORY_HIGH_RID;
            }
        }
    }
    return bNotElevated;
}

BOOL RunAsAdmin(const CCommandLineOptions& options, const WCHAR* pszProgramPath)
{
    CString strParameters = BuildRelaunchParameters(options);
    SHELLEXECUTEINFOW sei = {};
    sei.cbSize = sizeof(sei);
    sei.fMask = SEE_MASK_NOCLOSEPROCESS;
    sei.hwnd = nullptr;
    sei.lpVerb = L"runas";
    sei.lpFile = pszProgramPath;
    sei.lpParameters = strParameters;
    sei.lpDirectory = nullptr;
    sei.nShow = SW_SHOWNORMAL;
    BOOL bOk = ::ShellExecuteExW(&sei);
    // The elevated process runs on by itself: its handle is not kept.
    CKernelHandle process(bOk ? sei.hProcess : nullptr);
    SeamTrace(L"relaunch %ls", bOk ? L"started" : L"failed");
    return bOk;
}

BOOL RelaunchElevatedIfNeeded()
{
    // Continue keeps this process going and a started relaunch ends it silently. A failed relaunch
    // or a refusal shows the message, then ends it.
    switch (DecideElevationStep(IsProcessNotElevated(), g_appModule.options)) {
    case ELEVATION_CONTINUE:
        return TRUE;
    case ELEVATION_RELAUNCH:
        if (RunAsAdmin(g_appModule.options, g_appModule.strModulePath))
            return FALSE;
        break;
    case ELEVATION_REFUSE:
        break;
    }
    ShowElevationMessage();
    return FALSE;
}

void LoadRichEdit()
{
    if (g_appModule.hRichEdit)
        return;
    // From the system folder only: never a copy planted beside the program
    // or in the current directory.
    WCHAR szSystem[MAX_PATH] = {};
    UINT cch = ::GetSystemDirectoryW(szSystem, MAX_PATH);
    if (cch == 0 || cch >= MAX_PATH)
        return;
    CString strPath = CString(szSystem, int(cch)) + L"\\RICHED20.DLL";
    g_appModule.hRichEdit = ::LoadLibraryW(strPath);
}

void SetDefaultUiFont()
{
    CBkFontPool::SetDefaultFont(L"tahoma", -12);
}

void LoadSkinResources()
{
    SetDefaultUiFont();
    CBkResourceLoader::LoadSkins(IDR_BK_SKINS);
    CBkResourceLoader::LoadStyles(IDR_BK_STYLES);
    CBkResourceLoader::LoadStrings(IDR_BK_STRINGS);
}

void AllowDropFromLowerIntegrity()
{
    typedef BOOL(WINAPI * PFN_ChangeWindowMessageFilter)(UINT, DWORD);
    HMODULE hUser = ::GetModuleHandleW(L"User32.dll");
    if (!hUser)
        return;
    // The function is looked up at run time: where User32 does not export it, nothing is changed.
    auto pfnFilter =
        reinterpret_cast<PFN_ChangeWindowMessageFilter>(reinterpret_cast<void*>(::GetProcAddress(hUser, "ChangeWindowMessageFilter")));
    if (!pfnFilter)
        return;
    const DWORD MSGFLT_ADD_MESSAGE = 1;
    // Each call admits one message from processes of lower integrity; WM_DROPFILES lets files
    // dropped from them arrive.
    pfnFilter(0x49, MSGFLT_ADD_MESSAGE);
    pfnFilter(WM_DROPFILES, MSGFLT_ADD_MESSAGE);
}

BOOL CheckSingleInstance()
{
    CSharedMemory& mapping = g_appModule.instanceMapping;
    if (mapping.hMapping.IsOwned())
        return TRUE;
    CKernelHandle hMapping(::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, MAPPING_SIZE,
                                                SINGLE_INSTANCE_MAPPING));
    if (!hMapping.IsOwned())
        return FALSE;
    // Read right after the create: a taken name means another copy runs.
    bool bExisted = ::GetLastError() == ERROR_ALREADY_EXISTS;
    CMappedView view(::MapViewOfFileEx(hMapping, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, MAPPING_SIZE, nullptr));
    if (!view.IsOwned())
        return FALSE;
    // Handed to the module, the view and handle live as long as it does, which keeps the name
    // taken for every later copy.
    mapping.pView = std::move(view);
    mapping.cbSize = MAPPING_SIZE;
    mapping.hMapping = std::move(hMapping);
    if (bExisted) {
        ActivateRunningInstance();
        return FALSE;
    }
    return TRUE;
}

int RunApplication()
{
    CCommandLineOptions& options = g_appModule.options;
    // Each of these options ends with 0 before the single-instance check, so it can run beside a
    // running copy.
    if (options.HasOption(L"setupcache")) {
        LoadSkinResources();
        return 0;
    }
    if (options.HasOption(L"safemonitor"))
        return 0;
    if (options.HasOption(L"installlocalengine")) {
        RunLocalEngineOption();
        return 0;
    }
    if (options.HasOption(L"uninstall"))
        return 0;

    bool bNavigate = options.HasOption(L"do");
    // The "do" path is read before the check, then given to the main dialog together with the
    // module as navigator.
    CString strNavigatePath = bNavigate ? options.GetOption(L"do") : CString();
    if (!CheckSingleInstance())
        return 0;
    if (!g_appModule.bShowMainWindow)
        return 0;
    LoadSkinResources();
    AllowDropFromLowerIntegrity();

    int nResult = 0;
    {
        CMainDlg dlgMain;
        // The module's navigation reaches the dialog only while it runs; the pointer is cleared
        // before the dialog on the stack goes away.
        g_appModule.pMainNavigator = &dlgMain;
        if (bNavigate)
            dlgMain.SetNavigatePath(&g_appModule, strNavigatePath);
        nResult = int(dlgMain.DoModal());
        g_appModule.pMainNavigator = nullptr;
        // Nothing exits before its worker has ended: one still running here
        // is stopped and waited for while the progress state it writes and
        // the globals it reads still live.
        StopWorkerAndWait();
    }
    return nResult;
}
