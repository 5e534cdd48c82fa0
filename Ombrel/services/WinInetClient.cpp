#include "WinInetClient.h"

#include <cwchar>
#include <memory>
#include <string>

#include <wininet.h>

#include "WlHandle.h"

namespace {

const WCHAR AGENT[] = L"Ombrel";

void CloseInternetHandle(HINTERNET h) { ::InternetCloseHandle(h); }
typedef CHandleObj<HINTERNET, WlNullEmptyTraits<HINTERNET, CloseInternetHandle>> CInternetHandle;

void DebugError(const WCHAR* pszFormat)
{
    WCHAR szLine[64];
    swprintf(szLine, 64, pszFormat, int(::GetLastError()));
    ::OutputDebugStringW(szLine);
}

// Set on the session and again on each request, which not every version
// of the library takes from its session.
void SetTimeouts(HINTERNET h)
{
    DWORD dwTimeout = HTTP_TIMEOUT_MS;
    ::InternetSetOptionW(h, INTERNET_OPTION_CONNECT_TIMEOUT, &dwTimeout, sizeof(dwTimeout));
    ::InternetSetOptionW(h, INTERNET_OPTION_SEND_TIMEOUT, &dwTimeout, sizeof(dwTimeout));
    ::InternetSetOptionW(h, INTERNET_OPTION_RECEIVE_TIMEOUT, &dwTimeout, sizeof(dwTimeout));
}

HINTERNET OpenSession()
{
    HINTERNET hSession = ::InternetOpenW(AGENT, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
    if (!hSession) {
        DebugError(L"InternetOpen Error %d");
        return nullptr;
    }
    SetTimeouts(hSession);
    DWORD dwRetries = 1;
    ::InternetSetOptionW(hSession, INTERNET_OPTION_CONNECT_RETRIES, &dwRetries, sizeof(dwRetries));
    return hSession;
}

HINTERNET Connect(HINTERNET hSession, const CString& strHost)
{
    CString strName;
    unsigned nPort = 0;
    if (!SplitHostPort(strHost, strName, nPort))
        return nullptr;
    return ::InternetConnectW(hSession, strName.GetString(),
                              INTERNET_PORT(nPort ? nPort : INTERNET_DEFAULT_HTTP_PORT), L"", L"",
                              INTERNET_SERVICE_HTTP, 0, 0);
}

// The status of a request that was sent.
HttpResponse Answer(HINTERNET hRequest)
{
    HttpResponse response;
    DWORD dwStatus = 0, cb = sizeof(dwStatus);
    if (::HttpQueryInfoW(hRequest, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &dwStatus, &cb, nullptr)) {
        response.bAnswered = true;
        response.nStatus = int(dwStatus);
    }
    return response;
}

} // namespace

HttpResponse CWinInetClient::Get(const CString& strHost, const CString& strPath, size_t cbMax)
{
    CInternetHandle hSession(OpenSession());
    if (!hSession)
        return HttpResponse();
    CInternetHandle hConnect(Connect(hSession, strHost));
    // Never from or into a cache: the answer lives in memory only.
    DWORD dwFlags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE
                    | INTERNET_FLAG_NO_COOKIES | INTERNET_FLAG_NO_UI | INTERNET_FLAG_NO_AUTO_REDIRECT;
    CInternetHandle hRequest(hConnect ? ::HttpOpenRequestW(hConnect, L"GET", strPath.GetString(), nullptr, nullptr,
                                                           nullptr, dwFlags, 0)
                                      : nullptr);
    if (!hRequest) {
        DebugError(L"HttpOpenRequest Error %d");
        return HttpResponse();
    }
    SetTimeouts(hRequest);
    if (!::HttpSendRequestW(hRequest, nullptr, 0, nullptr, 0)) {
        DebugError(L"HttpSendRequest Error %d");
        return HttpResponse();
    }
    HttpResponse response = Answer(hRequest);
    // One byte past the limit tells a body that is too long.
    char buf[1024];
    DWORD cbRead = 0;
    while (response.strBody.size() <= cbMax) {
        size_t cbWant = cbMax + 1 - response.strBody.size();
        if (!::InternetReadFile(hRequest, buf, DWORD(cbWant < sizeof(buf) ? cbWant : sizeof(buf)), &cbRead)) {
            response.bAnswered = false;
            break;
        }
        if (cbRead == 0)
            break;
        response.strBody.append(buf, cbRead);
    }
    if (response.strBody.size() > cbMax) {
        response.strBody.resize(cbMax);
        response.bCut = true;
    }
    return response;
}

namespace {

// One POST as its own thread runs it; shared with the caller, which may
// stop waiting for it.
struct CPostJob {
    CString strHost, strPath, strHeaders, strBody;
    HttpResponse response;
};

HttpResponse SendPost(const CPostJob& job)
{
    CInternetHandle hSession(OpenSession());
    if (!hSession)
        return HttpResponse();
    CInternetHandle hConnect(Connect(hSession, job.strHost));
    // Neither a cookie nor a redirect: the body goes to this host and path only.
    DWORD dwFlags = INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_COOKIES | INTERNET_FLAG_NO_AUTO_REDIRECT;
    CInternetHandle hRequest(hConnect ? ::HttpOpenRequestW(hConnect, L"POST", job.strPath.GetString(), L"HTTP/1.0",
                                                           nullptr, nullptr, dwFlags, 0)
                                      : nullptr);
    if (!hRequest) {
        DebugError(L"HttpOpenRequest Error %d");
        return HttpResponse();
    }
    SetTimeouts(hRequest);
    // The body goes out in the ANSI code page, exactly its own length.
    std::string strAnsi;
    int cb = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, job.strBody.GetString(), job.strBody.GetLength(),
                                   nullptr, 0, nullptr, nullptr);
    if (cb > 0) {
        strAnsi.resize(size_t(cb));
        ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, job.strBody.GetString(), job.strBody.GetLength(),
                              &strAnsi[0], cb, nullptr, nullptr);
    }
    if (!::HttpSendRequestW(hRequest, job.strHeaders.GetString(), DWORD(job.strHeaders.GetLength()),
                            strAnsi.empty() ? nullptr : &strAnsi[0], DWORD(strAnsi.size()))) {
        DebugError(L"HttpSendRequest Error %d");
        return HttpResponse();
    }
    return Answer(hRequest);
}

