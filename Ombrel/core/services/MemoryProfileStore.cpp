/*
 * Keeps every file's values in one map keyed by the folded file, section and key names. Reads,
 * writes and section deletes therefore all ignore ASCII case in the same way.
 */
#include "MemoryProfileStore.h"

namespace {

// Folds only A to Z after converting to UTF-8, so "Key" and "KEY" meet but a non-ASCII letter
// keeps its case.
std::string Folded(const CString& str)
{
    std::string s = str.ToUtf8();
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return s;
}

} // namespace

CMemoryProfileStore::Key CMemoryProfileStore::MakeKey(const CString& strFile, const CString& strSection,
                                                      const CString& strKey)
{
    return Key(Folded(strFile), Folded(strSection), Folded(strKey));
}

CString CMemoryProfileStore::ReadString(const CString& strFile, const WCHAR* pszSection, const WCHAR* pszKey,
                                        const WCHAR* pszDefault, int cchBuffer)
{
    auto it = values.find(MakeKey(strFile, pszSection, pszKey));
    CString strValue = it == values.end() ? CString(pszDefault) : it->second;
    // The default is cut like a stored value; cchBuffer 260 keeps 259 characters, and 0 or less
    // keeps none.
    return strValue.Left(cchBuffer > 0 ? cchBuffer - 1 : 0);
}

int CMemoryProfileStore::ReadInt(const CString& strFile, const WCHAR* pszSection, const WCHAR* pszKey, int nDefault)
{
    auto it = values.find(MakeKey(strFile, pszSection, pszKey));
    if (it == values.end() || it->second.IsEmpty())
        return nDefault;
    return ProfileTextToInt(it->second);
}

bool CMemoryProfileStore::WriteString(const CString& strFile, const WCHAR* pszSection, const WCHAR* pszKey,
                                      const WCHAR* pszValue)
{
    // A null key removes every value whose file and section match, whatever its key; a section
    // that is absent is no error.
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
