// The program's entry: module, options, elevation, COM, the rich-edit
// library, then the application; its exit codes are those of StartUp.h.
#include <windows.h>
#include <objbase.h>

#include "COmbrelModule.h"
#include "StartUp.h"
#include "StartupSeams.h"

namespace {

int RunEntry(HINSTANCE hInstance, LPWSTR lpCmdLine)
{
    if (FAILED(InitModule(hInstance)))
        return EXIT_MODULE_FAILED;
    if (!g_appModule.options.ParseCommandLine(lpCmdLine))
        return EXIT_NO_COMMAND_LINE;
    if (!RelaunchElevatedIfNeeded())
        return EXIT_RELAUNCHED;
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    LoadRichEdit();
    RunApplication();
    ::CoUninitialize();
    return 0;
}

} // namespace

int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE, LPWSTR lpCmdLine, int)
{
    // Libraries are looked for without the current directory.
    ::SetDllDirectoryW(L"");
    SeamTrace(L"start %ls", lpCmdLine ? lpCmdLine : L"<null>");
    int nExitCode = RunEntry(hInstance, lpCmdLine);
    SeamTrace(L"exit %d", nExitCode);
    return nExitCode;
}
