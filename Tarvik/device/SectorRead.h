// Raw volumes are read in whole sectors only. This is the one place that
// widens a request to the sectors around it and copies out the part asked
// for; both device sides read through it.
#pragma once

#include <cstddef>
#include <cstdint>

const uint32_t DEFAULT_SECTOR_SIZE = 512;
const uint32_t MAX_SECTOR_SIZE = 4096;

// One positioned read of exactly cb bytes from the device; cb and the
// offset are whole sectors.
typedef bool (*RawReadFn)(void* pDevice, uint64_t ullOffset, void* pBuffer, size_t cb);

// Reads exactly cb bytes at ullOffset. A request that is not sector-aligned
// goes through a bounce buffer; an aligned one is read in place.
bool ReadBySectors(RawReadFn pfnRead, void* pDevice, uint32_t dwSectorSize, uint64_t ullOffset, void* pBuffer,
                   size_t cb);

// The size that reads align to: the larger of the device's own sector and
// the one the volume's boot sector gives. A value that is no power of two
// from 512 to 4096 counts for nothing.
uint32_t AlignmentOf(uint32_t dwDeviceSector, uint32_t dwVolumeSector);
