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

namespace {

// A test that reads a log from another process may hold it, a moment, in a
// way that refuses writers: a line is tried again a few times before it is
// given up.
const int APPEND_TRIES = 10;
const DWORD APPEND_RETRY_MS = 20;

// The file named by OMBREL_TEST_TRACE; false when none is.
bool TraceFile(WCHAR (&szFile)[MAX_PATH])
{
    DWORD cch = ::GetEnvironmentVariableW(L"OMBREL_TEST_TRACE", szFile, MAX_PATH);
    return cch > 0 && cch < MAX_PATH;
}

// 0 once the bytes are at the file's end, else the error that kept them out.
DWORD AppendBytes(const WCHAR* pszFile, const std::string& strBytes)
{
    DWORD dwError = ERROR_SHARING_VIOLATION;
    for (int nTry = 0; nTry < APPEND_TRIES && dwError == ERROR_SHARING_VIOLATION; ++nTry) {
        if (nTry > 0)
            ::Sleep(APPEND_RETRY_MS);
        // One open per line: nothing stays open between lines.
        CKernelHandle file(::CreateFileW(pszFile, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                         OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.IsOwned()) {
            dwError = ::GetLastError();
            continue;
        }
        DWORD cbWritten = 0;
        if (!::WriteFile(file, strBytes.data(), DWORD(strBytes.size()), &cbWritten, nullptr))
            return ::GetLastError();
        return cbWritten == strBytes.size() ? 0 : ERROR_WRITE_FAULT;
    }
    return dwError;
}

} // namespace

void SeamTrace(const WCHAR* pszFormat, ...)
{
    WCHAR szFile[MAX_PATH] = {};
    if (!TraceFile(szFile))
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
    DWORD dwError = AppendBytes(pszFile, strUtf8);
    if (dwError == 0)
        return;
    // A test waits for its lines: one lost without a word would look like
    // something the program never did.
    WCHAR szTrace[MAX_PATH] = {};
    if (TraceFile(szTrace) && lstrcmpiW(szTrace, pszFile) != 0) {
        SeamTrace(L"seam line lost %ls error %lu", pszFile, dwError);
        return;
    }
    WCHAR szNote[MAX_PATH + 64] = {};
    _snwprintf(szNote, MAX_PATH + 63, L"Ombrel: a trace line was lost, error %lu\n", dwError);
    ::OutputDebugStringW(szNote);
}

#endif
