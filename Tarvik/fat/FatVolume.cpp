#include "FatVolume.h"

#include <cstring>

#include "DirEntry.h"
#include "FileSystemCodes.h"
#include "../util/Buffer.h"
#include "../util/PathWalk.h"

namespace {

const char DOT_ENTRY[] = ".       ";
const char DOTDOT_ENTRY[] = "..      ";

// Bytes where no FAT chain leads that begin with an entry, every slot of
// which could be a directory's (bRoot: a root's, the label's too), and one
// entry of which bears a date of its last write: slots that pass are not
// enough, as the tail of a file (a few bytes, then zeros) passes for one
// entry of no date.
bool HoldsDatedEntries(ByteView bytes, const ClusterLayout& layout, bool bRoot)
{
    if (!bytes.Has(0, DIR_ENTRY_SIZE) || bytes.U8(0) == 0x00 || BeginsWithDotEntries(bytes))
        return false;
    for (size_t off = 0; off < bytes.Size(); off += DIR_ENTRY_SIZE)
        if (!IsPlausibleDirEntry(bytes.Sub(off, DIR_ENTRY_SIZE), layout, bRoot))
            return false;
    return HoldsDatedEntry(bytes);
}

} // namespace

// A folder grows for an entry: a cluster that begins with an end mark holds
// none, and would only end the read.
bool ContinuesDirectory(ByteView cluster, const ClusterLayout& layout)
{
    return HoldsDatedEntries(cluster, layout, false);
}

bool HoldsRootEntries(ByteView bytes, const ClusterLayout& layout) { return HoldsDatedEntries(bytes, layout, true); }

namespace {

FatWalkState MakeWalkState(const FatGeometry& g, const CString* pDirPath, const WCHAR* pszName,
                           FileInfoFatCallback pfn, void* pCtx)
{
    FatWalkState state;
    // FAT16 puts names under a directory path only when there is one; FAT32
    // takes any path it is given, so an empty one gives "\" and the name.
    bool bBare = g.eWidth != FAT_WIDTH_32 && pDirPath && pDirPath->IsEmpty();
    state.pDirPath = bBare ? nullptr : pDirPath;
    state.pszSearch = pszName;
    state.pfnCallback = pfn;
    state.pCtx = pCtx;
    return state;
}


} // namespace

bool ParseDirEntries(ByteView bytes, size_t nEntries, FatWalkState& state)
{
    for (size_t i = 0; i < nEntries; ++i) {
        ByteView entry = bytes.Sub(i * DIR_ENTRY_SIZE, DIR_ENTRY_SIZE);
        if (!entry.Size())
            return false;
        if (ParseDirEntry(entry, state) != PARSE_NEXT)
            return true;
    }
    return false;
}

bool BeginsWithDotEntries(ByteView bytes)
{
    return bytes.Has(0, 64) && std::memcmp(bytes.Data(), DOT_ENTRY, 8) == 0 &&
           std::memcmp(bytes.Data() + 32, DOTDOT_ENTRY, 8) == 0;
}

bool ScanRootDirectory(const FatVolumeRef& v, const CString* pDirPath, const WCHAR* pszName, DWORD* pdwFound,
                       FileInfoFatCallback pfn, void* pCtx)
{
    const FatGeometry& g = v.geometry;
    CByteBuffer region;
    if (!region.Allocate(size_t(g.RootRegionBytes())))
        return false;
    if (!TvReadAt(v.hVolume, g.RootRegionOffset(), region.Data(), region.Size()))
        return false;
    FatWalkState state = MakeWalkState(g, pDirPath, pszName, pfn, pCtx);
    ParseDirEntries(region.View(), g.dwRootEntryCount, state);
    if (pdwFound)
        *pdwFound = state.dwFound;
    return true;
}

ChainRead ReadDirectoryChain(const FatVolumeRef& v, DWORD dwStart, CByteBuffer& cluster, FatWalkState& state,
                             bool bDots)
{
    const FatGeometry& g = v.geometry;
    size_t nPerCluster = cluster.Size() / DIR_ENTRY_SIZE;
    ChainRead r;
    CFatChainMap map(v);
    // A damaged FAT can loop: the chain ends at a cluster met before, and
    // has no more clusters than the volume.
    CClusterChain chain(map, dwStart, g.layout.ullClusterCount);
    do {
        if (!TvReadAt(v.hVolume, g.layout.ClusterOffset(chain.Cluster()), cluster.Data(), cluster.Size())) {
            r.bRead = false;
            break;
        }
        if (bDots && chain.Cluster() == dwStart && !BeginsWithDotEntries(cluster.View())) {
            r.bNoDots = true;
            r.dwLast = dwStart;
            return r;
        }
        r.ullEntriesRead += nPerCluster;
        r.bEnded = ParseDirEntries(cluster.View(), nPerCluster, state);
    } while (!r.bEnded && chain.Next());
    r.dwLast = chain.Cluster();
    if (chain.End() == CHAIN_READ_FAILED)
        r.bRead = false;
    // A deleted folder's chain was cleared: its last cluster read is free.
    bool bLastUsed = true;
    r.bOpen = r.bRead && !r.bEnded && chain.End() == CHAIN_ENDED && FatEntryInUse(map, r.dwLast, bLastUsed) &&
              !bLastUsed;
    return r;
}

