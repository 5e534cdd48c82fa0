// The platform's side of the INI store and of the language folder search:
// the profile-string functions and FindFirstFileW.
#pragma once

#include <windows.h>

#include "LanguageCatalogue.h"
#include "ProfileStore.h"

class CWinProfileStore : public IProfileStore {
public:
    CString ReadString(const CString& strFile, const WCHAR* pszSection, const WCHAR* pszKey, const WCHAR* pszDefault,
                       int cchBuffer) override;
    int ReadInt(const CString& strFile, const WCHAR* pszSection, const WCHAR* pszKey, int nDefault) override;
    void WriteString(const CString& strFile, const WCHAR* pszSection, const WCHAR* pszKey,
                     const WCHAR* pszValue) override;
};

class CWinFolderLister : public ILanguageFolderLister {
public:
    bool ListEntries(const CString& strPattern, std::vector<CString>& vecNames) override;
};
