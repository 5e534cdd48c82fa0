// Stand-ins for the profile functions, the folder search and the HTTP
// client, shared by the services' tests.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "HttpClient.h"
#include "LanguageCatalogue.h"
#include "ProfileStore.h"

inline CString T(const char* psz) { return CString::FromUtf8(psz); }
inline std::string U(const CString& s) { return s.ToUtf8(); }

// INI files in memory; a read is cut as the platform's buffer cuts it.
class CFakeProfileStore : public IProfileStore {
public:
    typedef std::tuple<std::string, std::string, std::string> Key;

    void Set(const char* file, const char* section, const char* key, const CString& value)
    {
        values[Key(file, section, key)] = value;
    }
    bool Has(const char* file, const char* section, const char* key) const
    {
        return values.count(Key(file, section, key)) != 0;
    }
    CString Get(const char* file, const char* section, const char* key) const
    {
        auto it = values.find(Key(file, section, key));
        return it == values.end() ? CString() : it->second;
    }

    CString ReadString(const CString& strFile, const WCHAR* pszSection, const WCHAR* pszKey, const WCHAR* pszDefault,
                       int cchBuffer) override
    {
        ++nReads;
        auto it = values.find(Key(U(strFile), U(pszSection), U(pszKey)));
        CString strValue = it == values.end() ? CString(pszDefault) : it->second;
        return strValue.Left(cchBuffer - 1);
    }
    int ReadInt(const CString& strFile, const WCHAR* pszSection, const WCHAR* pszKey, int nDefault) override
    {
        auto it = values.find(Key(U(strFile), U(pszSection), U(pszKey)));
        if (it == values.end())
            return nDefault;
        return std::atoi(U(it->second).c_str());
    }
    void WriteString(const CString& strFile, const WCHAR* pszSection, const WCHAR* pszKey,
                     const WCHAR* pszValue) override
    {
        std::string file = U(strFile), section = U(pszSection);
        if (!pszKey) {
            for (auto it = values.begin(); it != values.end();)
                it = std::get<0>(it->first) == file && std::get<1>(it->first) == section ? values.erase(it) : ++it;
            return;
        }
        values[Key(file, section, U(pszKey))] = pszValue;
    }

    std::map<Key, CString> values;
    int nReads = 0;
};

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
