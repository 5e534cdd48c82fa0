// The one small HTTP client through which the update check and the usage
// statistics talk to their hosts. WinINet answers on Windows; tests give a
// scripted client or point the hosts at a local server.
#pragma once

#include <string>

#include "CString.h"

struct HttpResponse {
    bool bAnswered = false; // a status line came back
    int nStatus = 0;
    std::string strBody;    // at most the bytes asked for
    bool bCut = false;      // the body had more than that
};

class IHttpClient {
public:
    // GET of the path ("/version.txt") on the host ("name" or "name:port"),
    // never from a cache; at most cbMax bytes of the body are kept.
    virtual HttpResponse Get(const CString& strHost, const CString& strPath, size_t cbMax) = 0;
    // POST of the body, sent exactly as given, with the headers; no
    // redirect is followed and no cookie is sent or kept. An answer that
    // has not come within nTimeLimitMs is no answer.
    virtual HttpResponse Post(const CString& strHost, const CString& strPath, const CString& strHeaders,
                              const CString& strBody, unsigned nTimeLimitMs) = 0;

protected:
    ~IHttpClient() = default;
};

inline bool IsHttpSuccess(const HttpResponse& r) { return r.bAnswered && r.nStatus >= 200 && r.nStatus <= 299; }

// "name" or "name:port"; false when the port is not a number from 1 to
// 65535 or the name is empty. No port gives 0 (the scheme's default).
bool SplitHostPort(const CString& strHost, CString& strName, unsigned& nPort);
