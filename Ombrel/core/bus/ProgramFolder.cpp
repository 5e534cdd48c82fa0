/*
 * Cuts a module path down to its folder, and keeps the program folder that ReadProgramFolder
 * returns for each platform.
 */
#include "ProgramFolder.h"

CString ProgramFolderFromModulePath(const CString& strPath, WCHAR chSeparator)
{
    int nLength = strPath.GetLength();
    while (nLength > 0 && strPath[nLength - 1] == chSeparator)
        --nLength;
    CString strFolder = strPath.Left(nLength);
    // For example, "C:\a\b.exe" gives "C:\a", while "b.exe" gives an empty folder.
    int nCut = strFolder.ReverseFind(chSeparator);
    return nCut < 0 ? CString() : strFolder.Left(nCut);
}

BOOL GetProgramFolder(CString& strFolder)
{
    static CString s_strFolder;
    if (s_strFolder.IsEmpty())
        s_strFolder = ReadProgramFolder();
    strFolder = s_strFolder;
    return TRUE;
}