DWORD WINAPI PostThreadProc(LPVOID pParam)
{
    std::unique_ptr<std::shared_ptr<CPostJob>> pJob(static_cast<std::shared_ptr<CPostJob>*>(pParam));
    (*pJob)->response = SendPost(**pJob);
    return 0;
}

} // namespace

HttpResponse CWinInetClient::Post(const CString& strHost, const CString& strPath, const CString& strHeaders,
                                  const CString& strBody, unsigned nTimeLimitMs)
{
    // The library's own time-outs count per operation, and a host that
    // trickles its answer a byte at a time never reaches one: the request
    // runs on a thread of its own, and the caller waits for it only so
    // long. A request still running then is left to end by itself (it owns
    // its handles and its copy of the job) and counts as not answered.
    std::shared_ptr<CPostJob> pJob = std::make_shared<CPostJob>();
    pJob->strHost = strHost;
    pJob->strPath = strPath;
    pJob->strHeaders = strHeaders;
    pJob->strBody = strBody;
    auto* pThreadJob = new std::shared_ptr<CPostJob>(pJob);
    CKernelHandle hThread(::CreateThread(nullptr, 0, PostThreadProc, pThreadJob, 0, nullptr));
    if (!hThread.IsOwned()) {
        delete pThreadJob;
        return HttpResponse();
    }
    if (::WaitForSingleObject(hThread, nTimeLimitMs) != WAIT_OBJECT_0) {
        ::OutputDebugStringW(L"HttpSendRequest Error: no answer in time");
        return HttpResponse();
    }
    return pJob->response;
}
