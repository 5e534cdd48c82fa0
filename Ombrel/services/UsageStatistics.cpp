#include "UsageStatistics.h"

bool RecordUsageEvent(CString)
{
    return true;
}

bool SendUsageStatistics()
{
    return true;
}
