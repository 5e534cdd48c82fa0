// What the services' Wine tests share: the program folder they run in (a
// private copy of the program with its language and image folders), its
// settings and statistics files, and the local stand-in server.
#pragma once

#include <windows.h>

#include <string>

#include "TestFiles.h"

namespace services_test {

// The folder of the test program, where Ombrel.exe and its files are copied.
std::wstring ProgramFolder();
std::wstring ProgramFile(const wchar_t* pszName);

bool WriteFileBytes(const std::wstring& strPath, const std::string& strBytes);
bool FileExists(const std::wstring& strPath);

// The stand-in server's folder, from OMBREL_TEST_SERVER_DIR (a Unix path).
std::wstring ServerFolder();
// "127.0.0.1:port" of the running server.
std::wstring ServerHost();
// Answers GET /version.txt with this text; an empty text answers 404.
void ServeVersionFile(const std::string& strText);
// The GET requests the server answered, one "GET path" line each.
std::string RequestLog();
void ClearRequestLog();
// The status the server gives to a POST; "silent" gives none for a minute,
// "trickle" a byte at a time for two minutes, "redirect" a 302 and a cookie.
void SetPostStatus(const std::string& strStatus);
// One line per POST received: "path accept body".
std::string PostLog();
// One line per POST received: its Cookie header, "-" for none.
std::string CookieLog();
void ClearPostLog();

// Writes "setting.ini" afresh with these hosts; null leaves a key out.
void WriteSettings(const wchar_t* pszWebHost, const wchar_t* pszStatsHost, const wchar_t* pszLanguage = nullptr);
std::wstring ReadSetting(const wchar_t* pszKey);
// Drops what the profile functions keep of a file that another process wrote.
void ForgetProfile(const std::wstring& strPath);

} // namespace services_test
