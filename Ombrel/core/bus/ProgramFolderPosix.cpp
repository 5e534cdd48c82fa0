// The program folder natively: the link the system keeps to the running
// program file.
#include "ProgramFolder.h"

#include <climits>
#include <unistd.h>

CString ReadProgramFolder()
{
    char szPath[PATH_MAX] = {};
    ssize_t cb = readlink("/proc/self/exe", szPath, sizeof(szPath) - 1);
    if (cb <= 0 || size_t(cb) >= sizeof(szPath) - 1)
        return CString();
    return ProgramFolderFromModulePath(CString::FromUtf8(szPath), '/');
}
