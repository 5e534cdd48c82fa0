// The geometry of an NTFS volume, taken from its boot sector and checked
// before any position is computed from it.
#pragma once

#include <cstdint>

#include "../util/ByteView.h"

const uint32_t NTFS_MIN_SECTOR_SIZE = 256;
const uint32_t NTFS_MAX_SECTOR_SIZE = 4096;
const uint32_t NTFS_MAX_CLUSTER_SIZE = 2u * 1024 * 1024;
const uint32_t NTFS_MIN_RECORD_SIZE = 512;
const uint32_t NTFS_MAX_RECORD_SIZE = 65536;

struct NtfsBootSector {
    uint32_t dwBytesPerSector;
    uint32_t dwSectorsPerCluster;
    uint32_t dwClusterSize;
    uint64_t ullTotalSectors;
    uint64_t ullMftLcn;
    uint32_t dwMftRecordSize;

    uint64_t ClusterOffset(uint64_t ullLcn) const { return ullLcn * dwClusterSize; }
    uint64_t ClusterCount() const { return ullTotalSectors / dwSectorsPerCluster; }
    uint64_t VolumeBytes() const { return ullTotalSectors * dwBytesPerSector; }
};

// Sectors per cluster from its boot byte: 2^(256 - x) for the bytes 0xF4 and
// above, else the byte itself, which must be a power of two. 0 when invalid.
uint32_t NtfsSectorsPerCluster(uint8_t byValue);

// Bytes per MFT record from the boot byte at 0x40, read as a signed byte:
// negative gives 2^-b, positive b clusters. False unless the result is a
// power of two from 512 to 65536.
bool NtfsRecordSize(uint8_t byValue, uint32_t dwClusterSize, uint32_t& dwSize);

// False for a sector size, cluster size or record size out of range, or an
// $MFT that starts outside the volume.
bool ParseNtfsBootSector(ByteView boot, NtfsBootSector& out);
