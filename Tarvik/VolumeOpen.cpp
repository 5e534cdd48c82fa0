/*
 * Opens a volume as a raw device from a drive path and copies its first sector out for the caller.
 */
#include "VolumeOpen.h"

#include <cstring>

CString DevicePathOf(const WCHAR* pszPath)
{
    CString strDevice(W("\\\\.\\"));
    // Only the first two characters are kept: "D:\dir" becomes "\\.\D:".
    for (int i = 0; i < 2 && pszPath[i]; ++i)
        strDevice += pszPath[i];
    return strDevice;
}

bool OpenVolume(const WCHAR* pszPath, BYTE* pbyBootSector, TvHandle& hVolume)
{
    if (!pszPath || !pbyBootSector)
        return false;
    // A handle that is already open is closed first, so the caller's handle is always replaced.
    if (hVolume) {
        TvCloseHandle(hVolume);
        hVolume = nullptr;
    }
    bool bResult = true;
    TvHandle h = TvOpenVolume(DevicePathOf(pszPath));
    if (!h) {
        TvDebugOutput(W("Open Path Fail\xFF01\n"));
        bResult = false;
    }
    BYTE byBoot[BOOT_SECTOR_SIZE] = {};
    if (!TvReadAt(h, 0, byBoot, sizeof(byBoot))) {
        TvDebugOutput(W("Read Disk Fail\xFF01\n"));
        // After a failed read, the caller gets a zeroed boot sector.
        std::memset(byBoot, 0, sizeof(byBoot));
        bResult = false;
    }
    std::memcpy(pbyBootSector, byBoot, sizeof(byBoot));
    // hVolume takes h in every case; bResult tells whether the open and read both worked.
    hVolume = h;
    return bResult;
}
