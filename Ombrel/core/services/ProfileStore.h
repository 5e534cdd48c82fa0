// The INI functions through which the language files, the settings file,
// the statistics file and the file-type switches are read and written. The
// Win32 side is the platform's profile functions; tests give a store in
// memory.
#pragma once

#include <string>

#include "CString.h"

class IProfileStore {
public:
    // The value of the key, or the default when the file, the section or
    // the key is missing; cut to cchBuffer - 1 characters as a buffer of
    // that size (terminator included) cuts it.
    virtual CString ReadString(const CString& strFile, const WCHAR* pszSection, const WCHAR* pszKey,
                               const WCHAR* pszDefault, int cchBuffer) = 0;
    // The value read as ProfileTextToInt reads it; the default when the
    // file, the section or the key is missing or the value is empty.
    virtual int ReadInt(const CString& strFile, const WCHAR* pszSection, const WCHAR* pszKey, int nDefault) = 0;
    // Writes the value; a null key deletes the whole section. False when
    // the file cannot be written.
    virtual bool WriteString(const CString& strFile, const WCHAR* pszSection, const WCHAR* pszKey,
                             const WCHAR* pszValue) = 0;

protected:
    ~IProfileStore() = default;
};

// How the platform reads a present, non-empty value as an integer: blanks,
// a sign, then decimal digits ("0x" hexadecimal) up to the first other
// character; no digit reads as 0.
int ProfileTextToInt(const CString& strValue);
// How the platform gives a value written in quotes: a value of two
// characters or more that begins and ends with the same quote (' or ")
// loses both; any other value stays as it is.
CString StripProfileQuotes(const CString& strValue);
// The value of the key in the section of an INI file's bytes (UTF-16LE
// with its mark, UTF-8 with its mark, or single bytes taken as they are),
// read as the profile functions read it: names ignore ASCII case, blanks
// around names and values go, quotes around a value go, the first key of
// that name counts, the value is cut as a buffer of cchBuffer characters
// cuts it; the default when the section or the key is missing.
CString ReadProfileText(const std::string& strBytes, const WCHAR* pszSection, const WCHAR* pszKey,
                        const WCHAR* pszDefault, int cchBuffer);
