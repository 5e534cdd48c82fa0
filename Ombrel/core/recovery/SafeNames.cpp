/*
 * Makes names taken from the scanned volume fit to write. MakeSafeFileName replaces characters,
 * trims, shortens and steps around device names. ChooseFreeName numbers a name until the caller's
 * test finds it free. ChooseFreePath and JoinInsideFolder keep every candidate a single name
 * inside the chosen folder, and ToPlatformPath gives long paths their "\\?\" form.
 */
#include "SafeNames.h"

#include "AsciiCase.h"
#include <cstdio>

#include "FileListRules.h"

namespace {

bool IsForbiddenChar(WCHAR c)
{
    if (c < 0x20)
        return true;
    switch (c) {
    case '\\': case '/': case ':': case '*': case '?': case '"': case '<': case '>': case '|':
        return true;
    }
    return false;
}

void TrimTrailingDotsAndSpaces(CString& str)
{
    int n = str.GetLength();
    while (n > 0 && (str[n - 1] == '.' || str[n - 1] == ' '))
        --n;
    // "a. ." becomes "a", and a name of only dots and spaces becomes empty.
    str = str.Left(n);
}

bool EqualsAscii(const CString& str, const char* psz)
{
    int i = 0;
    for (; psz[i]; ++i)
        if (i >= str.GetLength() || FoldAsciiCase(str[i]) != FoldAsciiCase(WCHAR(psz[i])))
            return false;
    return i == str.GetLength();
}

// The digits the system takes after COM and LPT: 0 to 9 and the three
// superscripts.
bool IsDevicePortDigit(WCHAR c)
{
    return (c >= '0' && c <= '9') || c == 0x00B9 || c == 0x00B2 || c == 0x00B3;
}

bool IsDeviceName(const CString& strName)
{
    // The system ignores what follows the first dot, and dots and spaces
    // at the end of what stays.
    int iDot = strName.Find('.');
    // "con .txt" gives the base "con ", which is trimmed to "con", so it is a device name.
    CString strBase = iDot < 0 ? strName : strName.Left(iDot);
    TrimTrailingDotsAndSpaces(strBase);
    static const char* const apszFixed[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    for (const char* psz : apszFixed)
        if (EqualsAscii(strBase, psz))
            return true;
    // Three letters and one port digit: "COM1" and "lpt9" match, but "COM10" does not.
    if (strBase.GetLength() == 4 && IsDevicePortDigit(strBase[3]))
        return EqualsAscii(strBase.Left(3), "COM") || EqualsAscii(strBase.Left(3), "LPT");
    return false;
}

// Never ends inside a surrogate pair.
CString CutAt(const CString& str, int n)
{
    if (n <= 0)
        return CString();
    // A cut that would leave a high surrogate as the last character keeps one character fewer, so
    // the pair goes whole or not at all.
    if (n < str.GetLength() && str[n - 1] >= 0xD800 && str[n - 1] <= 0xDBFF)
        --n;
    return str.Left(n);
}

// The extension with its dot, when there is a short one after a base.
int ExtensionStart(const CString& strName)
{
    int iDot = strName.ReverseFind('.');
    // No dot, a leading dot (".profile") or more than 15 characters after the dot all mean no
    // extension. "a.txt" gives 1.
    if (iDot <= 0 || strName.GetLength() - iDot > 16)
        return -1;
    return iDot;
}

CString FitName(const CString& strBase, const CString& strExt)
{
    // The base gives way so that base plus extension is at most SAFE_NAME_MAX. A 300-character
    // base with ".txt" keeps 251 characters.
    CString strCut = CutAt(strBase, SAFE_NAME_MAX - strExt.GetLength());
    return strCut + strExt;
}

} // namespace

CString MakeSafeFileName(const CString& strName)
{
    CString strSafe;
    for (int i = 0; i < strName.GetLength(); ++i)
        strSafe += IsForbiddenChar(strName[i]) ? WCHAR('_') : strName[i];
    TrimTrailingDotsAndSpaces(strSafe);
    if (strSafe.GetLength() > SAFE_NAME_MAX) {
        int iExt = ExtensionStart(strSafe);
        strSafe = iExt < 0 ? CutAt(strSafe, SAFE_NAME_MAX) : FitName(strSafe.Left(iExt), strSafe.Mid(iExt));
        // The cut may leave a dot or space at the end, so the trim runs again.
        TrimTrailingDotsAndSpaces(strSafe);
    }
    if (strSafe.IsEmpty())
        return WidenAscii("unnamed");
    if (IsDeviceName(strSafe)) {
        // "CON.txt" becomes "_CON.txt". The added character can push a full-length name over the
        // limit, hence the second cut.
        strSafe = CString(W("_")) + strSafe;
        if (strSafe.GetLength() > SAFE_NAME_MAX)
            strSafe = CutAt(strSafe, SAFE_NAME_MAX);
    }
    return strSafe;
}

bool JoinInsideFolder(const CString& strFolder, const CString& strName, CString& strPath)
{
    if (strFolder.IsEmpty() || strName.IsEmpty() || strName == W(".") || strName == W(".."))
        return false;
    for (int i = 0; i < strName.GetLength(); ++i)
        if (strName[i] == '\\' || strName[i] == '/' || strName[i] == ':')
            return false;
    // Only a backslash counts as a trailing separator. "D:\out\" gives "D:\out\a", while "D:\out/"
    // gets a backslash added.
    const bool bEndsInSeparator = strFolder[strFolder.GetLength() - 1] == '\\';
    strPath = bEndsInSeparator ? strFolder + strName : strFolder + WCHAR('\\') + strName;
    return true;
}

bool ChooseFreeName(const CString& strSafeName, const std::function<bool(const CString&)>& fTaken, CString& strName)
{
    const int MAX_TRIES = 10000;
    int iExt = ExtensionStart(strSafeName);
    CString strBase = iExt < 0 ? strSafeName : strSafeName.Left(iExt);
    CString strExt = iExt < 0 ? CString() : strSafeName.Mid(iExt);
    for (int n = 1; n <= MAX_TRIES; ++n) {
        // The first try is the name as given. Try n = 2 on "report.txt" gives "report (2).txt",
        // with the base cut if needed so that the suffix and extension fit.
        CString strCandidate = strSafeName;
        if (n > 1) {
            char szSuffix[24];
            std::snprintf(szSuffix, sizeof(szSuffix), " (%d)", n);
            CString strSuffix = WidenAscii(szSuffix);
            strCandidate = FitName(strBase, strSuffix + strExt);
            if (strCandidate.GetLength() < strSuffix.GetLength() + strExt.GetLength())
                return false;
        }
        if (!fTaken(strCandidate)) {
            strName = strCandidate;
            return true;
        }
    }
    return false;
}

bool ChooseFreePath(const CString& strFolder, const CString& strSafeName,
                    const std::function<bool(const CString&)>& fExists, CString& strPath)
{
    // Every later name is this one's base with " (n)" and its extension, so
    // it joins inside the folder whenever this one does.
    CString strFirst;
    if (!JoinInsideFolder(strFolder, strSafeName, strFirst))
        return false;
    CString strName;
    // A candidate that cannot be joined counts as taken, so the search passes over it.
    auto fTaken = [&](const CString& strCandidate) {
        CString strCandidatePath;
        return !JoinInsideFolder(strFolder, strCandidate, strCandidatePath) || fExists(strCandidatePath);
    };
    return ChooseFreeName(strSafeName, fTaken, strName) && JoinInsideFolder(strFolder, strName, strPath);
}

bool ToPlatformPath(const CString& strPath, CString& strOut)
{
    if (strPath.GetLength() < SHORT_PATH_LIMIT) {
        strOut = strPath;
        return true;
    }
    // The prefix check is exact-case; a path already in this form is kept as it is.
    if (strPath.Left(4) == W("\\\\?\\")) {
        strOut = strPath;
        return true;
    }
    bool bDrive = strPath.GetLength() >= 3 && FoldAsciiCase(strPath[0]) >= 'a' && FoldAsciiCase(strPath[0]) <= 'z' &&
                  strPath[1] == ':' && strPath[2] == '\\';
    if (bDrive) {
        strOut = CString(W("\\\\?\\")) + strPath;
        return true;
    }
    // "\\server\share\x" becomes "\\?\UNC\server\share\x". Paths beginning "\\." or "\\?" are left
    // out here and fail.
    if (strPath.Left(2) == W("\\\\") && strPath.GetLength() > 2 && strPath[2] != '.' && strPath[2] != '?') {
        strOut = CString(W("\\\\?\\UNC\\")) + strPath.Mid(2);
        return true;
    }
    return false;
}
