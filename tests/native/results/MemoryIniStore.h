// An INI store in memory that reads values the way the platform's profile
// functions do; the file-type tables run against it and, under Wine,
// against the real one.
#pragma once

#include <map>
#include <string>

#include "IniStore.h"

class CMemoryIniStore : public IIniStore {
public:
    int GetInt(const WCHAR* pszSection, const WCHAR* pszKey, int nDefault) override
    {
        auto it = m_map.find(Key(pszSection, pszKey));
        if (it == m_map.end() || it->second.IsEmpty())
            return nDefault;
        return ProfileTextToInt(it->second);
    }
    bool WriteString(const WCHAR* pszSection, const WCHAR* pszKey, const WCHAR* pszValue) override
    {
        m_map[Key(pszSection, pszKey)] = CString(pszValue);
        return true;
    }

private:
    static std::string Key(const WCHAR* pszSection, const WCHAR* pszKey)
    {
        // Sections and keys ignore case, as in a file.
        std::string str = CString(pszSection).ToUtf8() + "\n" + CString(pszKey).ToUtf8();
        for (char& c : str)
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
        return str;
    }
    std::map<std::string, CString> m_map;
};
