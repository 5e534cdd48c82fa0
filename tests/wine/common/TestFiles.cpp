/*
 * Reads files that the program under test may be writing at the same moment. ReadOnce makes one
 * open-and-read attempt and sorts the outcome into read, absent or refused. ReadTestFile repeats
 * it only while the refusal is a sharing or lock violation, and ReadFileBytes, FileBytes and
 * ReadLogLines are built on ReadTestFile.
 */
#include "TestFiles.h"

namespace {

// Pause between attempts. With the default wait of 10000 ms this allows about 500 attempts before
// giving up.
const DWORD REFUSED_RETRY_MS = 20;

// One open and read; dwError says why a refused one was refused.
TestFileRead ReadOnce(const std::wstring& strPath, std::string& strBytes, DWORD& dwError)
{
    strBytes.clear();
    HANDLE hFile = ::CreateFileW(strPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, 0, nullptr);
    if (hFile == INVALID_HANDLE_VALUE) {
        dwError = ::GetLastError();
        return dwError == ERROR_FILE_NOT_FOUND || dwError == ERROR_PATH_NOT_FOUND ? TEST_FILE_ABSENT
                                                                                  : TEST_FILE_REFUSED;
    }
    char buf[65536];
    DWORD cb = 0;
    bool bOk = true;
    while ((bOk = ::ReadFile(hFile, buf, sizeof(buf), &cb, nullptr) != FALSE) && cb > 0)
        strBytes.append(buf, cb);
    dwError = bOk ? 0 : ::GetLastError();
    ::CloseHandle(hFile);
    // A failed read leaves no partial bytes behind, so a caller never mistakes a cut-off file for
    // a whole one.
    if (!bOk)
        strBytes.clear();
    return bOk ? TEST_FILE_READ : TEST_FILE_REFUSED;
}

// Another process holds the file in a way that refuses this read, for now.
bool IsHeldByAnother(DWORD dwError) { return dwError == ERROR_SHARING_VIOLATION || dwError == ERROR_LOCK_VIOLATION; }

} // namespace

TestFileRead ReadTestFile(const std::wstring& strPath, std::string& strBytes, DWORD dwRefusedWaitMs)
{
    DWORD dwError = 0;
    TestFileRead result = ReadOnce(strPath, strBytes, dwError);
    // The unsigned subtraction keeps the elapsed time right across a GetTickCount wrap. A wait of
    // zero means exactly one attempt.
    for (DWORD dwStart = ::GetTickCount(); result == TEST_FILE_REFUSED && IsHeldByAnother(dwError) &&
                                           ::GetTickCount() - dwStart < dwRefusedWaitMs;) {
        ::Sleep(REFUSED_RETRY_MS);
        result = ReadOnce(strPath, strBytes, dwError);
    }
    return result;
}

bool ReadFileBytes(const std::wstring& strPath, std::string& strBytes)
{
    return ReadTestFile(strPath, strBytes) == TEST_FILE_READ;
}

std::string FileBytes(const std::wstring& strPath)
{
    std::string strBytes;
    ReadTestFile(strPath, strBytes);
    return strBytes;
}

bool ReadLogLines(const std::wstring& strPath, std::vector<std::string>& vecLines)
{
    std::string strAll;
    TestFileRead result = ReadTestFile(strPath, strAll);
    // On refusal vecLines keeps what it held before. An absent file leaves strAll empty, which
    // yields no lines and returns true.
    if (result == TEST_FILE_REFUSED)
        return false;
    vecLines.clear();
    size_t i = 0, j;
    // Only text ended by a newline becomes a line: "a\nb\nc" gives {"a", "b"}, and the
    // unterminated "c" is dropped.
    while ((j = strAll.find('\n', i)) != std::string::npos) {
        vecLines.push_back(strAll.substr(i, j - i));
        i = j + 1;
    }
    return true;
}
