/*
 * Parses the value syntaxes of layout attributes into plain values: colours, hexadecimal words,
 * decimals, font words, `pos` placements and sizes. None of them reports failure; malformed input
 * falls back to zeros, the natural size or an invalid placement.
 */
#include "BkValues.h"

#include <cstdlib>

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

KColor ParseColor(const std::string& s)
{
    int bytes[3] = { 0, 0, 0 };
    for (int i = 0; i < 3; ++i) {
        // Byte i uses characters 2i and 2i+1, and anything after the sixth character is ignored.
        // Example: "FF8000" gives KRgb(0xFF, 0x80, 0x00), stored as 0x000080FF.
        size_t at = (size_t)i * 2;
        if (at + 2 > s.size())
            break;
        int hi = HexDigit(s[at]);
        int lo = HexDigit(s[at + 1]);
        bytes[i] = (hi < 0 || lo < 0) ? 0 : hi * 16 + lo;
    }
    return KRgb(bytes[0], bytes[1], bytes[2]);
}

unsigned ParseHex(const std::string& s)
{
    // Digits are read until the first non-hexadecimal character. "0504" gives 0x504, an empty
    // string gives 0, and more than eight digits keep only the last eight.
    unsigned n = 0;
    for (char c : s) {
        int d = HexDigit(c);
        if (d < 0)
            break;
        n = (n << 4) | (unsigned)d;
    }
    return n;
}

int ParseDecimal(const std::string& s)
{
    return (int)std::strtol(s.c_str(), nullptr, 10);
}

KFontValue FontValueFromWord(unsigned nFontWord, int nBaseHeight)
{
    KFontValue font;
    // Example: word 0x0504 over base 12 gives height 17 (the high byte 5 is added) and weight 700
    // from the bold bit 0x04, with neither underline nor italic.
    font.nHeight = nBaseHeight + (int)((nFontWord >> 8) & 0xFF);
    font.nWeight = (nFontWord & BKFONT_BOLD) ? 700 : 400;
    font.bUnderline = (nFontWord & BKFONT_UNDERLINE) != 0;
    font.bItalic = (nFontWord & BKFONT_ITALIC) != 0;
    return font;
}

int KPosValue::Resolve(int nNear, int nSize) const
{
    // Example with nNear 10 and nSize 100: "5" gives 15, "-5" gives 105, "|5" gives 65 and "|-5"
    // gives 55.
    if (bFromCentre) {
        int nCentre = nNear + nSize / 2;
        return bFromFar ? nCentre - n : nCentre + n;
    }
    return bFromFar ? nNear + nSize - n : nNear + n;
}

KPlacement ParsePos(const std::string& s)
{
    KPlacement place;
    int nCount = 0;
    size_t i = 0;
    while (true) {
        size_t end = s.find(',', i);
        std::string part = s.substr(i, end == std::string::npos ? std::string::npos : end - i);
        // This is checked before a slot is taken, so a fifth value is caught without writing past
        // v[3].
        if (nCount == 4)
            return KPlacement(); // a fifth value: no position
        KPosValue& v = place.v[nCount++];
        size_t k = 0;
        while (k < part.size() && part[k] == ' ')
            ++k;
        // '|' must come before '-'. "|-5" sets both flags, while "-|5" reads n from "|5" and gets
        // 0.
        if (k < part.size() && part[k] == '|') {
            v.bFromCentre = true;
            ++k;
        }
        if (k < part.size() && part[k] == '-') {
            v.bFromFar = true;
            ++k;
        }
        v.n = (int)std::strtol(part.c_str() + k, nullptr, 10);
        if (end == std::string::npos)
            break;
        i = end + 1;
    }
    // One or three values give an invalid placement, and so does the empty string, which counts as
    // one value.
    if (nCount != 2 && nCount != 4)
        return KPlacement();
    place.nCount = nCount;
    return place;
}

KSizeValue ParseSizeValue(const std::string& s)
{
    KSizeValue size;
    if (s == "full") {
        size.eKind = KSizeValue::FULL;
    } else if (!s.empty() && s[0] >= '0' && s[0] <= '9') {
        size.eKind = KSizeValue::FIXED;
        size.n = ParseDecimal(s);
    }
    return size;
}
