// One INI file seen through the few profile operations the program uses,
// so that the rules that read settings run natively against a store in
// memory and on Windows against the platform's profile functions.
#pragma once

#include "CString.h"

class IIniStore {
public:
    virtual ~IIniStore() {}
    // The value as an integer; nDefault when the file, section or key is
    // missing or the value is empty.
    virtual int GetInt(const WCHAR* pszSection, const WCHAR* pszKey, int nDefault) = 0;
    virtual bool WriteString(const WCHAR* pszSection, const WCHAR* pszKey, const WCHAR* pszValue) = 0;
};

// How the platform reads a present, non-empty value as an integer: blanks,
// a sign, then decimal digits ("0x" hexadecimal) up to the first other
// character; no digit reads as 0.
int ProfileTextToInt(const CString& strValue);
