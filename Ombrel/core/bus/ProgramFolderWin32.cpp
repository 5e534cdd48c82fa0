// The program folder on Windows: the module path of the process.
#include "ProgramFolder.h"

CString ReadProgramFolder()
{
    WCHAR szPath[MAX_PATH] = {};
    DWORD cch = GetModuleFileNameW(nullptr, szPath, MAX_PATH);
    // A path that filled the buffer was cut: no folder rather than a wrong one.
    if (cch == 0 || cch >= MAX_PATH)
        return CString();
    return ProgramFolderFromModulePath(CString(szPath, int(cch)));
}