namespace {

// Reads the clusters that go on with a directory whose chain ended open.
bool ReadFurtherClusters(const FatVolumeRef& v, const std::vector<uint32_t>& vecClusters, CByteBuffer& cluster,
                         FatWalkState& state)
{
    const size_t nPerCluster = cluster.Size() / DIR_ENTRY_SIZE;
    for (uint32_t c : vecClusters) {
        if (!TvReadAt(v.hVolume, v.geometry.layout.ClusterOffset(c), cluster.Data(), cluster.Size()))
            return false;
        if (ParseDirEntries(cluster.View(), nPerCluster, state))
            break;
    }
    return true;
}

} // namespace

bool ScanDirectoryChain(const FatVolumeRef& v, const CString* pDirPath, const WCHAR* pszName, DWORD dwStart,
                        DWORD* pdwFound, FileInfoFatCallback pfn, void* pCtx, IFurtherClusters* pFurther)
{
    const FatGeometry& g = v.geometry;
    if (!g.layout.IsDataCluster(dwStart))
        return false;
    CByteBuffer cluster;
    if (!cluster.Allocate(size_t(g.layout.ullClusterBytes)))
        return false;
    FatWalkState state = MakeWalkState(g, pDirPath, pszName, pfn, pCtx);
    ChainRead r = ReadDirectoryChain(v, dwStart, cluster, state);
    bool bResult = r.bRead;
    if (r.bOpen && pFurther)
        bResult = ReadFurtherClusters(v, pFurther->FurtherClusters(v, dwStart, r.dwLast), cluster, state);
    if (pdwFound)
        *pdwFound = state.dwFound;
    return bResult;
}

bool IsDirectoryCluster(const FatVolumeRef& v, DWORD dwCluster)
{
    const FatGeometry& g = v.geometry;
    if (!g.layout.IsDataCluster(dwCluster))
        return false;
    // The two entries lie in the cluster's first sector.
    CByteBuffer sector;
    if (!sector.Allocate(g.dwBytesPerSector) ||
        !TvReadAt(v.hVolume, g.layout.ClusterOffset(dwCluster), sector.Data(), sector.Size()))
        return false;
    return BeginsWithDotEntries(sector.View());
}

bool ResolvePathDirectory(const FatVolumeRef& v, const WCHAR* pszPath, DWORD& dwCluster, IFurtherClusters* pFurther)
{
    DWORD c = v.geometry.eWidth == FAT_WIDTH_32 ? v.geometry.dwRootCluster : 0;
    // A name that is missing, or a directory that cannot be read, names no
    // folder: the caller lists nothing.
    if (!WalkPath(pszPath, c, [&v, pFurther](DWORD dwDir, const CString& strName, DWORD& dwFound) {
            bool bRead = dwDir ? ScanDirectoryChain(v, nullptr, strName, dwDir, &dwFound, nullptr, nullptr, pFurther)
                               : ScanRootDirectory(v, nullptr, strName, &dwFound, nullptr, nullptr);
            return bRead && dwFound != 0;
        }))
        return false;
    dwCluster = c;
    return true;
}

bool CFatChainMap::EntryOf(uint32_t c, uint32_t& dwEntry)
{
    return m_v.pTable->EntryOf(m_v.hVolume, m_v.geometry, c, dwEntry);
}

uint32_t CFatChainMap::NextOf(uint32_t dwEntry) const
{
    if (CFatTable::EndsChain(m_v.geometry, dwEntry) || !m_v.geometry.layout.IsDataCluster(dwEntry))
        return 0;
    return dwEntry;
}

bool MakeFatVolumeRef(TvHandle hVolume, const BYTE* pbyBoot, int nCode, CFatTable& table, FatVolumeRef& v)
{
    if (!ParseFatBootSector(ByteView(pbyBoot, BOOT_SECTOR_SIZE), nCode, v.geometry))
        return false;
    v.hVolume = hVolume;
    v.pTable = &table;
    return true;
}
