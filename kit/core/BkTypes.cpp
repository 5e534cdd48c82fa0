/*
 * Converts between the UTF-8 of layout texts and the UTF-16 KString the windows show, and widens
 * ASCII literals byte by byte. Malformed input never stops a conversion: each bad unit becomes
 * U+FFFD and the scan goes on.
 */
#include "BkTypes.h"

KString Utf8ToWide(const std::string& s)
{
    KString out;
    // Each byte yields at most one UTF-16 unit (a four-byte sequence yields two), so the byte
    // count is enough room.
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = (unsigned char)s[i];
        uint32_t cp = 0xFFFD;
        size_t n = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            n = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 4;
            cp = c & 0x07;
        } else {
            // A continuation byte or an invalid lead byte cannot start a sequence.
            n = 0;
        }
        // A bad or cut-off sequence costs one U+FFFD and one byte only, so the next byte is
        // examined afresh as a possible lead byte.
        if (n == 0 || i + n > s.size()) {
            out.push_back((WCHAR)0xFFFD);
            ++i;
            continue;
        }
        bool bOk = true;
        for (size_t k = 1; k < n; ++k) {
            unsigned char cc = (unsigned char)s[i + k];
            if ((cc & 0xC0) != 0x80) {
                bOk = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!bOk) {
            out.push_back((WCHAR)0xFFFD);
            ++i;
            continue;
        }
        i += n;
        // Example: the four bytes F0 9F 98 80 decode to 0x1F600. Less 0x10000 that leaves 0xF600,
        // whose upper ten bits 0x3D give 0xD83D and whose lower ten bits 0x200 give 0xDE00.
        if (cp >= 0x10000 && cp <= 0x10FFFF) {
            cp -= 0x10000;
            out.push_back((WCHAR)(0xD800 + (cp >> 10)));
            out.push_back((WCHAR)(0xDC00 + (cp & 0x3FF)));
        } else if (cp < 0x10000) {
            out.push_back((WCHAR)cp);
        } else {
            // No surrogate pair exists beyond 0x10FFFF.
            out.push_back((WCHAR)0xFFFD);
        }
    }
    return out;
}

std::string WideToUtf8(const KString& s)
{
    std::string out;
    // The reserve is only a minimum, since non-ASCII units take two to four bytes.
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        uint32_t cp = (uint16_t)s[i];
        // Only a high surrogate directly followed by a low one is combined; either half alone
        // becomes U+FFFD, written as three bytes.
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < s.size() && (uint16_t)s[i + 1] >= 0xDC00 && (uint16_t)s[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + ((uint16_t)s[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp < 0xE000) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out.push_back((char)cp);
        } else if (cp < 0x800) {
            out.push_back((char)(0xC0 | (cp >> 6)));
            out.push_back((char)(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back((char)(0xE0 | (cp >> 12)));
            out.push_back((char)(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back((char)(0x80 | (cp & 0x3F)));
        } else {
            out.push_back((char)(0xF0 | (cp >> 18)));
            out.push_back((char)(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back((char)(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back((char)(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

KString AsciiToWide(const char* psz)
{
    KString out;
    // Every byte is widened unchanged, so a byte above 0x7F becomes the code unit of the same
    // value rather than being decoded. A null pointer gives an empty string.
    for (; psz && *psz; ++psz)
        out.push_back((WCHAR)(unsigned char)*psz);
    return out;
}
