#include "Settings.h"

#include "ProgramFolder.h"

namespace {

CString ReadSetting(const WCHAR* pszKey, const WCHAR* pszDefault)
{
    WCHAR szValue[260] = {};
    ::GetPrivateProfileStringW(SETTINGS_SECTION, pszKey, pszDefault, szValue, 260, GetSettingsIniPath().GetString());
    return CString(szValue);
}

} // namespace

CString GetSettingsIniPath()
{
    CString strFolder;
    GetProgramFolder(strFolder);
    return strFolder + L"\\" + SETTINGS_FILE_NAME;
}

CString GetWebHost()
{
    CString strHost = ReadSetting(L"WebHost", DEFAULT_WEB_HOST);
    return strHost.IsEmpty() ? CString(DEFAULT_WEB_HOST) : strHost;
}

CString GetStatsHost()
{
    return ReadSetting(L"StatsHost", L"");
}

CString GetSavedLanguage()
{
    return ReadSetting(L"Language", L"English");
}

void SaveLanguage(const CString& strName)
{
    ::WritePrivateProfileStringW(SETTINGS_SECTION, L"Language", strName.GetString(), GetSettingsIniPath().GetString());
}

CString WebPageUrl(const WCHAR* pszPage)
{
    return CString(L"http://") + GetWebHost() + L"/" + pszPage;
}
