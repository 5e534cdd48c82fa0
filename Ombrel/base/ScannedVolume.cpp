#include "ScannedVolume.h"

#include <vector>

#include "SafeNames.h"
#include "WlHandle.h"

namespace {

// "\\?\Volume{...}\" of the volume that holds the path, through its
// volume path (a drive root or the folder where a volume is mounted).
CString VolumeNameOf(const CString& strPath)
{
    if (strPath.IsEmpty())
        return CString();
    std::vector<WCHAR> vecVolumePath(size_t(strPath.GetLength()) + MAX_PATH, 0);
    if (!::GetVolumePathNameW(strPath.GetString(), vecVolumePath.data(), DWORD(vecVolumePath.size())))
        return CString();
    WCHAR szName[MAX_PATH] = {};
    if (!::GetVolumeNameForVolumeMountPointW(vecVolumePath.data(), szName, MAX_PATH))
        return CString();
    return CString(szName);
}

// Opened for its attributes only: nothing may be written there.
HANDLE OpenForAttributes(const CString& strPlatformPath)
{
    return ::CreateFileW(strPlatformPath.GetString(), FILE_READ_ATTRIBUTES,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// The serial number of the volume that holds the opened file; 0 when the
// platform does not say.
unsigned long VolumeSerialOf(HANDLE hFile)
{
    DWORD dwSerial = 0;
    if (!::GetVolumeInformationByHandleW(hFile, nullptr, 0, &dwSerial, nullptr, nullptr, nullptr, 0))
        return 0;
    return dwSerial;
}

CString FinalPathOf(HANDLE hFile, DWORD dwFlags)
{
    std::vector<WCHAR> vec(MAX_PATH, 0);
    for (int nTry = 0; nTry < 2; ++nTry) {
        DWORD cch = ::GetFinalPathNameByHandleW(hFile, vec.data(), DWORD(vec.size()), dwFlags);
        if (cch == 0)
            return CString();
        if (cch < vec.size())
            return CString(vec.data(), int(cch));
        vec.assign(size_t(cch) + 1, 0);
    }
    return CString();
}

void AddComputerName(COMPUTER_NAME_FORMAT eFormat, std::vector<CString>& vecNames)
{
    WCHAR szName[256] = {};
    DWORD cch = 256;
    if (::GetComputerNameExW(eFormat, szName, &cch) && cch > 0)
        vecNames.push_back(CString(szName, int(cch)));
}

} // namespace

TargetVolumeFacts GatherTargetVolumeFacts(const CString& strFolder, const CString& strScannedRoot)
{
    TargetVolumeFacts facts;
    facts.strFolder = strFolder;
    facts.strScannedRoot = strScannedRoot;
    facts.strFolderVolume = VolumeNameOf(strFolder);
    facts.strScannedVolume = VolumeNameOf(strScannedRoot);
    // The folder itself, wherever its name leads (a SUBST letter, a share).
    CString strPlatform;
    if (ToPlatformPath(strFolder, strPlatform)) {
        CKernelHandle hFolder(OpenForAttributes(strPlatform));
        if (hFolder.IsOwned()) {
            facts.ulFolderSerial = VolumeSerialOf(hFolder);
            facts.strFinalPath = FinalPathOf(hFolder, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
            facts.strFinalGuidPath = FinalPathOf(hFolder, FILE_NAME_NORMALIZED | VOLUME_NAME_GUID);
        }
    }
    if (!strScannedRoot.IsEmpty()) {
        CKernelHandle hRoot(OpenForAttributes(strScannedRoot));
        if (hRoot.IsOwned())
            facts.ulScannedSerial = VolumeSerialOf(hRoot);
    }
    AddComputerName(ComputerNameNetBIOS, facts.vecLocalHosts);
    AddComputerName(ComputerNameDnsHostname, facts.vecLocalHosts);
    AddComputerName(ComputerNameDnsFullyQualified, facts.vecLocalHosts);
    return facts;
}

bool IsPathOnScannedVolume(const CString& strPath, const CString& strScannedRoot)
{
    return IsTargetOnScannedVolume(GatherTargetVolumeFacts(strPath, strScannedRoot));
}
