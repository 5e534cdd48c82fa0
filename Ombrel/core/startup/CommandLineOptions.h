// The program's command-line options: names after "-" or "/", each with an
// optional ":" and value; names compare without regard to letter case.
#pragma once

#include <vector>

#include "CString.h"

class CCommandLineOptions {
public:
    // Scans the line; FALSE only for a null line (an empty one is no options).
    BOOL ParseCommandLine(const WCHAR* pszLine);
    BOOL HasOption(const WCHAR* pszName) const;
    // A null value stores the empty string; a name set again keeps its first spelling.
    void SetOption(const WCHAR* pszName, const WCHAR* pszValue);
    // The value, or the empty string when the option is absent.
    CString GetOption(const WCHAR* pszName) const;
    // " -name" for a value of "1", else " -name:value"; a value holding a
    // space is quoted so that it reaches the elevated process whole.
    void BuildCommandLine(CString& strOut) const;

    CString strRawLine;

private:
    struct COption {
        CString strName;
        CString strValue;
    };
    const COption* Find(const WCHAR* pszName) const;

    std::vector<COption> mapOptions; // in the order the names first appeared
};
