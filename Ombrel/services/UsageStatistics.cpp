/*
 * Records usage events and sends them, in both cases through the store that CProgramFolderWrites
 * chooses. Each event is stamped with local time to the minute. The send runs with a deadline kept
 * on the tick clock.
 */
#include "UsageStatistics.h"

#include "ProgramFolder.h"
#include "Settings.h"
#include "UsageEntries.h"
#include "WinInetClient.h"
#include "WinProfileStore.h"

CString GetStatisticsIniPath()
{
    CString strFolder;
    GetProgramFolder(strFolder);
    return strFolder + L"\\Wyk.ini";
}

bool RecordUsageEvent(CString strType, CProgramFolderWrites& writes)
{
    SYSTEMTIME st = {};
    ::GetLocalTime(&st);
    // Seconds are dropped, so events of the same minute share one stamp.
    UsageMinute t = {st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute};
    CWinProfileStore file;
    return RecordUsage(writes.StatisticsStore(file), GetStatisticsIniPath(), t, strType);
}

namespace {

class CTickClock : public IMonotonicClock {
public:
    unsigned long long NowMs() override { return ::GetTickCount64(); }
};

} // namespace

bool SendUsageStatistics(CProgramFolderWrites& writes)
{
    CWinProfileStore file;
    CWinInetClient client;
    CTickClock clock;
    // The deadline starts here and bounds the whole send, not each request.
    CDeadline deadline(clock, USAGE_POST_DEADLINE_MS);
    return SendUsage(writes.StatisticsStore(file), GetStatisticsIniPath(), client, GetStatsHost(), deadline);
}
