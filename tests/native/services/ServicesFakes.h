// Stand-ins for the profile functions, the folder search and the HTTP
// client, shared by the services' tests.
#pragma once

#include <string>
#include <vector>

#include "Deadline.h"
#include "FakeProfileStore.h"
#include "HttpClient.h"
#include "LanguageCatalogue.h"

inline CString T(const char* psz) { return CString::FromUtf8(psz); }
inline std::string U(const CString& s) { return s.ToUtf8(); }

// A folder search that answers from a fixed listing.
class CFakeLister : public ILanguageFolderLister {
public:
    bool ListEntries(const CString& strPattern, std::vector<CString>& vecNames) override
    {
        pattern = U(strPattern);
        if (!bCanSearch)
            return false;
        for (const char* p : entries)
            vecNames.push_back(T(p));
        return true;
    }
    bool bCanSearch = true;
    std::vector<const char*> entries;
    std::string pattern;
};

// A clock that moves only when told.
class CFakeClock : public IMonotonicClock {
public:
    unsigned long long NowMs() override { return ullNowMs; }
    unsigned long long ullNowMs = 1000;
};

// Answers each request with the next scripted response and keeps what was
// asked; with the script used up it answers like an unreachable host.
class CScriptedHttpClient : public IHttpClient {
public:
    struct Request {
        std::string verb, host, path, headers, body;
        size_t cbMax;
        unsigned nTimeLimitMs;
    };

    HttpResponse Get(const CString& strHost, const CString& strPath, size_t cbMax) override
    {
        requests.push_back({"GET", U(strHost), U(strPath), "", "", cbMax, 0});
        return Next();
    }
    // With a clock, each POST takes its scripted time on it (none: no time);
    // one that takes longer than its limit ends at the limit, unanswered.
    HttpResponse Post(const CString& strHost, const CString& strPath, const CString& strHeaders,
                      const CString& strBody, unsigned nTimeLimitMs) override
    {
        requests.push_back({"POST", U(strHost), U(strPath), U(strHeaders), U(strBody), 0, nTimeLimitMs});
        HttpResponse response = Next();
        size_t i = requests.size() - 1;
        unsigned nTakes = i < durationsMs.size() ? durationsMs[i] : 0;
        if (pClock)
            pClock->ullNowMs += nTakes < nTimeLimitMs ? nTakes : nTimeLimitMs;
        return nTakes > nTimeLimitMs ? NoAnswer() : response;
    }

    static HttpResponse Status(int nStatus, const std::string& strBody = "")
    {
        HttpResponse r;
        r.bAnswered = true;
        r.nStatus = nStatus;
        r.strBody = strBody;
        return r;
    }
    static HttpResponse NoAnswer() { return HttpResponse(); }

    std::vector<HttpResponse> script;
    std::vector<unsigned> durationsMs;
    CFakeClock* pClock = nullptr;
    std::vector<Request> requests;

private:
    HttpResponse Next()
    {
        if (requests.size() > script.size())
            return NoAnswer();
        return script[requests.size() - 1];
    }
};
