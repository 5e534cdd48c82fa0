#include "ServicesHarness.h"

#include <cstdlib>
#include <vector>

namespace services_test {

std::wstring ProgramFolder()
{
    WCHAR szPath[MAX_PATH] = {};
    // `cch` is the count of characters copied, so the string holds no trailing zeros.
    DWORD cch = ::GetModuleFileNameW(nullptr, szPath, MAX_PATH);
    std::wstring str(szPath, cch);
    // Cuts at the last backslash, e.g. "C:\t\Ombrel.exe" gives "C:\t"; with no backslash, `rfind`
    // gives `npos` and the whole string is kept.
    return str.substr(0, str.rfind(L'\\'));
}

std::wstring ProgramFile(const wchar_t* pszName) { return ProgramFolder() + L"\\" + pszName; }

bool WriteFileBytes(const std::wstring& strPath, const std::string& strBytes)
{
    // `CREATE_ALWAYS` truncates an existing file, so the file ends up holding exactly these bytes.
    HANDLE hFile = ::CreateFileW(strPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    DWORD cb = 0;
    BOOL bOk = ::WriteFile(hFile, strBytes.data(), DWORD(strBytes.size()), &cb, nullptr);
    ::CloseHandle(hFile);
    // A short write counts as a failure even when `WriteFile` succeeded.
    return bOk && cb == strBytes.size();
}

bool FileExists(const std::wstring& strPath) { return ::GetFileAttributesW(strPath.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::wstring ServerFolder()
{
    // Each byte is widened on its own and each '/' becomes '\', so "/tmp/srv" gives "Z:\tmp\srv";
    // with the variable unset the result is just "Z:".
    const char* psz = std::getenv("OMBREL_TEST_SERVER_DIR");
    std::wstring str = L"Z:";
    for (; psz && *psz; ++psz)
        str += *psz == '/' ? L'\\' : wchar_t(*psz);
    return str;
}

std::wstring ServerHost()
{
    std::string strPort = FileBytes(ServerFolder() + L"\\port");
    return L"127.0.0.1:" + std::wstring(strPort.begin(), strPort.end());
}

void ServeVersionFile(const std::string& strText)
{
    std::wstring strPath = ServerFolder() + L"\\version.txt";
    // Deleting the file rather than writing an empty one is what makes the server answer 404.
    if (strText.empty())
        ::DeleteFileW(strPath.c_str());
    else
        WriteFileBytes(strPath, strText);
}

void SetPostStatus(const std::string& strStatus) { WriteFileBytes(ServerFolder() + L"\\post_status", strStatus); }

std::string RequestLog() { return FileBytes(ServerFolder() + L"\\requests.log"); }

void ClearRequestLog() { ::DeleteFileW((ServerFolder() + L"\\requests.log").c_str()); }

std::string PostLog() { return FileBytes(ServerFolder() + L"\\posts.log"); }

std::string CookieLog() { return FileBytes(ServerFolder() + L"\\cookies.log"); }

void ClearPostLog()
{
    ::DeleteFileW((ServerFolder() + L"\\posts.log").c_str());
    ::DeleteFileW((ServerFolder() + L"\\cookies.log").c_str());
}

void WriteSettings(const wchar_t* pszWebHost, const wchar_t* pszStatsHost, const wchar_t* pszLanguage)
{
    std::wstring strPath = ProgramFile(L"setting.ini");
    ::DeleteFileW(strPath.c_str());
    if (pszWebHost)
        ::WritePrivateProfileStringW(L"Ombrel", L"WebHost", pszWebHost, strPath.c_str());
    if (pszStatsHost)
        ::WritePrivateProfileStringW(L"Ombrel", L"StatsHost", pszStatsHost, strPath.c_str());
    if (pszLanguage)
        ::WritePrivateProfileStringW(L"Ombrel", L"Language", pszLanguage, strPath.c_str());
}

void ForgetProfile(const std::wstring& strPath)
{
    // The profile functions keep a file they read; the program writes it
    // from another process.
    ::WritePrivateProfileStringW(nullptr, nullptr, nullptr, strPath.c_str());
}

std::wstring ReadSetting(const wchar_t* pszKey)
{
    ForgetProfile(ProgramFile(L"setting.ini"));
    WCHAR sz[512] = {};
    ::GetPrivateProfileStringW(L"Ombrel", pszKey, L"<none>", sz, 512, ProgramFile(L"setting.ini").c_str());
    return sz;
}

} // namespace services_test
