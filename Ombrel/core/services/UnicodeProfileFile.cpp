/*
 * Chooses how a profile file is prepared before its first write, and builds the UTF-16LE bytes,
 * mark first, for a file that is created or converted.
 */
#include "UnicodeProfileFile.h"

namespace {

bool StartsWith(const std::string& str, const char* pszMark, size_t cb)
{
    return str.size() >= cb && str.compare(0, cb, pszMark, cb) == 0;
}

} // namespace

ProfileFileStart DecideProfileFileStart(bool bExists, unsigned long long ullSize, const std::string& strHead)
{
    if (!bExists || ullSize == 0)
        return PROFILE_FILE_CREATE;
    // A UTF-16LE, UTF-16BE or UTF-8 mark keeps the file whatever its size.
    if (StartsWith(strHead, "\xFF\xFE", 2) || StartsWith(strHead, "\xFE\xFF", 2) ||
        StartsWith(strHead, "\xEF\xBB\xBF", 3))
        return PROFILE_FILE_KEEP;
    if (ullSize > PROFILE_FILE_CONVERT_MAX_BYTES)
        return PROFILE_FILE_KEEP;
    return PROFILE_FILE_CONVERT;
}

std::string Utf16LeWithMark(const CString& strText)
{
    std::string str("\xFF\xFE", 2);
    str.reserve(2 + 2 * size_t(strText.GetLength()));
    for (int i = 0; i < strText.GetLength(); ++i) {
        // Each code unit is written low byte first: 'é' (0xE9) becomes E9 00.
        unsigned c = unsigned(strText[i]) & 0xFFFF;
        str += char(c & 0xFF);
        str += char(c >> 8);
    }
    return str;
}
