// The installed languages found from a folder listing and their files.
#include <gtest/gtest.h>

#include "LanguageCatalogue.h"
#include "ServicesFakes.h"

namespace {

// The language folder under the "C:\\Prog" program folder the tests pass in. Expected paths are
// built from it, so they must match what the catalogue derives itself.
const char* const DIR = "C:\\Prog\\language\\";

// The fake store is keyed by this exact path, so a catalogue that built any other ini path would
// read no values at all.
std::string IniOf(const char* folder) { return std::string(DIR) + folder + "\\language.ini"; }

// Writes into section "Ombrel". Translator and icon are stored only when given, so passing null
// leaves them missing and exercises the catalogue's fallbacks.
void AddLanguage(CFakeProfileStore& store, const char* folder, const CString& name, const char* translator = nullptr,
                 const char* icon = nullptr)
{
    std::string file = IniOf(folder);
    store.Set(file.c_str(), "Ombrel", "LanguageText", name);
    if (translator)
        store.Set(file.c_str(), "Ombrel", "Translator", T(translator));
    if (icon)
        store.Set(file.c_str(), "Ombrel", "LanguageIcon", T(icon));
}

// Turns the CString results into std::string so EXPECT_EQ can compare whole vectors and print them
// readably.
std::vector<std::string> Texts(const std::vector<CString>& vec)
{
    std::vector<std::string> out;
    for (const CString& s : vec)
        out.push_back(U(s));
    return out;
}

typedef std::vector<std::string> Strings;

TEST(LanguageCatalogue, SearchesTheLanguageFolderAndSkipsDotEntries)
{
    CFakeLister lister;
    lister.entries = {".", "..", "en", "de"};
    CFakeProfileStore store;
    AddLanguage(store, "en", T("English"), "Ombrel", "flag.bmp");
    AddLanguage(store, "de", T("Deutsch"), "Anna", "flag.bmp");
    CLanguageCatalogue cat;
    // Two real folders are found, yet the result is 1: the return tells whether the search ran,
    // not how many folders it found.
    EXPECT_EQ(1, cat.EnumLanguageFolders(lister, T("C:\\Prog")));
    EXPECT_EQ("C:\\Prog\\language\\*", lister.pattern);
    // Also 1 on success, not a count of languages.
    EXPECT_EQ(1, cat.LoadLanguageInfos(store));
    EXPECT_EQ((Strings{"English", "Deutsch"}), Texts(cat.GetLanguageNames()));
    EXPECT_EQ((Strings{"Ombrel", "Anna"}), Texts(cat.GetTranslators()));
    // Each icon name is joined to its own language folder: "flag.bmp" under "en" becomes DIR +
    // "en\\flag.bmp".
    EXPECT_EQ((Strings{std::string(DIR) + "en\\flag.bmp", std::string(DIR) + "de\\flag.bmp"}),
              Texts(cat.GetLanguageIcons()));
    EXPECT_EQ(IniOf("de"), U(cat.GetLanguageIniPath(T("Deutsch"))));
    // Lookup by name is case-sensitive: "deutsch" does not find "Deutsch" and gives an empty path.
    EXPECT_EQ("", U(cat.GetLanguageIniPath(T("deutsch"))));
}

TEST(LanguageCatalogue, NoEntriesOrNoSearchGiveZero)
{
    CFakeLister empty;
    CLanguageCatalogue cat;
    // A listing with no entries gives 0.
    EXPECT_EQ(0, cat.EnumLanguageFolders(empty, T("C:\\Prog")));
    CFakeLister broken;
    broken.bCanSearch = false;
    broken.entries = {"en"};
    // A lister that cannot search gives 0 even though it holds an entry.
    EXPECT_EQ(0, cat.EnumLanguageFolders(broken, T("C:\\Prog")));
    CFakeProfileStore store;
    // Loading with no folders still returns 1 and leaves the catalogue empty, so every name lookup
    // gives an empty path.
    EXPECT_EQ(1, cat.LoadLanguageInfos(store));
    EXPECT_EQ(0u, cat.GetLanguageCount());
    EXPECT_EQ("", U(cat.GetLanguageIniPath(T("English"))));
}

TEST(LanguageCatalogue, OnlyExactlyDefaultIsSkipped)
{
    CFakeLister lister;
    // "plain.txt" has nothing in the store, and it yields no row either.
    lister.entries = {"a", "b", "c", "plain.txt", "e"};
    CFakeProfileStore store;
    AddLanguage(store, "a", T("default"));
    AddLanguage(store, "b", T("Default"));
    AddLanguage(store, "c", T("")); // an empty name is a language
    AddLanguage(store, "e", T("Eesti"));
    CLanguageCatalogue cat;
    cat.EnumLanguageFolders(lister, T("C:\\Prog"));
    cat.LoadLanguageInfos(store);
    // Only the exact lower-case "default" is dropped. "Default" and the empty name keep their
    // rows, in folder order.
    EXPECT_EQ((Strings{"Default", "", "Eesti"}), Texts(cat.GetLanguageNames()));
    // Missing translator and icon read as "default".
    EXPECT_EQ((Strings{"default", "default", "default"}), Texts(cat.GetTranslators()));
    // Index 2 is folder "e". Its missing icon reads as "default" and is still joined to the
    // folder.
    EXPECT_EQ(std::string(DIR) + "e\\default", U(cat.GetLanguageIcons()[2]));
    // The empty name is looked up like any other and finds folder "c"'s file.
    EXPECT_EQ(IniOf("c"), U(cat.GetLanguageIniPath(T(""))));
}

TEST(LanguageCatalogue, FirstFolderKeepsADuplicateNameButEachRowKeepsItsFile)
{
    CFakeLister lister;
    lister.entries = {"one", "two"};
    CFakeProfileStore store;
    AddLanguage(store, "one", T("Same"), "First", "a.bmp");
    AddLanguage(store, "two", T("Same"), "Second", "b.bmp");
    CLanguageCatalogue cat;
    cat.EnumLanguageFolders(lister, T("C:\\Prog"));
    cat.LoadLanguageInfos(store);
    // Both folders keep a row, even though their names are equal.
    EXPECT_EQ(2u, cat.GetLanguageCount());
    // Lookup by name stops at the first matching row, so it gives folder "one".
    EXPECT_EQ(IniOf("one"), U(cat.GetLanguageIniPath(T("Same"))));
    EXPECT_EQ(IniOf("one"), U(cat.GetLanguageIniPathAt(0)));
    // Lookup by index reaches each row's own file.
    EXPECT_EQ(IniOf("two"), U(cat.GetLanguageIniPathAt(1)));
    // An index past the last row gives an empty path rather than failing.
    EXPECT_EQ("", U(cat.GetLanguageIniPathAt(2)));
}

TEST(LanguageCatalogue, LongNamesAreCutAsTheSavedNameIs)
{
    CFakeLister lister;
    lister.entries = {"long"};
    CFakeProfileStore store;
    // 300 characters is longer than the limit the catalogue reads into.
    std::string strLong(300, 'x');
    AddLanguage(store, "long", T(strLong.c_str()), strLong.c_str(), strLong.c_str());
    CLanguageCatalogue cat;
    cat.EnumLanguageFolders(lister, T("C:\\Prog"));
    cat.LoadLanguageInfos(store);
    ASSERT_EQ(1u, cat.GetLanguageCount());
    // Name and translator both come back cut to 259 characters. The icon is not checked here.
    EXPECT_EQ(259, cat.GetLanguageNames()[0].GetLength());
    EXPECT_EQ(259, cat.GetTranslators()[0].GetLength());
    // The saved name is read back cut the same way and finds the file.
    EXPECT_EQ(IniOf("long"), U(cat.GetLanguageIniPath(T(strLong.substr(0, 259).c_str()))));
}

} // namespace
