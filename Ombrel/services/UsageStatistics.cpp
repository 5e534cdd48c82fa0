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

bool SendUsageStatistics()
{
    CWinProfileStore store;
    CWinInetClient client;
    return SendUsage(store, GetStatisticsIniPath(), client, GetStatsHost());
}
