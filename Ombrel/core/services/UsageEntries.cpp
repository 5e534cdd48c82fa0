/*
 * Keeps per-minute usage counts in the statistics file and posts them. Each entry is a JSON member
 * stored under TaskN, with AllCount holding the number of entries. RecordUsage raises the entry
 * for the same minute and type, or appends one. SendUsage posts the entries in batches and clears
 * the ones sent.
 */
#include "UsageEntries.h"

#include <cstdio>

namespace {

const WCHAR ALL_COUNT[] = W("AllCount");
const WCHAR MISSING[] = W("0");
const int MAX_COUNT = 999999999;

CString Decimal(long long n)
{
    char sz[24];
    std::snprintf(sz, sizeof(sz), "%lld", n);
    return CString::FromUtf8(sz);
}

CString TaskKey(int i) { return CString(W("Task")) + Decimal(i); }

// The number of entries the file claims, kept within what it may hold.
int EntryCount(IProfileStore& store, const CString& strFile)
{
    int n = store.ReadInt(strFile, USAGE_SECTION, ALL_COUNT, 0);
    // A negative count reads as 0 and a larger one as USAGE_MAX_ENTRIES, so the loops never read
    // past the allowed keys.
    return n < 0 ? 0 : n > USAGE_MAX_ENTRIES ? USAGE_MAX_ENTRIES : n;
}

CString ReadEntry(IProfileStore& store, const CString& strFile, int i)
{
    // A missing key reads "0", which SendUsage skips.
    return store.ReadString(strFile, USAGE_SECTION, TaskKey(i), MISSING, USAGE_VALUE_BUFFER);
}

bool Contains(const CString& strText, const CString& strPart)
{
    int n = strPart.GetLength();
    for (int i = 0; i + n <= strText.GetLength(); ++i) {
        int k = 0;
        while (k < n && strText[i + k] == strPart[k])
            ++k;
        if (k == n)
            return true;
    }
    return false;
}

CString TrimTrailingBlanks(const CString& s)
{
    int n = s.GetLength();
    while (n > 0 && (s[n - 1] == ' ' || s[n - 1] == '\t'))
        --n;
    // RaiseUsageCount expects the value to end in the closing quote and brace, so trailing blanks
    // are removed first.
    return s.Left(n);
}

void WriteEntries(IProfileStore& store, const CString& strFile, const std::vector<CString>& vecEntries)
{
    // The section is deleted first, so the kept entries are renumbered from Task0; with no
    // entries, AllCount is gone and reads as 0.
    store.WriteString(strFile, USAGE_SECTION, nullptr, nullptr);
    if (vecEntries.empty())
        return;
    for (size_t i = 0; i < vecEntries.size(); ++i)
        store.WriteString(strFile, USAGE_SECTION, TaskKey(int(i)), vecEntries[i]);
    store.WriteString(strFile, USAGE_SECTION, ALL_COUNT, Decimal(static_cast<long long>(vecEntries.size())));
}

} // namespace

CString MakeUsageEntry(const UsageMinute& t, const CString& strType)
{
    char sz[40];
    // Seconds are always 00, so every use in the same minute gives the same entry text.
    std::snprintf(sz, sizeof(sz), "%d-%02d-%02d %02d:%02d:00", t.nYear, t.nMonth, t.nDay, t.nHour, t.nMinute);
    return CString(W("\"")) + CString::FromUtf8(sz) + W("\":{\"type\":\"") + strType + W("\",\"value\":\"1\"}");
}

// Drops the last four characters, the quoted count and the closing brace, which leaves the text up
// to "value": that identifies the minute and type.
CString UsageEntryKey(const CString& strEntry) { return strEntry.Left(strEntry.GetLength() - 4); }

CString RaiseUsageCount(const CString& strEntry)
{
    CString strHead = strEntry.Left(strEntry.GetLength() - 2);
    int iQuote = strHead.ReverseFind('"');
    long long nOld = 0;
    for (int i = iQuote + 1; i < strHead.GetLength() && strHead[i] >= '0' && strHead[i] <= '9'; ++i)
        nOld = nOld < MAX_COUNT ? nOld * 10 + (strHead[i] - '0') : nOld;
    if (nOld > MAX_COUNT)
        nOld = MAX_COUNT;
    // A count at its ceiling stays there rather than grow past the buffer.
    long long nNew = nOld < MAX_COUNT ? nOld + 1 : nOld;
    return strHead.Left(iQuote + 1) + Decimal(nNew) + W("\"}");
}

CString BuildUsageBody(const std::vector<CString>& vecEntries)
{
    CString strBody(W("{"));
    for (size_t i = 0; i < vecEntries.size(); ++i) {
        if (i)
            strBody += W(",");
        strBody += vecEntries[i];
    }
    return strBody + W("}");
}

bool RecordUsage(IProfileStore& store, const CString& strFile, const UsageMinute& t, const CString& strType)
{
    CString strEntry = MakeUsageEntry(t, strType);
    CString strKey = UsageEntryKey(strEntry);
    int n = EntryCount(store, strFile);
    for (int i = 0; i < n; ++i) {
        CString strValue = TrimTrailingBlanks(ReadEntry(store, strFile, i));
        // A match raises that entry alone; the first matching entry wins.
        if (Contains(strValue, strKey)) {
            store.WriteString(strFile, USAGE_SECTION, TaskKey(i), RaiseUsageCount(strValue));
            return true;
        }
    }
    // With the file full, a new minute or type is dropped, but the call still reports true.
    if (n >= USAGE_MAX_ENTRIES)
        return true;
    store.WriteString(strFile, USAGE_SECTION, TaskKey(n), strEntry);
    store.WriteString(strFile, USAGE_SECTION, ALL_COUNT, Decimal(n + 1));
    return true;
}

bool SendUsage(IProfileStore& store, const CString& strFile, IHttpClient& client, const CString& strHost,
               const CDeadline& deadline)
{
    int n = EntryCount(store, strFile);
    if (n == 0)
        return true;
    // The entries exist but there is nowhere to send them, so they stay for a later send.
    if (strHost.IsEmpty())
        return false;
    std::vector<CString> vecEntries;
    for (int i = 0; i < n; ++i) {
        CString strValue = ReadEntry(store, strFile, i);
        if (strValue != MISSING)
            vecEntries.push_back(strValue);
    }
    // Entries that were all missing still make one request, "{}", so that
    // the section is cleared as after any send.
    size_t nSent = 0;
    do {
        size_t nBatch = vecEntries.size() - nSent;
        if (nBatch > size_t(USAGE_ENTRIES_PER_REQUEST))
            nBatch = USAGE_ENTRIES_PER_REQUEST;
        std::vector<CString> vecBatch(vecEntries.begin() + long(nSent), vecEntries.begin() + long(nSent + nBatch));
        // Each batch gets only the time left before the deadline; when none is left, the loop
        // stops before posting.
        unsigned nLeft = deadline.RemainingMs();
        if (nLeft == 0)
            break;
        if (!IsHttpSuccess(client.Post(strHost, USAGE_PATH, USAGE_HEADERS, BuildUsageBody(vecBatch), nLeft)))
            break;
        nSent += nBatch;
        if (nSent == vecEntries.size()) {
            store.WriteString(strFile, USAGE_SECTION, nullptr, nullptr);
            return true;
        }
    } while (true);
    // Only what went out is cleared; the rest stays for the next close.
    if (nSent > 0)
        WriteEntries(store, strFile, std::vector<CString>(vecEntries.begin() + long(nSent), vecEntries.end()));
    return false;
}
