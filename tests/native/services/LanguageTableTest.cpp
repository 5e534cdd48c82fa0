// The table of translated texts applied to a target that records each call.
#include <gtest/gtest.h>

#include "LanguageTable.h"
#include "ServicesFakes.h"

namespace {

// Records every call as "kind ids = text", in call order, so tests can check both the texts and
// the order. VisitTabs is recorded without text.
class CRecordingTarget : public ILanguageTarget {
public:
    void SetItemText(int nItem, const CString& s) override { Add("text " + std::to_string(nItem), s); }
    void SetRichText(int nItem, const CString& s) override { Add("rich " + std::to_string(nItem), s); }
    void SetTabTitle(int nTab, const CString& s) override { Add("tab " + std::to_string(nTab), s); }
    void SetColumnTitle(int nList, int nColumn, const CString& s) override
    {
        Add("column " + std::to_string(nList) + "." + std::to_string(nColumn), s);
    }
    void SetGlobal(LanguageGlobal e, const CString& s) override { Add("global " + std::to_string(int(e)), s); }
    void SetPanelText(LanguagePanel e, int nItem, const CString& s) override
    {
        Add("panel " + std::to_string(int(e)) + "." + std::to_string(nItem), s);
    }
    void SetMember(LanguageMember e, const CString& s) override { Add("member " + std::to_string(int(e)), s); }
    void SaveLanguage(const CString& s) override { Add("save", s); }
    void VisitTabs() override { calls.push_back("visit tabs"); }

    // The text of the first call to that target; "?" when there was none.
    std::string Of(const std::string& target) const
    {
        std::string prefix = target + " = ";
        for (const std::string& c : calls)
            if (c.compare(0, prefix.size(), prefix) == 0)
                return c.substr(prefix.size());
        return "?";
    }
    // Gives the position of the first call to the target. When there is none it gives
    // calls.size(), which sorts after every real call.
    size_t IndexOf(const std::string& target) const
    {
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i].compare(0, target.size() + 3, target + " = ") == 0)
                return i;
        return calls.size();
    }

    std::vector<std::string> calls;

private:
    void Add(const std::string& target, const CString& s) { calls.push_back(target + " = " + U(s)); }
};

// The store is keyed by this exact path, so values set under it are what ApplyLanguageTable reads.
const char FILE_PATH[] = "C:\\Prog\\language\\de\\language.ini";

TEST(LanguageTable, BuiltInTextsWithoutAFile)
{
    CFakeProfileStore store;
    CRecordingTarget target;
    // An empty path makes the table use only built-in texts.
    ApplyLanguageTable(store, CString(), T("2.0.0.0"), target);
    // An empty path never reaches the profile functions.
    EXPECT_EQ(0, store.nReads);
    // Some keys feed two targets, e.g. "text 108" and "member 0", or "global 0" and "panel 1.168",
    // each given the same text.
    struct Case {
        const char* target;
        const char* text;
    } cases[] = {
        {"text 132", "English"},
        {"save", "English"},
        {"tab 1011", "Removable Disk"},
        {"tab 1013", "Help"},
        {"text 108", "USB Drive Data Recovery Made Easy!"},
        {"member 0", "USB Drive Data Recovery Made Easy!"},
        {"member 1", "<c color=\"7A7A7A\">Ombrel helps you to get back your valuable pictures, documents and songs "
                     "from your USB drive.</c>"},
        {"global 0", "Quick Scan"},
        {"panel 1.168", "Quick Scan"},
        {"panel 2.169", "Unformatting Scan"},
        {"column 2000.0", "       Disk"},
        {"column 2000.3", "Format"},
        {"text 130", "Version:  2.0.0.0"},
        {"text 167", "Ombrel For USB drive  2.0.0.0"},
        {"text 117", "Language"},
        {"global 9", "No"},
        {"global 17", "Pause"},
        {"column 2001.4", "First Cluste"},
        {"text 2899", "Only display deleted files"},
        {"text 154", "Back"},
        {"global 18", "File Filter"},
        {"global 23", "Cancel"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, target.Of(c.target)) << c.target;
    // find returning 0 checks that the rich text starts with this prefix. The rest of the warning
    // is not compared.
    EXPECT_EQ(0u, target.Of("rich 138").find("<c color=\"000000\">WARNING: This computer program is protected"));
    // The visit of the tabs comes after every text has been set.
    EXPECT_EQ("visit tabs", target.calls.back());
    // 55 keys, of which five touch two places, then the visit of the tabs.
    EXPECT_EQ(55u + 5u + 1u, target.calls.size());
}

TEST(LanguageTable, AFileReplacesWhatItCarriesAndDefaultsTheRest)
{
    CFakeProfileStore store;
    store.Set(FILE_PATH, "Ombrel", "LanguageText", T("Deutsch"));
    store.Set(FILE_PATH, "Ombrel", "lanFindTitle", T("Dateifilter"));
    store.Set(FILE_PATH, "Ombrel", "lanVersion", T("Version:"));
    store.Set(FILE_PATH, "Ombrel", "lanListTotal", T(""));
    store.Set(FILE_PATH, "Other", "lanTabHelp", T("Hilfe"));
    // 2500 characters, far beyond what is read back.
    store.Set(FILE_PATH, "Ombrel", "lanSureYes", T(std::string(2500, 'j').c_str()));
    CRecordingTarget target;
    ApplyLanguageTable(store, T(FILE_PATH), T("2.1.0.7"), target);
    EXPECT_EQ("Deutsch", target.Of("text 132"));
    EXPECT_EQ("Deutsch", target.Of("save"));
    EXPECT_EQ("Dateifilter", target.Of("global 18"));
    // The version is appended after one space. The built-in "Version:" text gives two spaces in
    // the first test, so that text must end with its own space.
    EXPECT_EQ("Version: 2.1.0.7", target.Of("text 130"));
    // Present but empty is empty; another section is not read.
    EXPECT_EQ("", target.Of("column 2000.1"));
    // "Hilfe" sits under section "Other", which is not read, so the built-in "Help" stays.
    EXPECT_EQ("Help", target.Of("tab 1013"));
    // The 2500-character value for lanSureYes comes back cut to 1999 characters.
    EXPECT_EQ(1999u, target.Of("global 8").size());
    // Keys the file lacks keep their built-in texts.
    EXPECT_EQ("File Name", target.Of("column 2001.0"));
}

TEST(LanguageTable, TheNameIsSavedBeforeAnyOtherText)
{
    CFakeProfileStore store;
    CRecordingTarget target;
    ApplyLanguageTable(store, T(FILE_PATH), T("1.0.0.0"), target);
    // The name is shown first and saved right after it, before any other target is touched.
    EXPECT_EQ(0u, target.IndexOf("text 132"));
    EXPECT_EQ(1u, target.IndexOf("save"));
    // A missing file reads every default, "English" included.
    EXPECT_EQ("English", target.Of("save"));
    // The global comes before the panel caption that copies it.
    EXPECT_LT(target.IndexOf("global 2"), target.IndexOf("panel 2.169"));
}

} // namespace
