// Usage events counted per minute and type, and the rules of the send.
#include <gtest/gtest.h>

#include "ServicesFakes.h"
#include "UsageEntries.h"

namespace {

// Every test passes this path to RecordUsage and SendUsage, and reads back under it; the fake
// store keys each value by path, section "THIS" and key.
const char WYK[] = "C:\\Prog\\Wyk.ini";
// The two minutes are one apart on the same day. Events in one of them share an entry key, and the
// two minutes never share one.
const UsageMinute AT_1405 = {2026, 3, 7, 14, 5};
const UsageMinute AT_1406 = {2026, 3, 7, 14, 6};

// Reads entry i from the key "Task" followed by i, so i = 3 reads "Task3". An absent key gives
// "-", which keeps it apart from an entry stored as empty text.
std::string Task(const CFakeProfileStore& store, int i)
{
    std::string key = "Task" + std::to_string(i);
    return store.Has(WYK, "THIS", key.c_str()) ? U(store.Get(WYK, "THIS", key.c_str())) : "-";
}
// Counts entries in a posted body by counting the quoted word type, searching again one past each
// hit. Each entry made by MakeUsageEntry holds that word once, so a body of two entries gives 2.
int Entries(const std::string& strBody)
{
    int n = 0;
    for (size_t i = strBody.find("\"type\""); i != std::string::npos; i = strBody.find("\"type\"", i + 1))
        ++n;
    return n;
}
// AllCount is how many Task keys are in use; once a send clears the file, this reads back as an
// empty string.
std::string AllCount(const CFakeProfileStore& store) { return U(store.Get(WYK, "THIS", "AllCount")); }

TEST(UsageEntries, EntryKeyAndRaisedCount)
{
    // The entry is its key (the quoted minute with seconds at 00, then the type and "value":)
    // followed by the quoted count. UsageEntryKey cuts just after "value":, so two events of the
    // same minute and type have equal keys whatever their counts.
    CString strEntry = MakeUsageEntry(AT_1405, T("quickscan"));
    EXPECT_EQ("\"2026-03-07 14:05:00\":{\"type\":\"quickscan\",\"value\":\"1\"}", U(strEntry));
    EXPECT_EQ("\"2026-03-07 14:05:00\":{\"type\":\"quickscan\",\"value\":", U(UsageEntryKey(strEntry)));
    // RaiseUsageCount rewrites only the quoted number after the key. 99 becomes 100, so the entry
    // may grow by a digit.
    struct Case {
        const char* before;
        const char* after;
    } cases[] = {
        {"\"t\":{\"type\":\"x\",\"value\":\"1\"}", "\"t\":{\"type\":\"x\",\"value\":\"2\"}"},
        {"\"t\":{\"type\":\"x\",\"value\":\"99\"}", "\"t\":{\"type\":\"x\",\"value\":\"100\"}"},
        // A count that is no number starts again from 0.
        {"\"t\":{\"type\":\"x\",\"value\":\"z\"}", "\"t\":{\"type\":\"x\",\"value\":\"1\"}"},
        // A count at its ceiling stays there.
        {"\"t\":{\"type\":\"x\",\"value\":\"99999999999999999999\"}", "\"t\":{\"type\":\"x\",\"value\":\"999999999\"}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.after, U(RaiseUsageCount(T(c.before)))) << c.before;
}

// An event whose minute and type match a stored entry raises that entry and leaves AllCount alone.
// A new minute or a new type is appended at the index AllCount and raises it. The four events
// below make three entries, so AllCount ends at 3.
TEST(UsageEntries, CountsPerMinuteAndType)
{
    CFakeProfileStore store;
    EXPECT_TRUE(RecordUsage(store, T(WYK), AT_1405, T("quickscan")));
    EXPECT_EQ("1", AllCount(store));
    EXPECT_EQ("\"2026-03-07 14:05:00\":{\"type\":\"quickscan\",\"value\":\"1\"}", Task(store, 0));
    RecordUsage(store, T(WYK), AT_1405, T("quickscan"));
    EXPECT_EQ("1", AllCount(store));
    EXPECT_EQ("\"2026-03-07 14:05:00\":{\"type\":\"quickscan\",\"value\":\"2\"}", Task(store, 0));
    RecordUsage(store, T(WYK), AT_1405, T("recovery"));
    RecordUsage(store, T(WYK), AT_1406, T("quickscan"));
    EXPECT_EQ("3", AllCount(store));
    EXPECT_EQ("\"2026-03-07 14:05:00\":{\"type\":\"recovery\",\"value\":\"1\"}", Task(store, 1));
    EXPECT_EQ("\"2026-03-07 14:06:00\":{\"type\":\"quickscan\",\"value\":\"1\"}", Task(store, 2));
    // Trailing blanks of a stored entry do not hide its key.
    store.Set(WYK, "THIS", "Task1", T("\"2026-03-07 14:05:00\":{\"type\":\"recovery\",\"value\":\"4\"}  "));
    // The stored count 4 is found through its key despite the blanks and becomes 5 in place rather
    // than a new Task3; the rewritten entry loses the trailing blanks.
    RecordUsage(store, T(WYK), AT_1405, T("recovery"));
    EXPECT_EQ("\"2026-03-07 14:05:00\":{\"type\":\"recovery\",\"value\":\"5\"}", Task(store, 1));
}

TEST(UsageEntries, AFullFileTakesNoNewKindOfEvent)
{
    // With AllCount at 1000 a new kind of event (AT_1406) adds no Task1000 and leaves the count
    // unchanged, while an event matching the stored Task999 is still counted.
    CFakeProfileStore store;
    store.Set(WYK, "THIS", "AllCount", T("1000"));
    store.Set(WYK, "THIS", "Task999", MakeUsageEntry(AT_1405, T("recovery")));
    RecordUsage(store, T(WYK), AT_1406, T("recovery"));
    EXPECT_EQ("1000", AllCount(store));
    EXPECT_EQ("-", Task(store, 1000));
    RecordUsage(store, T(WYK), AT_1405, T("recovery"));
    EXPECT_EQ("\"2026-03-07 14:05:00\":{\"type\":\"recovery\",\"value\":\"2\"}", Task(store, 999));
    // A claimed count far beyond the limit is read only up to the limit.
    store.Set(WYK, "THIS", "AllCount", T("2000000000"));
    // Zeroing the read counter lets the check below count only this call's reads, which stay
    // within USAGE_MAX_ENTRIES although AllCount claims far more.
    store.nReads = 0;
    RecordUsage(store, T(WYK), AT_1406, T("formatscan"));
    EXPECT_LE(store.nReads, USAGE_MAX_ENTRIES);
    EXPECT_EQ("-", Task(store, 1000));
}

TEST(UsageEntries, BodyJoinsTheEntries)
{
    // Entries are joined with commas inside one pair of braces; an empty list still gives the
    // braces.
    EXPECT_EQ("{}", U(BuildUsageBody({})));
    EXPECT_EQ("{a}", U(BuildUsageBody({T("a")})));
    EXPECT_EQ("{a,b}", U(BuildUsageBody({T("a"), T("b")})));
}

// The fixture holds one fake store, clock and scripted client. Tests script the client's answers
// before calling Send, then inspect the posted requests and what stays in the store.
class UsageSend : public ::testing::Test {
protected:
    // Spreads events over distinct minutes, with hour i / 60 and minute i % 60 (i = 61 lands at
    // 01:01). Each event therefore makes its own entry, and Record(n) on an empty store leaves
    // AllCount at n.
    void Record(int nEvents)
    {
        for (int i = 0; i < nEvents; ++i)
            RecordUsage(store, T(WYK), UsageMinute{2026, 3, 7, i / 60, i % 60}, T("quickscan"));
    }
    // A new CDeadline on the fixture's clock is made per Send, so every batch posted by one send
    // shares a single USAGE_POST_DEADLINE_MS budget. The default host has a port.
    bool Send(const char* host = "127.0.0.1:8123")
    {
        CDeadline deadline(clock, USAGE_POST_DEADLINE_MS);
        return SendUsage(store, T(WYK), client, T(host), deadline);
    }

    CFakeProfileStore store;
    CFakeClock clock;
    CScriptedHttpClient client;
};

// A missing AllCount and an AllCount of "0" both return true without any request.
TEST_F(UsageSend, NothingCountedSendsNothing)
{
    EXPECT_TRUE(Send());
    store.Set(WYK, "THIS", "AllCount", T("0"));
    EXPECT_TRUE(Send());
    EXPECT_TRUE(client.requests.empty());
}

// Statuses 200 and 204 clear the counts and return true. 404, 500 and no answer return false and
// leave AllCount at 2 for a later send.
TEST_F(UsageSend, TheStatusDecidesWhetherTheCountsAreCleared)
{
    struct Case {
        const char* name;
        HttpResponse response;
        bool sent;
    } cases[] = {
        {"200", CScriptedHttpClient::Status(200), true},
        {"204", CScriptedHttpClient::Status(204), true},
        {"404", CScriptedHttpClient::Status(404), false},
        {"500", CScriptedHttpClient::Status(500), false},
        {"timeout", CScriptedHttpClient::NoAnswer(), false},
    };
    for (const Case& c : cases) {
        // Clearing the store and replacing the whole client gives each case an empty request list
        // and its own script, so requests[0] is this case's single post.
        store.values.clear();
        client = CScriptedHttpClient();
        client.script = {c.response};
        Record(2);
        EXPECT_EQ(c.sent, Send()) << c.name;
        ASSERT_EQ(1u, client.requests.size()) << c.name;
        const CScriptedHttpClient::Request& r = client.requests[0];
        EXPECT_EQ("POST", r.verb);
        EXPECT_EQ("127.0.0.1:8123", r.host);
        EXPECT_EQ("p/a/p.php", r.path);
        // The two headers go as one string separated by CRLF, with none after the last.
        EXPECT_EQ("Accept: text/*\r\nContent-Type: application/x-www-form-urlencoded", r.headers);
        EXPECT_EQ(c.sent ? "" : "2", AllCount(store)) << c.name;
    }
}

TEST_F(UsageSend, BodyIsExactlyTheEntriesThatAreNotZero)
{
    Record(2);
    // Both entries are read before the send, because a successful send removes them from the
    // store.
    std::string strFirst = Task(store, 0), strSecond = Task(store, 1);
    client.script = {CScriptedHttpClient::Status(200)};
    EXPECT_TRUE(Send());
    EXPECT_EQ("{" + strFirst + "," + strSecond + "}", client.requests[0].body);

    // "Task0" missing, "Task1" zero, "Task2" present.
    store.Set(WYK, "THIS", "AllCount", T("3"));
    // After the first send cleared the file, Task0 no longer exists. An entry stored as "0" is
    // skipped, so only Task2 reaches the body, and the clear that follows a 200 removes AllCount
    // as well.
    store.Set(WYK, "THIS", "Task1", T("0"));
    store.Set(WYK, "THIS", "Task2", T(strSecond.c_str()));
    client.script.push_back(CScriptedHttpClient::Status(200));
    EXPECT_TRUE(Send());
    EXPECT_EQ("{" + strSecond + "}", client.requests[1].body);
    EXPECT_FALSE(store.Has(WYK, "THIS", "AllCount"));
}

TEST_F(UsageSend, EveryEntryMissingSendsBracesAndClears)
{
    // AllCount claims two entries that do not exist; the send still posts "{}" and clears the file
    // on 200.
    store.Set(WYK, "THIS", "AllCount", T("2"));
    client.script = {CScriptedHttpClient::Status(200)};
    EXPECT_TRUE(Send());
    EXPECT_EQ("{}", client.requests[0].body);
    EXPECT_TRUE(store.values.empty());
}

TEST_F(UsageSend, ALongBodyGoesOutWholeInBatches)
{
    // Twice USAGE_ENTRIES_PER_REQUEST plus 3 entries go out as three POSTs: two full batches and
    // one of 3. The script therefore holds one 200 per batch.
    Record(USAGE_ENTRIES_PER_REQUEST * 2 + 3);
    std::string strLast = Task(store, USAGE_ENTRIES_PER_REQUEST * 2 + 2);
    client.script.assign(3, CScriptedHttpClient::Status(200));
    EXPECT_TRUE(Send());
    ASSERT_EQ(3u, client.requests.size());
    EXPECT_EQ(USAGE_ENTRIES_PER_REQUEST, Entries(client.requests[0].body));
    EXPECT_EQ(USAGE_ENTRIES_PER_REQUEST, Entries(client.requests[1].body));
    EXPECT_EQ(3, Entries(client.requests[2].body));
    const std::string& strBody = client.requests[2].body;
    // The third body ends with the last recorded entry and the closing brace, showing that entries
    // keep their order across batches.
    EXPECT_EQ(strLast + "}", strBody.substr(strBody.size() - strLast.size() - 1));
    EXPECT_TRUE(store.values.empty());
    // After a send that went out the next event starts again at Task0.
    Record(1);
    EXPECT_EQ("1", AllCount(store));
}

TEST_F(UsageSend, OnlyWhatWasSentIsCleared)
{
    // With the first batch answered 200 and the second 500, only the first batch's entries are
    // removed. The two left move down to Task0 and Task1, AllCount becomes 2, and no Task2
    // remains.
    Record(USAGE_ENTRIES_PER_REQUEST + 2);
    std::string strFirstUnsent = Task(store, USAGE_ENTRIES_PER_REQUEST);
    client.script = {CScriptedHttpClient::Status(200), CScriptedHttpClient::Status(500)};
    EXPECT_FALSE(Send());
    EXPECT_EQ("2", AllCount(store));
    EXPECT_EQ(strFirstUnsent, Task(store, 0));
    EXPECT_EQ("-", Task(store, 2));
    // What stayed goes out with the next close, newer events with it.
    Record(1);
    // The new event is appended after the two kept entries, and the next send posts the kept ones
    // first.
    EXPECT_EQ("3", AllCount(store));
    client.script.push_back(CScriptedHttpClient::Status(200));
    EXPECT_TRUE(Send());
    ASSERT_EQ(3u, client.requests.size());
    EXPECT_EQ(3, Entries(client.requests[2].body));
    EXPECT_EQ(0u, client.requests[2].body.find("{" + strFirstUnsent + ","));
    EXPECT_TRUE(store.values.empty());
}

TEST_F(UsageSend, TheWholePostKeepsOneDeadline)
{
    // Each POST is given what remains of one deadline: its limit is D minus the clock time the
    // earlier requests took. A request that outlasts its limit ends unanswered at that limit and
    // leaves its batch, and every later batch, in the file. In "the deadline used up by two"
    // nothing is left after two requests, so no third is posted.
    const unsigned D = USAGE_POST_DEADLINE_MS;
    const struct {
        const char* name;
        std::vector<unsigned> durations; // how long each of the three requests takes
        std::vector<unsigned> limits;    // the time each request was given
        int nCleared;                    // batches cleared from the file
    } cases[] = {
        {"quick answers", {10, 10, 10}, {D, D - 10, D - 20}, 3},
        {"each slow, all within the deadline", {3000, 3000, 3000}, {D, D - 3000, D - 6000}, 3},
        {"the last answer just in time", {4000, 5000, 1000}, {D, D - 4000, D - 9000}, 3},
        {"the second outlasts it", {2000, 9000}, {D, D - 2000}, 1},
        {"the deadline used up by two", {6000, 4000}, {D, D - 6000}, 2},
        {"the first never ends", {D + 60000}, {D}, 0},
    };
    for (const auto& c : cases) {
        store.values.clear();
        client.requests.clear();
        Record(USAGE_ENTRIES_PER_REQUEST * 2 + 3);
        // This is the entry expected to move down to Task0: the first entry of the first batch
        // that was not cleared.
        std::string strFirstKept = Task(store, USAGE_ENTRIES_PER_REQUEST * c.nCleared);
        client.script.assign(3, CScriptedHttpClient::Status(200));
        client.durationsMs = c.durations;
        // With the clock attached, each POST advances it by its scripted time, capped at its
        // limit, so the deadline sees the time pass.
        client.pClock = &clock;
        unsigned long long ullStart = clock.ullNowMs;
        EXPECT_EQ(c.nCleared == 3, Send()) << c.name;
        // However the requests behave, the whole send never moves the clock past D.
        EXPECT_LE(clock.ullNowMs - ullStart, D) << c.name;
        ASSERT_EQ(c.limits.size(), client.requests.size()) << c.name;
        for (size_t i = 0; i < c.limits.size(); ++i)
            EXPECT_EQ(c.limits[i], client.requests[i].nTimeLimitMs) << c.name << " request " << i;
        if (c.nCleared < 3)
            EXPECT_EQ(strFirstKept, Task(store, 0)) << c.name;
        else
            EXPECT_TRUE(store.values.empty()) << c.name;
    }
}

TEST_F(UsageSend, NoStatisticsHostPostsNothingAndKeepsTheCounts)
{
    // An empty host makes Send return false before any request, and the recorded count stays for a
    // later send.
    Record(1);
    EXPECT_FALSE(Send(""));
    EXPECT_TRUE(client.requests.empty());
    EXPECT_EQ("1", AllCount(store));
}

} // namespace
