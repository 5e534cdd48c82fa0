// The check for a newer version: once per start, on a thread of its own,
// the web host's "/version.txt" is read into memory and compared with the
// program's own version. A newer one is reported to the window with one
// posted message; the thread touches nothing of the window.
#pragma once

#include <windows.h>

#include "CString.h"

// What the thread needs, copied for it: it owns this and frees it.
struct UpdateCheckJob {
    HWND hWnd;        // where the finding is posted
    UINT uMessage;    // what is posted when a newer version is offered
    CString strVersion;
    CString strHost;
};

// The thread procedure; takes a heap UpdateCheckJob. Returns 1.
DWORD WINAPI UpdateCheckThreadProc(LPVOID pParam);

// Starts the check on its own thread; nobody waits for it.
bool StartUpdateCheckThread(HWND hWnd, UINT uMessage, const CString& strVersion, const CString& strHost);
