// The geometry of a FAT12/16 or FAT32 volume, taken from its boot sector
// and checked before any position is computed from it.
#pragma once

#include <cstdint>

#include "../util/ByteView.h"
#include "ClusterLayout.h"

enum FatWidth {
    FAT_WIDTH_12 = 12,
    FAT_WIDTH_16 = 16,
    FAT_WIDTH_32 = 32,
};

struct FatGeometry {
    uint32_t dwBytesPerSector;
    uint32_t dwSectorsPerCluster;
    uint32_t dwReservedSectors;
    uint32_t dwNumberOfFats;
    uint32_t dwRootEntryCount;
    uint64_t ullSectorsPerFat;
    uint32_t dwRootCluster; // FAT32 only
    uint64_t ullTotalSectors;
    uint64_t ullRootDirSectors;
    FatWidth eWidth;
    ClusterLayout layout; // the data clusters, numbered 2 .. layout.ullClusterCount + 1

    uint64_t FatOffset() const { return uint64_t(dwReservedSectors) * dwBytesPerSector; }
    uint64_t FatBytes() const { return ullSectorsPerFat * dwBytesPerSector; }
    uint64_t RootRegionOffset() const
    {
        return (uint64_t(dwReservedSectors) + uint64_t(dwNumberOfFats) * ullSectorsPerFat) * dwBytesPerSector;
    }
    uint64_t RootRegionBytes() const { return ullRootDirSectors * dwBytesPerSector; }
    uint64_t VolumeBytes() const { return ullTotalSectors * dwBytesPerSector; }
};

// Parses and checks the boot sector for code 16 (FAT12 or FAT16; fewer than
// 4085 clusters read as FAT12) or code 32. False for a volume whose geometry
// would divide by zero or place structures outside the volume.
bool ParseFatBootSector(ByteView boot, int nFileSystem, FatGeometry& out);
