#include "ProfileStore.h"

int ProfileTextToInt(const CString& strValue)
{
    int i = 0, n = strValue.GetLength();
    while (i < n && (strValue[i] == ' ' || strValue[i] == '\t'))
        ++i;
    bool bNegative = false;
    if (i < n && (strValue[i] == '-' || strValue[i] == '+'))
        bNegative = strValue[i++] == '-';
    unsigned nBase = 10;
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
    return int(bNegative ? 0u - nValue : nValue);
}
