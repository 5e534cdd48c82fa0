/*
 * Works out whether a path reaches the scanned volume. The local helpers match text with ASCII
 * case folding only and pull a drive letter out of the platform's path forms, including shares of
 * this machine named by a loopback name or one of its own names. IsTargetOnScannedVolume tries the
 * volume serials first, then the volume names, then those letters.
 */
#include "RecoveryTarget.h"

#include "AsciiCase.h"

namespace {

bool StartsWithIgnoringCase(const CString& str, const WCHAR* pszPrefix)
{
    int i = 0;
    // An empty prefix always matches, and the text may be longer than the prefix.
    for (; pszPrefix[i]; ++i)
        if (i >= str.GetLength() || FoldAsciiCase(str[i]) != FoldAsciiCase(pszPrefix[i]))
            return false;
    return true;
}

bool SameIgnoringCase(const CString& a, const CString& b)
{
    return a.GetLength() == b.GetLength() && StartsWithIgnoringCase(a, b.GetString());
}

bool IsDriveLetter(WCHAR c)
{
    c = FoldAsciiCase(c);
    return c >= 'a' && c <= 'z';
}

WCHAR UpperLetter(WCHAR c)
{
    // Meaningful only for a letter: 'e' or 'E' gives 'E'.
    return WCHAR(FoldAsciiCase(c) - 'a' + 'A');
}

// "127.x.y.z" with numbers of at most three digits.
bool IsLoopbackAddress(const CString& strHost)
{
    if (!StartsWithIgnoringCase(strHost, W("127.")))
        return false;
    int nDots = 0, nDigits = 0;
    for (int i = 0; i < strHost.GetLength(); ++i) {
        WCHAR c = strHost[i];
        if (c == '.') {
            if (nDigits == 0)
                return false;
            ++nDots;
            nDigits = 0;
        } else if (c >= '0' && c <= '9') {
            if (++nDigits > 3)
                return false;
        } else {
            return false;
        }
    }
    return nDots == 3 && nDigits > 0;
}

bool IsThisMachine(const CString& strHost, const std::vector<CString>& vecLocalHosts)
{
    if (strHost.IsEmpty())
        return false;
    static const WCHAR* const apszLoopback[] = {W("localhost"), W("::1"), W("[::1]"), W("0--1.ipv6-literal.net")};
    for (const WCHAR* psz : apszLoopback)
        if (SameIgnoringCase(strHost, CString(psz)))
            return true;
    if (IsLoopbackAddress(strHost))
        return true;
    for (const CString& strName : vecLocalHosts)
        if (!strName.IsEmpty() && SameIgnoringCase(strHost, strName))
            return true;
    return false;
}

// The letter of "X:" at the start, followed by nothing or a separator.
WCHAR LetterAtStart(const CString& str)
{
    // "E:" and "E:\x" give 'E', while "E:x" gives 0.
    if (str.GetLength() >= 2 && IsDriveLetter(str[0]) && str[1] == ':' &&
        (str.GetLength() == 2 || str[2] == '\\' || str[2] == '/'))
        return UpperLetter(str[0]);
    return 0;
}

// "host\X$" followed by nothing or a separator, host being this machine.
WCHAR LetterOfShare(const CString& strRest, const std::vector<CString>& vecLocalHosts)
{
    // strRest looks like "host\E$\x". An iSep of 0 means an empty host and -1 means no share part.
    // "srv\E$x" fails on the character after the dollar sign.
    int iSep = strRest.Find('\\');
    if (iSep <= 0)
        return 0;
    CString strShare = strRest.Mid(iSep + 1);
    if (strShare.GetLength() < 2 || !IsDriveLetter(strShare[0]) || strShare[1] != '$' ||
        (strShare.GetLength() > 2 && strShare[2] != '\\'))
        return 0;
    return IsThisMachine(strRest.Left(iSep), vecLocalHosts) ? UpperLetter(strShare[0]) : 0;
}

} // namespace

WCHAR DriveLetterOfPath(const CString& strPath, const std::vector<CString>& vecLocalHosts)
{
    // "\\?\UNC\" is checked before "\\?\", and both before plain "\\", because each later prefix
    // also starts the earlier forms. Mid(8) drops the eight characters of the UNC prefix.
    if (StartsWithIgnoringCase(strPath, W("\\\\?\\UNC\\")))
        return LetterOfShare(strPath.Mid(8), vecLocalHosts);
    if (StartsWithIgnoringCase(strPath, W("\\\\?\\")) || StartsWithIgnoringCase(strPath, W("\\\\.\\")))
        return LetterAtStart(strPath.Mid(4));
    if (StartsWithIgnoringCase(strPath, W("\\\\")))
        return LetterOfShare(strPath.Mid(2), vecLocalHosts);
    return LetterAtStart(strPath);
}

bool IsTargetOnScannedVolume(const TargetVolumeFacts& facts)
{
    // The volumes themselves answered. Different serials: the names that
    // lead through the scanned drive (its letter, its volume path where the
    // platform does not see a mount point) lead elsewhere.
    if (facts.ulFolderSerial != 0 && facts.ulScannedSerial != 0)
        return facts.ulFolderSerial == facts.ulScannedSerial;
    const CString& strVolume = facts.strScannedVolume;
    // Volume names are compared only when the scanned root's name is known. An empty folder volume
    // name then fails the length check and does not match.
    if (!strVolume.IsEmpty()) {
        if (SameIgnoringCase(facts.strFolderVolume, strVolume))
            return true;
        // A final path on the scanned volume begins with that volume's name, so a folder reached
        // through another name of the volume still counts.
        if (StartsWithIgnoringCase(facts.strFinalGuidPath, strVolume.GetString()))
            return true;
    }
    WCHAR cScanned = DriveLetterOfPath(facts.strScannedRoot, facts.vecLocalHosts);
    // With no letter for the scanned root there is nothing left to compare, so the answer is
    // false.
    if (!cScanned)
        return false;
    return DriveLetterOfPath(facts.strFolder, facts.vecLocalHosts) == cScanned ||
           DriveLetterOfPath(facts.strFinalPath, facts.vecLocalHosts) == cScanned;
}
