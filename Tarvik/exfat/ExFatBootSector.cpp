/*
 * Reads the exFAT geometry fields from fixed offsets of the boot sector. It refuses any set of
 * values that would put the FAT, the cluster heap or the root cluster outside the volume, and
 * writes out only on success.
 */
#include "ExFatBootSector.h"

bool ParseExFatBootSector(ByteView boot, ExFatGeometry& out)
{
    if (!boot.Has(0, 512))
        return false;
    uint8_t bySectorShift = boot.U8(0x6C);
    uint8_t byClusterShift = boot.U8(0x6D);
    // Shifts 9 to 12 give sectors of 512 to 4096 bytes; together the two shifts may reach at most
    // 25, for clusters of up to 32 MiB.
    if (bySectorShift < EXFAT_MIN_SECTOR_SHIFT || bySectorShift > EXFAT_MAX_SECTOR_SHIFT ||
        byClusterShift > EXFAT_MAX_CLUSTER_SHIFT - bySectorShift)
        return false;
    ExFatGeometry g = {};
    g.dwBytesPerSector = 1u << bySectorShift;
    g.dwSectorsPerCluster = 1u << byClusterShift;
    g.ullVolumeSectors = boot.U64(0x48);
    g.dwFatOffset = boot.U32(0x50);
    g.dwFatLength = boot.U32(0x54);
    g.dwClusterHeapOffset = boot.U32(0x58);
    g.dwClusterCount = boot.U32(0x5C);
    g.dwRootCluster = boot.U32(0x60);
    if (g.dwClusterCount == 0 || g.dwClusterCount > EXFAT_MAX_CLUSTER_COUNT || g.dwFatOffset == 0)
        return false;
    // The FAT holds an entry for every cluster, and lies before the heap.
    if (uint64_t(g.dwFatLength) * g.dwBytesPerSector < (uint64_t(g.dwClusterCount) + 2) * 4 ||
        uint64_t(g.dwFatOffset) + g.dwFatLength > g.dwClusterHeapOffset)
        return false;
    if (uint64_t(g.dwClusterHeapOffset) + uint64_t(g.dwClusterCount) * g.dwSectorsPerCluster > g.ullVolumeSectors)
        return false;
    if (!g.IsDataCluster(g.dwRootCluster))
        return false;
    out = g;
    return true;
}
