/*
 * Reads a file's fixed version from its version resource and formats it; a failure at any step
 * gives the zero version.
 */
#include "FileVersion.h"

#include <vector>

#include "VersionText.h"

CString GetFileVersionString(const CString& strPath)
{
    DWORD dwHandle = 0;
    DWORD cb = ::GetFileVersionInfoSizeW(strPath.GetString(), &dwHandle);
    std::vector<BYTE> vecBlock(cb);
    VS_FIXEDFILEINFO* pInfo = nullptr;
    UINT cbInfo = 0;
    // A size of 0 means the file has no resource; the size check makes sure the root block covers
    // VS_FIXEDFILEINFO before its fields are read.
    if (cb == 0 || !::GetFileVersionInfoW(strPath.GetString(), 0, cb, vecBlock.data())
        || !::VerQueryValueW(vecBlock.data(), L"\\", reinterpret_cast<void**>(&pInfo), &cbInfo) || !pInfo
        || cbInfo < sizeof(VS_FIXEDFILEINFO))
        return FormatFileVersion(0, 0);
    return FormatFileVersion(pInfo->dwFileVersionMS, pInfo->dwFileVersionLS);
}
