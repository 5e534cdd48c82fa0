#include "Settings.h"

#include <string>

#include "ProgramFolder.h"
#include "UnicodeProfileFile.h"
#include "WlHandle.h"

namespace {

CString ReadSetting(const WCHAR* pszKey, const WCHAR* pszDefault)
{
    WCHAR szValue[260] = {};
    ::GetPrivateProfileStringW(SETTINGS_SECTION, pszKey, pszDefault, szValue, 260, GetSettingsIniPath().GetString());
    return CString(szValue);
}

// Leaves the file in UTF-16LE with its mark before the profile functions
// first write a name into it (see UnicodeProfileFile.h). A file that
// cannot be opened is left to them.
void StartUnicodeFile(const CString& strPath)
{
    // They keep what they read of a file: dropped, the next write reads the
    // file as it is left here.
    ::WritePrivateProfileStringW(nullptr, nullptr, nullptr, strPath.GetString());
    CKernelHandle hFile(::CreateFileW(strPath.GetString(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                      OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!hFile.IsOwned())
        return;
    LARGE_INTEGER liSize = {};
    if (!::GetFileSizeEx(hFile, &liSize))
        return;
    ULONGLONG ullSize = ULONGLONG(liSize.QuadPart);
    // A file too large to be ours is only looked at, and left as it is.
    std::string strBytes(size_t(ullSize < PROFILE_FILE_CONVERT_MAX_BYTES ? ullSize : PROFILE_FILE_CONVERT_MAX_BYTES),
                         '\0');
    DWORD cbRead = 0;
    if (!strBytes.empty() && (!::ReadFile(hFile, &strBytes[0], DWORD(strBytes.size()), &cbRead, nullptr) ||
                              cbRead != strBytes.size()))
        return;
    std::string strNew;
    switch (DecideProfileFileStart(true, ullSize, strBytes)) {
    case PROFILE_FILE_KEEP:
        return;
    case PROFILE_FILE_CREATE:
        strNew = Utf16LeWithMark(CString());
        break;
    case PROFILE_FILE_CONVERT: {
        // As the profile functions read a file without a mark.
        int cch = ::MultiByteToWideChar(CP_ACP, 0, strBytes.data(), int(strBytes.size()), nullptr, 0);
        if (cch <= 0)
            return;
        std::wstring strText(size_t(cch), L'\0');
        ::MultiByteToWideChar(CP_ACP, 0, strBytes.data(), int(strBytes.size()), &strText[0], cch);
        strNew = Utf16LeWithMark(CString(strText.c_str(), cch));
        break;
    }
    }
    DWORD cbWritten = 0;
    if (::SetFilePointer(hFile, 0, nullptr, FILE_BEGIN) != 0 ||
        !::WriteFile(hFile, strNew.data(), DWORD(strNew.size()), &cbWritten, nullptr))
        return;
    ::SetEndOfFile(hFile);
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
    StartUnicodeFile(GetSettingsIniPath());
    ::WritePrivateProfileStringW(SETTINGS_SECTION, L"Language", strName.GetString(), GetSettingsIniPath().GetString());
}

CString WebPageUrl(const WCHAR* pszPage)
{
    return CString(L"http://") + GetWebHost() + L"/" + pszPage;
}
