// The progress state that a worker and the progress dialog share, with the
// pause event and the stop request.
#pragma once

#include <windows.h>

#include "CString.h"

// Clears the counters, the percent, the last item and the stop request,
// and makes the pause event signalled; before every worker starts.
void ResetProgress();
// A worker thread started last has not ended yet.
bool IsWorkerRunning();
// On a worker: waits while paused; false once a stop was requested.
bool WaitWhilePaused();
// Asks the running worker to stop and wakes it when paused.
void RequestStop();
void SetLastItem(const CString& strItem);
CString GetLastItem();
