// Copies one exFAT file's data into a new file: by the FAT family's one
// copy, judged by the allocation bitmap.
#include "../exfat/CExFat.h"
#include "../exfat/ExFatBitmap.h"
#include "../exfat/ExFatTable.h"
#include "FatCopy.h"

namespace {

// The chains of a file stored without one: none. Its FAT entries mean
// nothing (an earlier file's chain may stand there still), so its copy takes
// the run of clusters from its first.
class CNoFatChain : public IClusterMap {
public:
    bool EntryOf(uint32_t, uint32_t& dwEntry) override
    {
        dwEntry = 0;
        return true;
    }
    uint32_t NextOf(uint32_t) const override { return 0; }
};

} // namespace

CopyResult CExFat::RecoverFile(const WCHAR* pszOutPath, DWORD dwFirstCluster, ULONGLONG ullSize, DWORD dwFlags,
                              RecoverProgressCallback pfn, void* pCtx)
{
    const bool bLive = (dwFlags & FAT_COPY_LIVE) != 0;
    const bool bNoFatChain = (dwFlags & FAT_RECORD_NO_FAT_CHAIN) != 0;
    if (!bGeometryValid)
        return COPY_FAILED;
    const ExFatGeometry& g = geometry;
    const CopySource source = {hVolume.Get(), g.dwBytesPerSector, g.Heap()};
    CExFatTable table(hVolume.Get(), g);
    CNoFatChain noChain;
    CExFatBitmap bitmap(hVolume.Get(), g, table);
    // A deleted file with a chain follows it while the FAT holds it whole,
    // and once it is gone is judged as FAT's are, by the bitmap; one without
    // a chain must find its whole run free.
    NotLiveJudgement notLive = {&bitmap, !bNoFatChain, !bNoFatChain};
    return RecoverClusterData(source, bNoFatChain ? static_cast<IClusterMap&>(noChain) : table,
                              bLive ? nullptr : &notLive, pszOutPath, dwFirstCluster, ullSize, pfn, pCtx);
}
