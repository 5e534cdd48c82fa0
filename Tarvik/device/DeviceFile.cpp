/*
 * Sets a handle's read alignment and reads through it by whole sectors, marking the handle once
 * any read fails.
 */
#include "DeviceFile.h"

#include "SectorRead.h"

void TvSetSectorSize(TvHandle h, uint32_t dwBytes)
{
    if (h) {
        CDeviceFile& f = *DeviceFileOf(h);
        // The larger of device and volume sector, each taken as the default when invalid.
        f.dwSector = AlignmentOf(f.dwDeviceSector, dwBytes);
    }
}

bool TvReadAt(TvHandle h, uint64_t ullOffset, void* pBuffer, size_t cb)
{
    if (!h)
        return false;
    CDeviceFile* pFile = DeviceFileOf(h);
    if (ReadBySectors(ReadDeviceSectors, pFile, pFile->dwSector, ullOffset, pBuffer, cb))
        return true;
    // The mark is never cleared; TvReadHasFailed reports it.
    pFile->bReadFailed = true;
    return false;
}

bool TvReadHasFailed(TvHandle h) { return h && DeviceFileOf(h)->bReadFailed; }
