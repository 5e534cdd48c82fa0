/*
 * Decides whether one scan record matches the results-page find. A group index compares the last
 * four characters of the record's path with a fixed table of endings, and the custom entry looks
 * for the typed text in the record's name; both fold only A to Z. FindAccepts puts the empty-file
 * filter in front of FindMatches.
 */
#include "FindRules.h"

#include "AsciiCase.h"

namespace {

// Each group's endings, four characters each ("jpeg" also catches ".jpeg").
const char* const g_apszGroupEndings[FIND_GROUP_COUNT][9] = {
    {".doc", ".xls", ".ppt", ".mdb", ".pst", "docx", "xlsx", "pptx", nullptr},
    {".pdf", nullptr},
    {".jpg", "jpeg", ".bmp", ".gif", ".png", nullptr},
    {".txt", nullptr},
    {".mp3", ".wav", ".ogg", ".wma", nullptr},
    {".avi", ".wmv", nullptr},
    {".mpg", "mpeg", nullptr},
    {".zip", ".rar", nullptr},
    {".reg", nullptr},
    {".exe", ".dll", nullptr},
    {".htm", "html", ".asp", ".jsp", ".php", nullptr},
    {".iso", ".img", ".nrg", ".vcd", nullptr},
};

// Fails as soon as strEnding runs out or a folded character differs; the final check also rejects
// an ending longer than pszWanted, so only equal lengths match.
bool EndingEquals(const CString& strEnding, const char* pszWanted)
{
    int n = 0;
    for (; pszWanted[n]; ++n)
        if (n >= strEnding.GetLength() || FoldAsciiCase(strEnding[n]) != FoldAsciiCase(WCHAR(pszWanted[n])))
            return false;
    return n == strEnding.GetLength();
}

} // namespace

CString FindEnding(const CString& strPath)
{
    return strPath.Right(4);
}

bool ContainsIgnoringAsciiCase(const CString& strText, const CString& strPart)
{
    int nText = strText.GetLength(), nPart = strPart.GetLength();
    // Tries every start where strPart still fits; with an empty strPart the first start already
    // matches, so "" is found even in an empty name.
    for (int i = 0; i + nPart <= nText; ++i) {
        int j = 0;
        while (j < nPart && FoldAsciiCase(strText[i + j]) == FoldAsciiCase(strPart[j]))
            ++j;
        if (j == nPart)
            return true;
    }
    return false;
}

bool FindMatches(int nFileType, const CString& strPattern, const _FileInfoItem& item)
{
    // Tested before the range check, because FIND_TYPE_CUSTOM equals FIND_GROUP_COUNT and would
    // otherwise be rejected.
    if (nFileType == FIND_TYPE_CUSTOM)
        return ContainsIgnoringAsciiCase(item.strName, strPattern);
    if (nFileType < 0 || nFileType >= FIND_GROUP_COUNT)
        return false;
    CString strEnding = FindEnding(item.strPath);
    for (const char* const* pp = g_apszGroupEndings[nFileType]; *pp; ++pp)
        if (EndingEquals(strEnding, *pp))
            return true;
    return false;
}

bool FindAccepts(int nFileType, const CString& strPattern, bool bSkipEmpty, const _FileInfoItem& item)
{
    if (bSkipEmpty && item.ullFileSize == 0)
        return false;
    return FindMatches(nFileType, strPattern, item);
}
