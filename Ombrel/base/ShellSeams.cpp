/*
 * Wraps the two shell calls the program makes: opening a target by verb and picking a folder.
 * Built with OMBREL_TEST_SEAMS, environment variables can take their place. A log file name makes
 * ShellOpen append the verb and target as a tab-separated line instead of calling the shell, and a
 * list of folders answers BrowseForFolder in turn.
 */
#include "ShellSeams.h"

#include <shlobj.h>
#include <shellapi.h>

#include "StartupSeams.h"
#include "WlHandle.h"

namespace {

#ifdef OMBREL_TEST_SEAMS
// The environment variable's value; false when it is not set.
bool SeamValue(const WCHAR* pszName, CString& strValue)
{
    WCHAR szValue[MAX_PATH * 2] = {};
    ::SetLastError(0);
    // The last error is cleared first, so a variable set to an empty value (0 with no error) is
    // not taken for an absent one.
    DWORD cch = ::GetEnvironmentVariableW(pszName, szValue, MAX_PATH * 2);
    if (cch == 0 && ::GetLastError() == ERROR_ENVVAR_NOT_FOUND)
        return false;
    if (cch >= MAX_PATH * 2)
        return false;
    strValue = szValue;
    return true;
}

bool LogShellOpen(const WCHAR* pszVerb, const WCHAR* pszTarget)
{
    CString strLog;
    if (!SeamValue(L"OMBREL_TEST_SHELL_LOG", strLog) || strLog.IsEmpty())
        return false;
    CString strLine = CString(pszVerb ? pszVerb : L"") + L"\t" + (pszTarget ? pszTarget : L"") + L"\n";
    SeamAppendText(strLog.GetString(), strLine.GetString(), strLine.GetLength());
    return true;
}
#endif

} // namespace

void ShellOpen(HWND hOwner, const WCHAR* pszVerb, const WCHAR* pszTarget, int nShow)
{
#ifdef OMBREL_TEST_SEAMS
    if (LogShellOpen(pszVerb, pszTarget))
        return;
#endif
    ::ShellExecuteW(hOwner, pszVerb, pszTarget, nullptr, nullptr, nShow);
}

bool BrowseForFolder(HWND hOwner, const WCHAR* pszTitle, CString& strFolder)
{
#ifdef OMBREL_TEST_SEAMS
    CString strPicked;
    if (SeamValue(L"OMBREL_TEST_PICK_FOLDER", strPicked)) {
        // Several answers stand apart by "|" and are given in turn; the
        // last one is repeated.
        static int s_nAsked = 0;
        // With "A|B", the first ask gives A and the second B; the third also gives B, since no bar
        // follows it.
        int nStart = 0;
        for (int i = 0; i < s_nAsked; ++i) {
            int nBar = strPicked.Find('|', nStart);
            if (nBar < 0)
                break;
            nStart = nBar + 1;
        }
        ++s_nAsked;
        int nEnd = strPicked.Find('|', nStart);
        strPicked = strPicked.Mid(nStart, nEnd < 0 ? -1 : nEnd - nStart);
        // An empty answer, as between two bars, is read as a cancelled pick.
        if (strPicked.IsEmpty())
            return false;
        strFolder = strPicked;
        return true;
    }
#endif
    BROWSEINFOW bi = {};
    bi.hwndOwner = hOwner;
    bi.lpszTitle = pszTitle;
    bi.ulFlags = BIF_RETURNONLYFSDIRS;
    CTaskMem pidl(::SHBrowseForFolderW(&bi));
    if (!pidl.IsOwned())
        return false;
    WCHAR szPath[MAX_PATH] = {};
    // A picked item with no file-system path gives false.
    if (!::SHGetPathFromIDListW(static_cast<PCIDLIST_ABSOLUTE>(pidl.Get()), szPath) || !szPath[0])
        return false;
    strFolder = szPath;
    return true;
}
