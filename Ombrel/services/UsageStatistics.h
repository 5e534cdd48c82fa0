// Usage events, counted in the program folder's "Wyk.ini" and posted to
// the statistics host when the main window closes.
#pragma once

#include <windows.h>

#include "CString.h"

// The program folder's "Wyk.ini".
CString GetStatisticsIniPath();
// Counts one event ("quickscan", "formatscan", "recovery"); always true.
bool RecordUsageEvent(CString strType);
// Posts what was counted, within USAGE_POST_DEADLINE_MS in all; true when
// nothing was counted or it was sent.
bool SendUsageStatistics();
