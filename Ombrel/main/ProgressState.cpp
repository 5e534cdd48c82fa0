#include "ProgressState.h"

void ResetProgress() {}

bool IsWorkerRunning()
{
    return false;
}

bool WaitWhilePaused()
{
    return true;
}

void RequestStop() {}

void SetLastItem(const CString&) {}

CString GetLastItem()
{
    return CString();
}
