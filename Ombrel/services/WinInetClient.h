// The HTTP client on WinINet: one session per request, every wait cut
// after a few seconds so that neither the update check nor the close of
// the main window hangs on an unreachable host, and a POST given up once
// its time limit has passed.
#pragma once

#include <windows.h>

#include "HttpClient.h"

const DWORD HTTP_TIMEOUT_MS = 5000;

class CWinInetClient : public IHttpClient {
public:
    HttpResponse Get(const CString& strHost, const CString& strPath, size_t cbMax) override;
    HttpResponse Post(const CString& strHost, const CString& strPath, const CString& strHeaders,
                      const CString& strBody, unsigned nTimeLimitMs) override;
};
