// What both sides of the device layer keep of an open volume or output file
// beside the platform's own handle: the sector sizes that reads align to.
// TvSetSectorSize and TvReadAt need nothing else, so they are written once;
// each side gives only its one raw read.
#pragma once

#include <cstddef>
#include <cstdint>

#include "TvDevice.h"

// A side's file derives from this, and a TvHandle always points at this
// part of it (a side converts through it both ways).
struct CDeviceFile {
    explicit CDeviceFile(uint32_t dwDeviceSectorSize) : dwDeviceSector(dwDeviceSectorSize), dwSector(dwDeviceSectorSize)
    {
    }

    uint32_t dwDeviceSector; // what the device takes a read in
    uint32_t dwSector;       // what reads align to
    bool bReadFailed = false; // a read through this handle has failed
};

inline CDeviceFile* DeviceFileOf(TvHandle h) { return static_cast<CDeviceFile*>(h); }

// Each side: one positioned read of exactly cb bytes from the file behind
// pDevice (a CDeviceFile*); cb and the offset are whole sectors.
bool ReadDeviceSectors(void* pDevice, uint64_t ullOffset, void* pBuffer, size_t cb);
