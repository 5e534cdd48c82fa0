#include "StartupSeams.h"

#ifdef OMBREL_TEST_SEAMS

#include <cstdarg>
#include <cwchar>
#include <string>

#include "WlHandle.h"

bool SeamFlag(const WCHAR* pszName)
{
    WCHAR szValue[8] = {};
    DWORD cch = ::GetEnvironmentVariableW(pszName, szValue, 8);
    return cch == 1 && szValue[0] == L'1';
}

void SeamTrace(const WCHAR* pszFormat, ...)
{
    WCHAR szFile[MAX_PATH] = {};
    DWORD cch = ::GetEnvironmentVariableW(L"OMBREL_TEST_TRACE", szFile, MAX_PATH);
    if (cch == 0 || cch >= MAX_PATH)
        return;
    WCHAR szLine[1024] = {};
    va_list args;
    va_start(args, pszFormat);
    _vsnwprintf(szLine, 1022, pszFormat, args);
    va_end(args);
    szLine[1022] = 0;
    wcscat(szLine, L"\n");
    SeamAppendText(szFile, szLine, int(wcslen(szLine)));
}

void SeamAppendText(const WCHAR* pszFile, const WCHAR* pszText, int cchText)
{
    int cb = ::WideCharToMultiByte(CP_UTF8, 0, pszText, cchText, nullptr, 0, nullptr, nullptr);
    if (cb <= 0)
        return;
    std::string strUtf8(size_t(cb), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, pszText, cchText, &strUtf8[0], cb, nullptr, nullptr);
    // One open per call: nothing stays open between calls.
    CKernelHandle file(::CreateFileW(pszFile, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsOwned())
        return;
    DWORD cbWritten = 0;
    ::WriteFile(file, strUtf8.data(), DWORD(cb), &cbWritten, nullptr);
}

#endif
