// The program's own folder once the volume that holds it is scanned: the
// folder held, the language name and the usage counts kept in memory.
#include <gtest/gtest.h>

#include "ProgramFolderWrites.h"
#include "ServicesFakes.h"
#include "UsageEntries.h"

namespace {

const char STICK_WYK[] = "E:\\Prog\\Wyk.ini";
// A fixed minute, so the recorded counts never depend on the clock.
const UsageMinute HELD_AT_1405 = {2026, 3, 7, 14, 5};

TEST(ProgramFolderWrites, HeldFromTheFirstScanOfItsVolumeOn)
{
    const struct Case {
        const char* name;
        // true means that scan's volume holds the program folder.
        std::vector<bool> scans; // each scan: the folder on the scanned volume
        bool bMayWrite;
    } cases[] = {
        {"no scan", {}, true},
        {"a scan of another drive", {false}, true},
        {"a scan of the folder's volume", {true}, false},
        {"other drives before", {false, false, true}, false},
        {"another drive afterwards", {true, false}, false},
    };
    // A fresh object per case. Once any scan starts with true, MayWrite stays false, whatever
    // scans come after.
    for (const Case& c : cases) {
        CProgramFolderWrites writes;
        for (bool b : c.scans)
            writes.OnScanStart(b);
        EXPECT_EQ(c.bMayWrite, writes.MayWrite()) << c.name;
    }
}

TEST(ProgramFolderWrites, LanguageWrittenOnlyWhenItChanged)
{
    // The file's value is read with the default "English": a missing file
    // holds "English".
    const struct Case {
        const char* name;
        bool bHeld;
        bool bStartUp;
        const char* inFile;
        const char* language;
        LanguageSave eSave;
    } cases[] = {
        {"start-up, the saved name", false, true, "Deutsch", "Deutsch", LANGUAGE_SAVE_NOTHING},
        {"start-up, the built-in texts for a name not installed", false, true, "Klingon", "English",
         LANGUAGE_SAVE_NOTHING},
        {"start-up without a file", false, true, "English", "English", LANGUAGE_SAVE_NOTHING},
        {"the same name chosen", false, false, "Deutsch", "Deutsch", LANGUAGE_SAVE_NOTHING},
        {"the default chosen without a file", false, false, "English", "English", LANGUAGE_SAVE_NOTHING},
        {"names compare case and all", false, false, "deutsch", "Deutsch", LANGUAGE_SAVE_TO_FILE},
        {"another name chosen", false, false, "English", "Deutsch", LANGUAGE_SAVE_TO_FILE},
        {"another name chosen, held", true, false, "English", "Deutsch", LANGUAGE_SAVE_IN_MEMORY},
        {"the same name chosen, held", true, false, "Deutsch", "Deutsch", LANGUAGE_SAVE_NOTHING},
        {"start-up, held", true, true, "English", "Deutsch", LANGUAGE_SAVE_NOTHING},
    };
    for (const Case& c : cases) {
        CProgramFolderWrites writes;
        // false here stands for a scan of another drive, which by the test above leaves writing
        // allowed.
        writes.OnScanStart(c.bHeld);
        // Start-up never saves. Otherwise the file's name and the chosen name are compared
        // exactly, case included. A difference goes to the file, or to memory once the folder is
        // held.
        EXPECT_EQ(c.eSave, writes.SaveLanguage(c.bStartUp, T(c.inFile), T(c.language))) << c.name;
    }
    // A name longer than the buffer it is read back into: saved once.
    CString strLong = T(std::string(300, 'x').c_str());
    CProgramFolderWrites writes;
    EXPECT_EQ(LANGUAGE_SAVE_TO_FILE, writes.SaveLanguage(false, T("English"), strLong));
    // The file then holds the name cut to SAVED_LANGUAGE_MAX_CHARS. Comparing that cut value with
    // the full name finds no change, so the name is not saved a second time.
    EXPECT_EQ(LANGUAGE_SAVE_NOTHING, writes.SaveLanguage(false, strLong.Left(SAVED_LANGUAGE_MAX_CHARS), strLong));
}

TEST(ProgramFolderWrites, LanguageKeptInMemoryOnceHeld)
{
    CProgramFolderWrites writes;
    writes.OnScanStart(true);
    // Before anything is kept in memory, SavedLanguage hands back the file's value it is given.
    EXPECT_EQ("English", U(writes.SavedLanguage(T("English"))));
    EXPECT_EQ(LANGUAGE_SAVE_IN_MEMORY, writes.SaveLanguage(false, T("English"), T("Deutsch")));
    // Once kept in memory, the memory name replaces the file's value.
    EXPECT_EQ("Deutsch", U(writes.SavedLanguage(T("English"))));
    // The file still says "English", but the name is compared with the one in memory, so choosing
    // "Deutsch" again saves nothing.
    EXPECT_EQ(LANGUAGE_SAVE_NOTHING, writes.SaveLanguage(false, T("English"), T("Deutsch")));
    // Back to the file's name: kept too, since memory held another.
    EXPECT_EQ(LANGUAGE_SAVE_IN_MEMORY, writes.SaveLanguage(false, T("English"), T("English")));
    EXPECT_EQ("English", U(writes.SavedLanguage(T("English"))));
}

TEST(ProgramFolderWrites, UsageCountsInMemoryOnceHeldAndStillPosted)
{
    CFakeProfileStore file;
    CProgramFolderWrites writes;
    // Before any hold, StatisticsStore passes the file store through, and the usage is counted in
    // section "THIS" of the file.
    RecordUsage(writes.StatisticsStore(file), T(STICK_WYK), HELD_AT_1405, T("quickscan"));
    EXPECT_EQ("1", U(file.Get(STICK_WYK, "THIS", "AllCount")));
    // A snapshot of every stored value, used to prove the later calls leave the file untouched.
    const auto before = file.values;

    writes.OnScanStart(true);
    // After the hold, StatisticsStore gives a store whose writes stay in memory.
    RecordUsage(writes.StatisticsStore(file), T(STICK_WYK), HELD_AT_1405, T("formatscan"));
    RecordUsage(writes.StatisticsStore(file), T(STICK_WYK), HELD_AT_1405, T("recovery"));
    EXPECT_TRUE(file.values == before) << "the file is not written once held";

    CScriptedHttpClient client;
    // One scripted reply, status 200, for the single post expected.
    client.script = {CScriptedHttpClient::Status(200)};
    CFakeClock clock;
    // A fake clock, so the post's deadline never depends on real time.
    CDeadline deadline(clock, USAGE_POST_DEADLINE_MS);
    // The post succeeds against the held store, and the file is still not written afterwards.
    EXPECT_TRUE(SendUsage(writes.StatisticsStore(file), T(STICK_WYK), client, T("stats.example"), deadline));
    ASSERT_EQ(1u, client.requests.size());
    // The counts of this run since the hold, not the file's.
    EXPECT_EQ(std::string::npos, client.requests[0].body.find("quickscan"));
    EXPECT_NE(std::string::npos, client.requests[0].body.find("formatscan"));
    EXPECT_NE(std::string::npos, client.requests[0].body.find("recovery"));
    EXPECT_TRUE(file.values == before);
}

} // namespace
