// The INI functions through which the language files, the settings file and
// the statistics file are read and written. The Win32 side is the
// platform's profile functions; tests give a store in memory.
#pragma once

#include "CString.h"

class IProfileStore {
public:
    // The value of the key, or the default when the file, the section or
    // the key is missing; cut to cchBuffer - 1 characters as a buffer of
    // that size (terminator included) cuts it.
    virtual CString ReadString(const CString& strFile, const WCHAR* pszSection, const WCHAR* pszKey,
                               const WCHAR* pszDefault, int cchBuffer) = 0;
    // The value read as a decimal number, the default when missing.
    virtual int ReadInt(const CString& strFile, const WCHAR* pszSection, const WCHAR* pszKey, int nDefault) = 0;
    // Writes the value; a null key deletes the whole section.
    virtual void WriteString(const CString& strFile, const WCHAR* pszSection, const WCHAR* pszKey,
                             const WCHAR* pszValue) = 0;

protected:
    ~IProfileStore() = default;
};
