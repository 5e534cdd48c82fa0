// An INI store on the platform's profile functions, for one file.
#pragma once

#include <windows.h>

#include "IniStore.h"

class CProfileIniStore : public IIniStore {
public:
    // A relative name (".\Wyk.ini") is the current directory's.
    explicit CProfileIniStore(const WCHAR* pszFile) : m_strFile(pszFile) {}
    int GetInt(const WCHAR* pszSection, const WCHAR* pszKey, int nDefault) override
    {
        return int(::GetPrivateProfileIntW(pszSection, pszKey, nDefault, m_strFile.GetString()));
    }
    bool WriteString(const WCHAR* pszSection, const WCHAR* pszKey, const WCHAR* pszValue) override
    {
        return ::WritePrivateProfileStringW(pszSection, pszKey, pszValue, m_strFile.GetString()) != FALSE;
    }

private:
    CString m_strFile;
};
