/*
 * Finds the folder of the running program file and keeps it for the process once a read succeeds.
 * On Windows it reads the module path; natively it reads the executable link.
 * ProgramFolderFromModulePath then cuts the file name off.
 */
#include "ProgramFolder.h"

#ifndef _WIN32
#include <climits>
#include <unistd.h>
#endif

CString ProgramFolderFromModulePath(const CString& strPath, WCHAR chSeparator)
{
    int nLength = strPath.GetLength();
    // Trailing separators go first. For example, "C:\Prog\app.exe\" drops to "C:\Prog\app.exe" and
    // is cut at the last backslash to "C:\Prog". A path with no separator, such as "app.exe",
    // gives an empty folder.
    while (nLength > 0 && strPath[nLength - 1] == chSeparator)
        --nLength;
    CString strFolder = strPath.Left(nLength);
    int nCut = strFolder.ReverseFind(chSeparator);
    return nCut < 0 ? CString() : strFolder.Left(nCut);
}

namespace {

CString ReadProgramFolder()
{
#ifdef _WIN32
    WCHAR szPath[MAX_PATH] = {};
    DWORD cch = GetModuleFileNameW(nullptr, szPath, MAX_PATH);
    // A path that filled the buffer was cut: no folder rather than a wrong one.
    if (cch == 0 || cch >= MAX_PATH)
        return CString();
    return ProgramFolderFromModulePath(CString(szPath, int(cch)));
#else
    char szPath[PATH_MAX] = {};
    ssize_t cb = readlink("/proc/self/exe", szPath, sizeof(szPath) - 1);
    // readlink writes no terminator, and the zeroed buffer supplies one. A result that fills the
    // allowed length may be cut, so it is refused.
    if (cb <= 0 || size_t(cb) >= sizeof(szPath) - 1)
        return CString();
    return ProgramFolderFromModulePath(CString::FromUtf8(szPath), '/');
#endif
}

} // namespace

BOOL GetProgramFolder(CString& strFolder)
{
    static CString s_strFolder;
    // An empty result does not count as known, so a failed read is tried again on the next call.
    // Callers test the folder for emptiness.
    if (s_strFolder.IsEmpty())
        s_strFolder = ReadProgramFolder();
    strFolder = s_strFolder;
    return TRUE;
}
