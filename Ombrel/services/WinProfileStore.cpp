/*
 * Forwards the INI reads and writes to the platform's private-profile functions, and lists the
 * names that match a pattern through FindFirstFileW and FindNextFileW. Each call names its own
 * file or pattern, so nothing is kept between calls.
 */
#include "WinProfileStore.h"

#include <vector>

#include "WlHandle.h"

CString CWinProfileStore::ReadString(const CString& strFile, const WCHAR* pszSection, const WCHAR* pszKey,
                                     const WCHAR* pszDefault, int cchBuffer)
{
    // The buffer always holds at least one character, even for a zero or negative cchBuffer, so
    // the API always has room for its terminator.
    std::vector<WCHAR> vecBuffer(size_t(cchBuffer > 0 ? cchBuffer : 1), 0);
    DWORD cch = ::GetPrivateProfileStringW(pszSection, pszKey, pszDefault, vecBuffer.data(), DWORD(vecBuffer.size()),
                                           strFile.GetString());
    // The length is clamped to the buffer size minus one, so the result can never reach past the
    // copied text. With a one-character buffer it is 0.
    return CString(vecBuffer.data(), int(cch < vecBuffer.size() ? cch : vecBuffer.size() - 1));
}

int CWinProfileStore::ReadInt(const CString& strFile, const WCHAR* pszSection, const WCHAR* pszKey, int nDefault)
{
    return int(::GetPrivateProfileIntW(pszSection, pszKey, nDefault, strFile.GetString()));
}

bool CWinProfileStore::WriteString(const CString& strFile, const WCHAR* pszSection, const WCHAR* pszKey,
                                   const WCHAR* pszValue)
{
    return ::WritePrivateProfileStringW(pszSection, pszKey, pszValue, strFile.GetString()) != FALSE;
}

bool CWinFolderLister::ListEntries(const CString& strPattern, std::vector<CString>& vecNames)
{
    // vecNames is appended to and never cleared, so earlier names stay in front.
    WIN32_FIND_DATAW fd = {};
    CFindHandle find(::FindFirstFileW(strPattern.GetString(), &fd));
    // A pattern that matches nothing returns false and leaves vecNames as it was.
    if (!find.IsOwned())
        return false;
    // The loop is do-while because FindFirstFileW has already filled fd with the first match.
    do
        vecNames.push_back(CString(fd.cFileName));
    while (::FindNextFileW(find, &fd));
    return true;
}
