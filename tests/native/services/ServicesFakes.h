// Stand-ins for the profile functions, the folder search and the HTTP
// client, shared by the services' tests.
#pragma once

#include <string>
#include <vector>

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

// Answers each request with the next scripted response and keeps what was
// asked; with the script used up it answers like an unreachable host.
class CScriptedHttpClient : public IHttpClient {
public:
    struct Request {
        std::string verb, host, path, headers, body;
        size_t cbMax;
    };

    HttpResponse Get(const CString& strHost, const CString& strPath, size_t cbMax) override
    {
        requests.push_back({"GET", U(strHost), U(strPath), "", "", cbMax});
        return Next();
    }
    HttpResponse Post(const CString& strHost, const CString& strPath, const CString& strHeaders,
                      const CString& strBody) override
    {
        requests.push_back({"POST", U(strHost), U(strPath), U(strHeaders), U(strBody), 0});
        return Next();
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
    std::vector<Request> requests;

private:
    HttpResponse Next()
    {
        if (requests.size() > script.size())
            return NoAnswer();
        return script[requests.size() - 1];
    }
};
