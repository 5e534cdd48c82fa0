/*
 * Reads the boot sector's geometry fields at their fixed offsets, rejects inconsistent values, and
 * derives where the data clusters begin and how many there are. The result is written to out only
 * when every check passes, so a failed parse leaves the caller's geometry untouched.
 */
#include "FatBootSector.h"

#include "FileSystemCodes.h"

namespace {

// Zero is excluded explicitly; for nonzero v, v & (v - 1) clears the lowest set bit, which leaves
// zero only when exactly one bit was set.
bool IsPowerOfTwo(uint32_t v) { return v && !(v & (v - 1)); }

} // namespace

bool ParseFatBootSector(ByteView boot, int nFileSystem, FatGeometry& out)
{
    if (boot.Size() < 512 || (nFileSystem != FS_FAT16 && nFileSystem != FS_FAT32))
        return false;
    FatGeometry g = {};
    g.dwBytesPerSector = boot.U16(11);
    g.dwSectorsPerCluster = boot.U8(13);
    g.dwReservedSectors = boot.U16(14);
    g.dwNumberOfFats = boot.U8(16);
    g.dwRootEntryCount = boot.U16(17);
    uint32_t dwTotal16 = boot.U16(19);
    uint32_t dwTotal32 = boot.U32(32);
    // The 16-bit total is used when it is nonzero; zero there means the count is in the 32-bit
    // field.
    g.ullTotalSectors = dwTotal16 ? dwTotal16 : dwTotal32;

    if (!IsPowerOfTwo(g.dwBytesPerSector) || g.dwBytesPerSector < 512 || g.dwBytesPerSector > 4096)
        return false;
    if (!IsPowerOfTwo(g.dwSectorsPerCluster) || g.dwSectorsPerCluster > 128)
        return false;
    if (g.dwReservedSectors < 1 || g.dwNumberOfFats < 1)
        return false;

    if (nFileSystem == FS_FAT16) {
        g.ullSectorsPerFat = boot.U16(22);
        if (g.dwRootEntryCount == 0)
            return false;
        // Root entries are 32 bytes each, rounded up to whole sectors: 512 entries at 512 bytes
        // per sector give 32 sectors.
        g.ullRootDirSectors = (uint64_t(g.dwRootEntryCount) * 32 + g.dwBytesPerSector - 1) / g.dwBytesPerSector;
    } else {
        g.ullSectorsPerFat = boot.U32(36);
        g.dwRootCluster = boot.U32(44);
        g.ullRootDirSectors = 0;
    }
    if (g.ullSectorsPerFat == 0)
        return false;

    const uint64_t ullFirstDataSector =
        g.dwReservedSectors + g.dwNumberOfFats * g.ullSectorsPerFat + g.ullRootDirSectors;
    if (g.ullTotalSectors <= ullFirstDataSector)
        return false;
    ClusterLayout& layout = g.layout;
    layout.ullClusterBytes = uint64_t(g.dwBytesPerSector) * g.dwSectorsPerCluster;
    layout.ullDataStart = ullFirstDataSector * g.dwBytesPerSector;
    layout.ullClusterCount = (g.ullTotalSectors - ullFirstDataSector) / g.dwSectorsPerCluster;
    if (layout.ullClusterCount == 0)
        return false;

    if (nFileSystem == FS_FAT32) {
        g.eWidth = FAT_WIDTH_32;
        // Cluster numbers are 28 bits wide.
        if (layout.ullClusterCount > 0x0FFFFFF5)
            layout.ullClusterCount = 0x0FFFFFF5;
        if (!layout.IsDataCluster(g.dwRootCluster))
            return false;
    } else {
        // FAT12 or FAT16 is chosen by cluster count, not by the code passed in.
        g.eWidth = layout.ullClusterCount < 4085 ? FAT_WIDTH_12 : FAT_WIDTH_16;
        if (layout.ullClusterCount > 0xFFF5)
            layout.ullClusterCount = 0xFFF5;
    }
    // Clusters past the FAT's end stay data clusters: their entries read as
    // 0 (free, and the end of a chain; CFatTable::EntryOf), so the count
    // needs no clamp to the table's size.
    out = g;
    return true;
}
