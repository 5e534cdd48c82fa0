/*
 * Tests the rules for writing recovered files: MakeSafeFileName turns a name read from the scanned
 * volume into one the platform creates as a plain file, JoinInsideFolder refuses names that would
 * leave the target folder, ChooseFreePath numbers a name until the existence callback reports it
 * free, and ToPlatformPath adds the extended prefix to long absolute paths. Each test drives one
 * function through a table or a fixed sequence and compares the results as UTF-8 text.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "ResultsTestSupport.h"
#include "SafeNames.h"

namespace {

// Separators, reserved characters and control codes become underscores, trailing dots and spaces
// are dropped, a name left empty or only dots becomes "unnamed", and a device name gets a leading
// underscore. For example, "PRN " loses its space and then takes the prefix, while "AUX .txt"
// keeps its inner space.
TEST(SafeNames, NamesFromTheVolumeBecomeHarmless)
{
    const struct {
        const char* pszName;
        const char* pszSafe;
    } aCases[] = {
        {"IMG_0001.JPG", "IMG_0001.JPG"},
        {"..\\..\\x", ".._.._x"},
        {"a/b:c*d?e\"f<g>h|i", "a_b_c_d_e_f_g_h_i"},
        {"tab\there\x01", "tab_here_"},
        {"name. . .", "name"},
        {"trailing ", "trailing"},
        {"", "unnamed"},
        {".", "unnamed"},
        {"..", "unnamed"},
        {"...", "unnamed"},
        {"CON", "_CON"},
        {"con.txt", "_con.txt"},
        {"Nul.tar.gz", "_Nul.tar.gz"},
        {"PRN ", "_PRN"},
        {"AUX .txt", "_AUX .txt"},
        {"COM1", "_COM1"},
        {"lpt9.log", "_lpt9.log"},
        {"LPT10", "LPT10"},
        {"CONSOLE.txt", "CONSOLE.txt"},
        {"COMX", "COMX"},
        {"COM\xC2\xB4", "COM\xC2\xB4"}, // an accent next to the superscripts is no digit
        {"épreuve.txt", "épreuve.txt"},
    };
    for (const auto& c : aCases)
        EXPECT_EQ(c.pszSafe, Utf8(MakeSafeFileName(Wide(c.pszName)))) << c.pszName;
}

// The loops cover 16 bases, 8 suffixes and both cases, which makes 256 names. Each name expects
// "_" plus the base as written plus the suffix's safe form.
TEST(SafeNames, EveryDeviceNameInEveryDisguiseGetsAPrefix)
{
    // The system opens the device for each of these bases, whatever follows.
    const char* const apszBases[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$", "COM0", "COM9", "LPT0", "LPT5",
                                     "COM\xC2\xB9", "COM\xC2\xB2", "COM\xC2\xB3", "LPT\xC2\xB9", "LPT\xC2\xB2",
                                     "LPT\xC2\xB3"};
    const struct {
        const char* pszSuffix;
        // A suffix made only of dots and spaces vanishes entirely, so "CON . ." becomes "_CON". A
        // suffix with text after its dots keeps that text.
        const char* pszSafeSuffix; // the suffix as it stays after the base
    } aDisguises[] = {
        {"", ""}, {".txt", ".txt"}, {".tar.gz", ".tar.gz"}, {"...", ""}, {"  ", ""}, {" . .", ""},
        {" .log", " .log"}, {"..txt", "..txt"},
    };
    for (const char* pszBase : apszBases)
        for (const auto& d : aDisguises)
            for (bool bLower : {false, true}) {
                std::string strBase = pszBase;
                if (bLower)
                    for (char& c : strBase)
                        c = char(std::tolower((unsigned char)c));
                std::string strName = strBase + d.pszSuffix;
                EXPECT_EQ("_" + strBase + d.pszSafeSuffix, Utf8(MakeSafeFileName(Wide(strName.c_str()))))
                    << strName;
            }
}

// 300 letters plus ".jpg" make 304 units, which are cut to SAFE_NAME_MAX with the extension still
// at the end. A name without an extension is cut to exactly the limit.
TEST(SafeNames, LongNamesAreCutTo255KeepingTheExtension)
{
    std::string strLong(300, 'a');
    CString strSafe = MakeSafeFileName(Wide((strLong + ".jpg").c_str()));
    EXPECT_EQ(SAFE_NAME_MAX, strSafe.GetLength());
    EXPECT_EQ(".jpg", Utf8(strSafe.Right(4)));
    EXPECT_EQ(SAFE_NAME_MAX, MakeSafeFileName(Wide(strLong.c_str())).GetLength());
    // A surrogate pair is never cut in two.
    std::string strPairs;
    // 200 emoji give 400 UTF-16 units. The cut must end just after a low surrogate (0xDC00 to
    // 0xDFFF), so the result may be one unit short of the limit.
    for (int i = 0; i < 200; ++i)
        strPairs += "\xF0\x9F\x98\x80"; // two code units each
    CString strCut = MakeSafeFileName(Wide(strPairs.c_str()));
    EXPECT_LE(strCut.GetLength(), SAFE_NAME_MAX);
    WCHAR cLast = strCut[strCut.GetLength() - 1];
    EXPECT_TRUE(cLast >= 0xDC00 && cLast <= 0xDFFF);
}

// A root folder such as "C:\\" takes no second backslash. Dot names, an empty name, names with
// either separator, a drive prefix and an empty folder are all refused.
TEST(SafeNames, JoinedPathStaysInTheFolder)
{
    CString strPath;
    ASSERT_TRUE(JoinInsideFolder(Wide("C:\\out"), Wide("a.txt"), strPath));
    EXPECT_EQ("C:\\out\\a.txt", Utf8(strPath));
    ASSERT_TRUE(JoinInsideFolder(Wide("C:\\"), Wide("a.txt"), strPath));
    EXPECT_EQ("C:\\a.txt", Utf8(strPath));
    for (const char* psz : {"..", ".", "", "..\\x", "a/b", "D:x"})
        EXPECT_FALSE(JoinInsideFolder(Wide("C:\\out"), Wide(psz), strPath)) << psz;
    EXPECT_FALSE(JoinInsideFolder(CString(), Wide("a"), strPath));
}

// Numbering starts at " (2)" and goes up past taken numbers. Because "a.txt" and "a (2).txt"
// exist, the result is "a (3).txt". The number goes before the extension, or at the end when there
// is none.
TEST(SafeNames, ExistingFilesAreNeverChosen)
{
    std::set<std::string> setExisting = {"C:\\out\\a.txt", "C:\\out\\a (2).txt", "C:\\out\\README"};
    auto fExists = [&](const CString& str) { return setExisting.count(Utf8(str)) != 0; };
    CString strPath;
    ASSERT_TRUE(ChooseFreePath(Wide("C:\\out"), Wide("new.txt"), fExists, strPath));
    EXPECT_EQ("C:\\out\\new.txt", Utf8(strPath));
    ASSERT_TRUE(ChooseFreePath(Wide("C:\\out"), Wide("a.txt"), fExists, strPath));
    EXPECT_EQ("C:\\out\\a (3).txt", Utf8(strPath));
    ASSERT_TRUE(ChooseFreePath(Wide("C:\\out"), Wide("README"), fExists, strPath));
    EXPECT_EQ("C:\\out\\README (2)", Utf8(strPath));
    // A full name keeps its length limit with the number.
    std::string strLong(251, 'b');
    setExisting.insert("C:\\out\\" + strLong + ".txt");
    ASSERT_TRUE(ChooseFreePath(Wide("C:\\out"), Wide((strLong + ".txt").c_str()), fExists, strPath));
    EXPECT_EQ("C:\\out\\" + std::string(247, 'b') + " (2).txt", Utf8(strPath));
    // Nothing free: no path.
    EXPECT_FALSE(ChooseFreePath(Wide("C:\\out"), Wide("x"), [](const CString&) { return true; }, strPath));
}

// A short path comes back as given. A long drive path takes the "\\\\?\\" prefix, and a long share
// path takes "\\\\?\\UNC\\" in place of its two leading backslashes. A long relative path has no
// extended form and fails.
TEST(SafeNames, LongTargetPathsTakeTheExtendedFormOrFail)
{
    CString strOut;
    ASSERT_TRUE(ToPlatformPath(Wide("C:\\out\\a.txt"), strOut));
    EXPECT_EQ("C:\\out\\a.txt", Utf8(strOut));
    std::string strDeep = "C:\\" + std::string(300, 'd') + "\\a.txt";
    ASSERT_TRUE(ToPlatformPath(Wide(strDeep.c_str()), strOut));
    EXPECT_EQ("\\\\?\\" + strDeep, Utf8(strOut));
    std::string strShare = "\\\\server\\share\\" + std::string(300, 'd');
    ASSERT_TRUE(ToPlatformPath(Wide(strShare.c_str()), strOut));
    EXPECT_EQ("\\\\?\\UNC\\server\\share\\" + std::string(300, 'd'), Utf8(strOut));
    EXPECT_FALSE(ToPlatformPath(Wide(("rel\\" + std::string(300, 'd')).c_str()), strOut));
}

} // namespace
