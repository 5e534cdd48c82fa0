// An item view that records every call as one line of text, and loads the
// program's own layouts for the tests that act on a real one.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ItemView.h"

class CRecordingView : public IItemView {
public:
    bool SetItemText(int nId, const KString& strText) override
    {
        vecCalls.push_back("text " + std::to_string(nId) + " " + WideToUtf8(strText));
        return true;
    }
    bool SetItemAttribute(int nId, const char* pszName, const char* pszValue) override
    {
        vecCalls.push_back("attr " + std::to_string(nId) + " " + pszName + "=" + pszValue);
        return true;
    }
    bool SetRichText(int nId, const KString& strMarkup) override
    {
        vecCalls.push_back("rich " + std::to_string(nId) + " " + WideToUtf8(strMarkup));
        return true;
    }
    std::vector<std::string> vecCalls;
};

inline CString U(const char* psz) { return CString::FromUtf8(psz); }
inline KString WS(const char* psz) { return AsciiToWide(psz); }

inline std::string ReadRes(const char* pszName)
{
    std::ifstream in(std::string(OMBREL_RES_DIR) + "/" + pszName, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
