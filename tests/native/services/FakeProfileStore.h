// INI files in memory, read as the platform's profile functions read them:
// files, sections and keys ignore case, a read is cut as the platform's
// buffer cuts it and integers are read as the platform reads them. The
// services' and the results' tests share it; under Wine the file-type
// cases run against the real functions instead.
#pragma once

#include <map>
#include <string>
#include <tuple>

#include "ProfileStore.h"

class CFakeProfileStore : public IProfileStore {
public:
    typedef std::tuple<std::string, std::string, std::string> Key;

    void Set(const char* file, const char* section, const char* key, const CString& value)
    {
        values[MakeKey(file, section, key)] = value;
    }
    bool Has(const char* file, const char* section, const char* key) const
    {
        return values.count(MakeKey(file, section, key)) != 0;
    }
    CString Get(const char* file, const char* section, const char* key) const
    {
        auto it = values.find(MakeKey(file, section, key));
        return it == values.end() ? CString() : it->second;
    }

    CString ReadString(const CString& strFile, const WCHAR* pszSection, const WCHAR* pszKey, const WCHAR* pszDefault,
                       int cchBuffer) override
    {
        ++nReads;
        auto it = values.find(MakeKey(strFile, pszSection, pszKey));
        CString strValue = it == values.end() ? CString(pszDefault) : it->second;
        return strValue.Left(cchBuffer - 1);
    }
    int ReadInt(const CString& strFile, const WCHAR* pszSection, const WCHAR* pszKey, int nDefault) override
    {
        auto it = values.find(MakeKey(strFile, pszSection, pszKey));
        if (it == values.end() || it->second.IsEmpty())
            return nDefault;
        return ProfileTextToInt(it->second);
    }
    bool WriteString(const CString& strFile, const WCHAR* pszSection, const WCHAR* pszKey,
                     const WCHAR* pszValue) override
    {
        if (!pszKey) {
            Key section = MakeKey(strFile, pszSection, CString());
            for (auto it = values.begin(); it != values.end();)
                it = std::get<0>(it->first) == std::get<0>(section) && std::get<1>(it->first) == std::get<1>(section)
                         ? values.erase(it)
                         : ++it;
            return true;
        }
        values[MakeKey(strFile, pszSection, pszKey)] = CString(pszValue);
        return true;
    }

    std::map<Key, CString> values;
    int nReads = 0;

private:
    static std::string Folded(const CString& str)
    {
        std::string s = str.ToUtf8();
        for (char& c : s)
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
        return s;
    }
    static Key MakeKey(const CString& strFile, const CString& strSection, const CString& strKey)
    {
        return Key(Folded(strFile), Folded(strSection), Folded(strKey));
    }
    static Key MakeKey(const char* file, const char* section, const char* key)
    {
        return MakeKey(CString::FromUtf8(file), CString::FromUtf8(section), CString::FromUtf8(key));
    }
};
