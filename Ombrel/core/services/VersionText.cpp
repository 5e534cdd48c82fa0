/*
 * Turns version numbers into text and back, and decides whether a host's version file names a
 * newer version than the program's own. ParseVersion is the one gate: IsNewerVersion compares only
 * texts it accepts, and ShouldOfferUpdate feeds it the value read from a whole 200 answer.
 */
#include "VersionText.h"

#include <cstdio>

#include "ProfileStore.h"

CString FormatFileVersion(DWORD dwFileVersionMS, DWORD dwFileVersionLS)
{
    char sz[48];
    std::snprintf(sz, sizeof(sz), "%i.%i.%i.%i", int(dwFileVersionMS >> 16), int(dwFileVersionMS & 0xFFFF),
                  int(dwFileVersionLS >> 16), int(dwFileVersionLS & 0xFFFF));
    return CString::FromUtf8(sz);
}

bool ParseVersion(const CString& strText, unsigned anParts[4])
{
    int iPart = 0, nDigits = 0;
    unsigned nValue = 0;
    // The loop runs one step past the end and treats the end as a zero, so the last part is stored
    // by the same code as the parts that end at a ".".
    for (int i = 0; i <= strText.GetLength(); ++i) {
        WCHAR c = i < strText.GetLength() ? strText[i] : WCHAR(0);
        if (c >= '0' && c <= '9') {
            // Six digits cannot be at most 65535; stopping here also keeps nValue from overflowing
            // on a long run of digits.
            if (++nDigits > 5)
                return false;
            nValue = nValue * 10 + unsigned(c - '0');
            continue;
        }
        // "1..2" fails on the empty part, and "1.2.3.4.5" fails at its fifth part with iPart 4.
        if ((c != '.' && c != 0) || nDigits == 0 || nValue > 65535 || iPart > 3)
            return false;
        anParts[iPart++] = nValue;
        nValue = 0;
        nDigits = 0;
        if (c == 0)
            break;
    }
    return iPart == 4;
}

bool IsNewerVersion(const CString& strOffered, const CString& strOwn)
{
    unsigned anOffered[4], anOwn[4];
    if (!ParseVersion(strOffered, anOffered) || !ParseVersion(strOwn, anOwn))
        return false;
    for (int i = 0; i < 4; ++i)
        if (anOffered[i] != anOwn[i])
            return anOffered[i] > anOwn[i];
    return false;
}

CString ReadVersionFromFileText(const std::string& strBytes)
{
    return ReadProfileText(strBytes, W("VERSION"), W("Version"), W("def"), VERSION_VALUE_BUFFER);
}

bool ShouldOfferUpdate(const HttpResponse& response, const CString& strOwnVersion)
{
    if (!response.bAnswered || response.nStatus != 200 || response.bCut)
        return false;
    return IsNewerVersion(ReadVersionFromFileText(response.strBody), strOwnVersion);
}
