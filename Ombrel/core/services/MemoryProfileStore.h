// INI files kept in memory, read as the platform's profile functions read
// them: files, sections and keys ignore ASCII case, a read is cut as the
// platform's buffer cuts it and integers are read as the platform reads
// them. What the program may not write to its folder is kept here.
#pragma once

#include <map>
#include <string>
#include <tuple>

#include "ProfileStore.h"

class CMemoryProfileStore : public IProfileStore {
public:
    typedef std::tuple<std::string, std::string, std::string> Key;

    CString ReadString(const CString& strFile, const WCHAR* pszSection, const WCHAR* pszKey, const WCHAR* pszDefault,
                       int cchBuffer) override;
    int ReadInt(const CString& strFile, const WCHAR* pszSection, const WCHAR* pszKey, int nDefault) override;
    bool WriteString(const CString& strFile, const WCHAR* pszSection, const WCHAR* pszKey,
                     const WCHAR* pszValue) override;

    static Key MakeKey(const CString& strFile, const CString& strSection, const CString& strKey);

    std::map<Key, CString> values;
};
