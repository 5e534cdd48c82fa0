/*
 * Reads INI text from raw bytes as the platform's profile functions would. DecodeText turns the
 * bytes into code units, and ReadProfileText scans them line by line for the section and key. The
 * value then passes through StripProfileQuotes before it is cut. ProfileTextToInt gives the
 * platform's integer reading of a value.
 */
#include "ProfileStore.h"

#include <vector>

#include "AsciiCase.h"

namespace {

std::vector<WCHAR> DecodeText(const std::string& b)
{
    std::vector<WCHAR> vec;
    size_t n = b.size();
    if (n >= 2 && (unsigned char)b[0] == 0xFF && (unsigned char)b[1] == 0xFE) {
        // Only complete pairs are read, low byte first; an odd last byte is dropped.
        for (size_t i = 2; i + 1 < n; i += 2)
            vec.push_back(WCHAR((unsigned char)b[i] | ((unsigned char)b[i + 1] << 8)));
        return vec;
    }
    if (n >= 3 && (unsigned char)b[0] == 0xEF && (unsigned char)b[1] == 0xBB && (unsigned char)b[2] == 0xBF) {
        CString str = CString::FromUtf8(b.substr(3).c_str());
        return std::vector<WCHAR>(str.GetString(), str.GetString() + str.GetLength());
    }
    // Names and the values looked for are plain ASCII; other bytes only
    // need to stay other bytes.
    for (size_t i = 0; i < n; ++i)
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

int ProfileTextToInt(const CString& strValue)
{
    int i = 0, n = strValue.GetLength();
    while (i < n && (strValue[i] == ' ' || strValue[i] == '\t'))
        ++i;
    bool bNegative = false;
    if (i < n && (strValue[i] == '-' || strValue[i] == '+'))
        bNegative = strValue[i++] == '-';
    unsigned nBase = 10;
    // The hexadecimal prefix counts only right after the blanks and the sign. For example, "
    // -0x1F" reads 0x1F as 31 and negates it to -31; "12ab" stops at 'a' and gives 12.
    if (i + 1 < n && strValue[i] == '0' && (strValue[i + 1] == 'x' || strValue[i + 1] == 'X')) {
        nBase = 16;
        i += 2;
    }
    unsigned nValue = 0;
    for (; i < n; ++i) {
        WCHAR c = strValue[i];
        unsigned nDigit;
        if (c >= '0' && c <= '9')
            nDigit = unsigned(c - '0');
        else if (nBase == 16 && c >= 'a' && c <= 'f')
            nDigit = unsigned(c - 'a' + 10);
        else if (nBase == 16 && c >= 'A' && c <= 'F')
            nDigit = unsigned(c - 'A' + 10);
        else
            break;
        if (nDigit >= nBase)
            break;
        nValue = nValue * nBase + nDigit; // wraps as the platform's does
    }
    // Negation happens on the unsigned value before the cast, so digits that overflow wrap instead
    // of saturating.
    return int(bNegative ? 0u - nValue : nValue);
}

CString StripProfileQuotes(const CString& strValue)
{
    int n = strValue.GetLength();
    // For example, 'abc' gives abc, while a lone quote, or 'abc" with unlike ends, stays as it is.
    if (n >= 2 && (strValue[0] == '"' || strValue[0] == '\'') && strValue[n - 1] == strValue[0])
        return strValue.Mid(1, n - 2);
    return strValue;
}

CString ReadProfileText(const std::string& strBytes, const WCHAR* pszSection, const WCHAR* pszKey,
                        const WCHAR* pszDefault, int cchBuffer)
{
    std::vector<WCHAR> vec = DecodeText(strBytes);
    bool bInSection = false;
    size_t i = 0;
    while (i < vec.size()) {
        size_t j = i;
        // A line ends at either CR or LF, so a CRLF pair leaves an empty line, which is skipped
        // below.
        while (j < vec.size() && vec[j] != '\n' && vec[j] != '\r')
            ++j;
        CString strLine = Trimmed(vec.data() + i, j - i);
        i = j + 1;
        if (strLine.IsEmpty() || strLine[0] == ';')
            continue;
        if (strLine[0] == '[') {
            int iEnd = strLine.Find(']');
            // Every header line ends the previous section; a header without a closing bracket
            // selects none, and text after the bracket is ignored.
            bInSection = iEnd > 0 && SameName(Trimmed(strLine.GetString() + 1, size_t(iEnd - 1)), pszSection);
            continue;
        }
        int iEq = strLine.Find('=');
        // The key is what precedes the first equals sign, so a value may hold more of them; lines
        // without one are skipped.
        if (!bInSection || iEq < 0 || !SameName(Trimmed(strLine.GetString(), size_t(iEq)), pszKey))
            continue;
        CString strValue = Trimmed(strLine.GetString() + iEq + 1, size_t(strLine.GetLength() - iEq - 1));
        return StripProfileQuotes(strValue).Left(cchBuffer > 0 ? cchBuffer - 1 : 0);
    }
    // The default comes back whole, without the cut applied to found values.
    return CString(pszDefault);
}
