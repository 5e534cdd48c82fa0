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

bool RecordUsageEvent(CString strType)
{
    SYSTEMTIME st = {};
    ::GetLocalTime(&st);
    UsageMinute t = {st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute};
    CWinProfileStore store;
    return RecordUsage(store, GetStatisticsIniPath(), t, strType);
}

namespace {

class CTickClock : public IMonotonicClock {
public:
    unsigned long long NowMs() override { return ::GetTickCount64(); }
};

} // namespace

bool SendUsageStatistics()
{
    CWinProfileStore store;
    CWinInetClient client;
    CTickClock clock;
    CDeadline deadline(clock, USAGE_POST_DEADLINE_MS);
    return SendUsage(store, GetStatisticsIniPath(), client, GetStatsHost(), deadline);
}
