/*
 * Turns the boot sector's raw fields into checked volume geometry: sector size, cluster size, MFT
 * record size, total sectors and the $MFT's first cluster. ParseNtfsBootSector reads the fields,
 * then decodes the two encoded bytes through NtfsSectorsPerCluster and NtfsRecordSize. It rejects
 * any value outside the header's ranges before filling out, so the offsets computed later stay
 * inside 64 bits.
 */
#include "NtfsBootSector.h"

namespace {

bool IsPowerOfTwo(uint64_t v) { return v && !(v & (v - 1)); }

} // namespace

uint32_t NtfsSectorsPerCluster(uint8_t byValue)
{
    if (byValue >= 0xF4)
        return 1u << (256 - byValue);
    return IsPowerOfTwo(byValue) ? byValue : 0;
}

bool NtfsRecordSize(uint8_t byValue, uint32_t dwClusterSize, uint32_t& dwSize)
{
    // Read as signed, 0xF6 is −10, giving 2^10 = 1024 bytes; the cap of 16 keeps the shift small
    // and is checked again by the range test below.
    int8_t nValue = int8_t(byValue);
    uint64_t ullSize;
    if (nValue < 0) {
        if (-nValue > 16)
            return false;
        ullSize = 1ull << -nValue;
    } else {
        // A positive count of at most 127 clusters of at most 2 MiB fits in 64 bits before the
        // range check.
        ullSize = uint64_t(nValue) * dwClusterSize;
    }
    if (!IsPowerOfTwo(ullSize) || ullSize < NTFS_MIN_RECORD_SIZE || ullSize > NTFS_MAX_RECORD_SIZE)
        return false;
    dwSize = uint32_t(ullSize);
    return true;
}

bool ParseNtfsBootSector(ByteView boot, NtfsBootSector& out)
{
    uint16_t wBytesPerSector;
    uint8_t bySectorsPerCluster, byRecord;
    uint64_t ullTotalSectors, ullMftLcn;
    if (!boot.Le16(0x0B, wBytesPerSector) || !boot.Le8(0x0D, bySectorsPerCluster) ||
        !boot.Le64(0x28, ullTotalSectors) || !boot.Le64(0x30, ullMftLcn) || !boot.Le8(0x40, byRecord))
        return false;
    if (!IsPowerOfTwo(wBytesPerSector) || wBytesPerSector < NTFS_MIN_SECTOR_SIZE ||
        wBytesPerSector > NTFS_MAX_SECTOR_SIZE)
        return false;
    uint32_t dwSectorsPerCluster = NtfsSectorsPerCluster(bySectorsPerCluster);
    if (!dwSectorsPerCluster)
        return false;
    uint64_t ullClusterSize = uint64_t(wBytesPerSector) * dwSectorsPerCluster;
    if (ullClusterSize > NTFS_MAX_CLUSTER_SIZE)
        return false;
    uint32_t dwRecordSize;
    if (!NtfsRecordSize(byRecord, uint32_t(ullClusterSize), dwRecordSize))
        return false;
    // This bound keeps VolumeBytes, sectors times sector size, inside 64 bits.
    if (ullTotalSectors > UINT64_MAX / wBytesPerSector)
        return false;
    // The cluster count bounds every LCN, so LCN × cluster size cannot overflow.
    uint64_t ullClusters = ullTotalSectors / dwSectorsPerCluster;
    if (ullMftLcn >= ullClusters)
        return false;
    out.dwBytesPerSector = wBytesPerSector;
    out.dwSectorsPerCluster = dwSectorsPerCluster;
    out.dwClusterSize = uint32_t(ullClusterSize);
    out.ullTotalSectors = ullTotalSectors;
    out.ullMftLcn = ullMftLcn;
    out.dwMftRecordSize = dwRecordSize;
    return true;
}
