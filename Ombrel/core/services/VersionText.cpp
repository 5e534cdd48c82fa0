#include "VersionText.h"

#include <cstdio>
#include <vector>

#include "AsciiCase.h"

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
    for (int i = 0; i <= strText.GetLength(); ++i) {
        WCHAR c = i < strText.GetLength() ? strText[i] : WCHAR(0);
        if (c >= '0' && c <= '9') {
            if (++nDigits > 5)
                return false;
            nValue = nValue * 10 + unsigned(c - '0');
            continue;
        }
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

namespace {

std::vector<WCHAR> DecodeText(const std::string& b)
{
    std::vector<WCHAR> vec;
    size_t n = b.size();
    if (n >= 2 && (unsigned char)b[0] == 0xFF && (unsigned char)b[1] == 0xFE) {
        for (size_t i = 2; i + 1 < n; i += 2)
            vec.push_back(WCHAR((unsigned char)b[i] | ((unsigned char)b[i + 1] << 8)));
        return vec;
    }
    size_t i = (n >= 3 && (unsigned char)b[0] == 0xEF && (unsigned char)b[1] == 0xBB && (unsigned char)b[2] == 0xBF) ? 3 : 0;
    // A version is plain ASCII; other bytes only need to stay other bytes.
    for (; i < n; ++i)
        vec.push_back(WCHAR((unsigned char)b[i]));
    return vec;
}

bool IsBlank(WCHAR c) { return c == ' ' || c == '\t'; }

CString Trimmed(const WCHAR* p, size_t n)
{
    size_t a = 0;
    while (a < n && IsBlank(p[a]))
        ++a;
    while (n > a && IsBlank(p[n - 1]))
        --n;
    return CString(p + a, int(n - a));
}

bool SameName(const CString& a, const WCHAR* b)
{
    return EqualIgnoringAsciiCase(a.GetString(), b);
}

} // namespace

CString ReadVersionFromFileText(const std::string& strBytes)
{
    std::vector<WCHAR> vec = DecodeText(strBytes);
    bool bInSection = false;
    size_t i = 0;
    while (i < vec.size()) {
        size_t j = i;
        while (j < vec.size() && vec[j] != '\n' && vec[j] != '\r')
            ++j;
        CString strLine = Trimmed(vec.data() + i, j - i);
        i = j + 1;
        if (strLine.IsEmpty() || strLine[0] == ';')
            continue;
        if (strLine[0] == '[') {
            int iEnd = strLine.Find(']');
            bInSection = iEnd > 0 && SameName(Trimmed(strLine.GetString() + 1, size_t(iEnd - 1)), W("VERSION"));
            continue;
        }
        int iEq = strLine.Find('=');
        if (!bInSection || iEq < 0 || !SameName(Trimmed(strLine.GetString(), size_t(iEq)), W("Version")))
            continue;
        CString strValue = Trimmed(strLine.GetString() + iEq + 1, size_t(strLine.GetLength() - iEq - 1));
        return strValue.Left(VERSION_VALUE_BUFFER - 1);
    }
    return CString(W("def"));
}

bool ShouldOfferUpdate(const HttpResponse& response, const CString& strOwnVersion)
{
    if (!response.bAnswered || response.nStatus != 200 || response.bCut)
        return false;
    return IsNewerVersion(ReadVersionFromFileText(response.strBody), strOwnVersion);
}
