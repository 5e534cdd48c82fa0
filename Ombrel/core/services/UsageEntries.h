// Usage events counted per local minute and type in the statistics file
// (section "THIS": "AllCount" and "Task0", "Task1", ...), and the rules by
// which the counts are posted and cleared.
#pragma once

#include <vector>

#include "CString.h"
#include "Deadline.h"
#include "HttpClient.h"
#include "ProfileStore.h"

const WCHAR USAGE_SECTION[] = W("THIS");
const WCHAR USAGE_PATH[] = W("p/a/p.php");
const WCHAR USAGE_HEADERS[] = W("Accept: text/*\r\nContent-Type: application/x-www-form-urlencoded");
// Values are read into a buffer of this many characters, terminator included.
const int USAGE_VALUE_BUFFER = 260;
// The file never holds more entries; a new kind of event beyond them is
// not recorded (further events of a kind already there are still counted).
const int USAGE_MAX_ENTRIES = 1000;
// Entries posted in one request.
const int USAGE_ENTRIES_PER_REQUEST = 50;

struct UsageMinute {
    int nYear, nMonth, nDay, nHour, nMinute;
};

// "<time stamp>":{"type":"<type>","value":"1"}
CString MakeUsageEntry(const UsageMinute& t, const CString& strType);
// The entry without its count: the part that two events of the same
// minute and type share.
CString UsageEntryKey(const CString& strEntry);
// The entry with its count raised by one.
CString RaiseUsageCount(const CString& strEntry);
// "{" + the entries separated by "," + "}".
CString BuildUsageBody(const std::vector<CString>& vecEntries);

// Counts one event in the file; always true.
bool RecordUsage(IProfileStore& store, const CString& strFile, const UsageMinute& t, const CString& strType);

// The whole post at close: a host that answers slowly, or a byte at a
// time, holds the close no longer than this.
const unsigned USAGE_POST_DEADLINE_MS = 10000;

// Posts the counted entries to the host, at most USAGE_ENTRIES_PER_REQUEST
// per request, and clears what was posted (a 2xx answer). Each request is
// given what is left of the deadline, and none starts once it has passed.
// True when nothing was counted or everything went out. An empty host
// posts nothing.
bool SendUsage(IProfileStore& store, const CString& strFile, IHttpClient& client, const CString& strHost,
               const CDeadline& deadline);
