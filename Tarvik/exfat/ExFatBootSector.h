// The geometry of an exFAT volume, taken from its main boot sector and
// checked before any position is computed from it.
#pragma once

#include <cstdint>

#include "../fat/ClusterLayout.h"
#include "../util/ByteView.h"

struct ExFatGeometry {
    uint32_t dwBytesPerSector;
    uint32_t dwSectorsPerCluster;
    uint64_t ullVolumeSectors;
    uint32_t dwFatOffset;        // sectors
    uint32_t dwFatLength;        // sectors
    uint32_t dwClusterHeapOffset; // sectors
    uint32_t dwClusterCount;     // clusters 2 .. dwClusterCount + 1
    uint32_t dwRootCluster;

    uint64_t ClusterBytes() const { return uint64_t(dwBytesPerSector) * dwSectorsPerCluster; }
    // Where the clusters of the heap lie.
    ClusterLayout Heap() const
    {
        ClusterLayout heap;
        heap.ullClusterBytes = ClusterBytes();
        heap.ullDataStart = uint64_t(dwBytesPerSector) * dwClusterHeapOffset;
        heap.ullClusterCount = dwClusterCount;
        return heap;
    }
    bool IsDataCluster(uint64_t c) const { return Heap().IsDataCluster(c); }
    uint64_t ClusterOffset(uint32_t c) const { return Heap().ClusterOffset(c); }
    uint64_t FatByteOffset() const { return uint64_t(dwFatOffset) * dwBytesPerSector; }
};

const uint8_t EXFAT_MIN_SECTOR_SHIFT = 9;
const uint8_t EXFAT_MAX_SECTOR_SHIFT = 12;
const uint8_t EXFAT_MAX_CLUSTER_SHIFT = 25; // sector shift + cluster shift
const uint32_t EXFAT_MAX_CLUSTER_COUNT = 0xFFFFFFF5;

// False when the shifts are out of range or the FAT, the cluster heap or
// the root directory would lie outside the volume.
bool ParseExFatBootSector(ByteView boot, ExFatGeometry& out);
