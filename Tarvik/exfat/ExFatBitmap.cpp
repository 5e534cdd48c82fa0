/*
 * Tells whether a heap cluster is in use from the exFAT allocation bitmap. On the first call InUse
 * looks up the bitmap entry in the root directory and remembers whether it was found. PositionOf
 * walks the bitmap's FAT chain only as far as a lookup needs, caching each cluster it meets, to
 * turn a bitmap byte into a volume offset. InUse then reads the sector holding that byte and keeps
 * it, so the next lookup in the same sector needs no new read.
 */
#include "ExFatBitmap.h"

#include <algorithm>

#include "ExFatEntrySet.h"

bool ParseExFatBitmapEntry(ByteView entry, ExFatBitmapEntry& out)
{
    uint8_t byType = 0, byFlags = 0;
    // Flags bit 0 set marks the second bitmap, which is passed over.
    if (!entry.Le8(0, byType) || byType != EXFAT_TYPE_BITMAP || !entry.Le8(1, byFlags) || (byFlags & 1))
        return false;
    return entry.Le32(20, out.dwFirstCluster) && entry.Le64(24, out.ullLength);
}

CExFatBitmap::CExFatBitmap(TvHandle hVolume, const ExFatGeometry& g, IClusterMap& fat)
    : m_hVolume(hVolume), m_g(g), m_fat(fat)
{
}

bool CExFatBitmap::Find()
{
    const size_t cbCluster = size_t(m_g.ClusterBytes());
    CByteBuffer cluster;
    if (!m_g.IsDataCluster(m_g.dwRootCluster) || !cluster.Allocate(cbCluster))
        return false;
    // The walk is capped at the clusters a directory may span and at the heap's cluster count.
    CClusterChain root(m_fat, m_g.dwRootCluster,
                       std::min<uint64_t>(EXFAT_MAX_DIRECTORY_BYTES / cbCluster, m_g.dwClusterCount));
    do {
        if (!TvReadAt(m_hVolume, m_g.ClusterOffset(root.Cluster()), cluster.Data(), cbCluster))
            return false;
        // The search ends at the first bitmap entry, whether or not its checks pass.
        for (size_t off = 0; off < cbCluster; off += EXFAT_ENTRY_SIZE)
            if (ParseExFatBitmapEntry(cluster.View().Sub(off, EXFAT_ENTRY_SIZE), m_entry))
                // One bit for every cluster of the heap, from a cluster of it.
                return m_g.IsDataCluster(m_entry.dwFirstCluster) &&
                       m_entry.ullLength >= (uint64_t(m_g.dwClusterCount) + 7) / 8;
    } while (root.Next());
    return false;
}

bool CExFatBitmap::PositionOf(uint64_t ullByte, uint64_t& ullPos)
{
    const uint64_t cbCluster = m_g.ClusterBytes();
    // With 4096-byte clusters, byte 5000 lies in the bitmap's second cluster (k = 1) at 904 bytes
    // into it.
    const uint64_t k = ullByte / cbCluster;
    if (!m_pChain) {
        uint64_t ullClusters = (m_entry.ullLength + cbCluster - 1) / cbCluster;
        m_pChain.reset(
            new CClusterChain(m_fat, m_entry.dwFirstCluster, std::min<uint64_t>(ullClusters, m_g.dwClusterCount)));
        m_vecClusters.push_back(m_pChain->Cluster());
    }
    // A chain that ends before the byte leaves it unknown.
    while (m_vecClusters.size() <= k) {
        if (!m_pChain->Next())
            return false;
        m_vecClusters.push_back(m_pChain->Cluster());
    }
    ullPos = m_g.ClusterOffset(m_vecClusters[size_t(k)]) + ullByte % cbCluster;
    return true;
}

bool CExFatBitmap::InUse(uint32_t c, bool& bUsed)
{
    if (m_eEntry == NOT_LOOKED)
        m_eEntry = Find() ? FOUND : MISSING;
    if (m_eEntry != FOUND || !m_g.IsDataCluster(c))
        return false;
    // Cluster 2 is bit 0 of byte 0, so cluster 19 is bit 1 of byte 2.
    const uint64_t ullByte = (uint64_t(c) - 2) / 8;
    uint64_t ullPos = 0;
    if (!PositionOf(ullByte, ullPos))
        return false;
    const uint64_t ullSectorPos = ullPos / m_g.dwBytesPerSector * m_g.dwBytesPerSector;
    if (ullSectorPos != m_ullSectorPos) {
        if (!m_sector.Ok() && !m_sector.Allocate(m_g.dwBytesPerSector))
            return false;
        // The cache is marked empty before the read, so a failed read leaves no stale sector
        // counted as valid.
        m_ullSectorPos = ~0ULL;
        if (!TvReadAt(m_hVolume, ullSectorPos, m_sector.Data(), m_sector.Size()))
            return false;
        m_ullSectorPos = ullSectorPos;
    }
    bUsed = (m_sector.View().U8(size_t(ullPos - ullSectorPos)) >> ((c - 2) % 8)) & 1;
    return true;
}
