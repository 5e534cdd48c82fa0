/*
 * Builds the raw device path of a drive from the first two characters of its path, opens it and
 * reads the volume's first 512 bytes. Once both pointers are given, the caller's boot sector
 * buffer is always written, with zeros when the open or read failed.
 */
#include "VolumeOpen.h"

#include <cstring>

CString DevicePathOf(const WCHAR* pszPath)
{
    CString strDevice(W("\\\\.\\"));
    // Only the letter and colon are taken; a shorter string stops at its terminator.
    for (int i = 0; i < 2 && pszPath[i]; ++i)
        strDevice += pszPath[i];
    return strDevice;
}

bool OpenVolume(const WCHAR* pszPath, BYTE* pbyBootSector, CDeviceHandle& hVolume)
{
    if (!pszPath || !pbyBootSector)
        return false;
    // The earlier handle is closed before the device is opened again.
    hVolume.Reset();
    hVolume.Reset(TvOpenVolume(DevicePathOf(pszPath)));
    bool bResult = true;
    if (!hVolume) {
        TvDebugOutput(W("Open Path Fail\xFF01\n"));
        bResult = false;
    }
    BYTE byBoot[BOOT_SECTOR_SIZE] = {};
    if (!TvReadAt(hVolume.Get(), 0, byBoot, sizeof(byBoot))) {
        TvDebugOutput(W("Read Disk Fail\xFF01\n"));
        std::memset(byBoot, 0, sizeof(byBoot));
        bResult = false;
    }
    std::memcpy(pbyBootSector, byBoot, sizeof(byBoot));
    return bResult;
}
