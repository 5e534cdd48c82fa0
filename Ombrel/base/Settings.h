// The program's settings file, "setting.ini" in the program folder,
// section "Ombrel": the saved language and the two hosts the program talks
// to. The maker's web host serves the version file and the pages that the
// program opens; the statistics host receives the usage statistics.
#pragma once

#include <windows.h>

#include "CString.h"

const WCHAR SETTINGS_FILE_NAME[] = L"setting.ini";
const WCHAR SETTINGS_SECTION[] = L"Ombrel";
const WCHAR DEFAULT_WEB_HOST[] = L"www.ombrel.example"; // a reserved name that never resolves

// The program folder's "setting.ini".
CString GetSettingsIniPath();
// "WebHost", "www.ombrel.example" when absent or empty.
CString GetWebHost();
// "StatsHost", empty by default: nothing is posted then.
CString GetStatsHost();
// "Language": the name of the language last applied, "English" by default.
CString GetSavedLanguage();
// Into a file kept in UTF-16LE, so that a name in any script is found again.
void SaveLanguage(const CString& strName);
// "http://" + the web host + "/" + the page, for example "contact".
CString WebPageUrl(const WCHAR* pszPage);
