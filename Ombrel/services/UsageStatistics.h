// Usage events, counted in the program folder's "Wyk.ini" and posted to
// the statistics host when the main window closes.
#pragma once

#include <windows.h>

#include "CString.h"
#include "ProgramFolderWrites.h"

// The program folder's "Wyk.ini".
CString GetStatisticsIniPath();
// Counts one event ("quickscan", "formatscan", "recovery"); always true.
// Counted in the statistics file, or in memory once writes holds the
// program's folder.
bool RecordUsageEvent(CString strType, CProgramFolderWrites& writes);
// Posts what was counted (in memory once held: the file waits for a later
// close), within USAGE_POST_DEADLINE_MS in all; true when nothing was
// counted or it was sent.
bool SendUsageStatistics(CProgramFolderWrites& writes);
