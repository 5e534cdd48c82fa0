// INI files in memory, as the program keeps them (CMemoryProfileStore),
// with the reads counted and values set and looked at by test names. The
// services' and the results' tests share it; under Wine the file-type
// cases run against the real functions instead.
#pragma once

#include "MemoryProfileStore.h"

class CFakeProfileStore : public CMemoryProfileStore {
public:
    void Set(const char* file, const char* section, const char* key, const CString& value)
    {
        values[NamedKey(file, section, key)] = value;
    }
    bool Has(const char* file, const char* section, const char* key) const
    {
        return values.count(NamedKey(file, section, key)) != 0;
    }
    CString Get(const char* file, const char* section, const char* key) const
    {
        auto it = values.find(NamedKey(file, section, key));
        return it == values.end() ? CString() : it->second;
    }

    CString ReadString(const CString& strFile, const WCHAR* pszSection, const WCHAR* pszKey, const WCHAR* pszDefault,
                       int cchBuffer) override
    {
        ++nReads;
        return CMemoryProfileStore::ReadString(strFile, pszSection, pszKey, pszDefault, cchBuffer);
    }

    int nReads = 0;

private:
    static Key NamedKey(const char* file, const char* section, const char* key)
    {
        return MakeKey(CString::FromUtf8(file), CString::FromUtf8(section), CString::FromUtf8(key));
    }
};
