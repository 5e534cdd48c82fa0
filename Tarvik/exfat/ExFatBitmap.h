// The exFAT allocation bitmap: one bit per cluster of the heap, set where
// the cluster is in use. Its entry lies in the root directory; its own
// clusters are found along its FAT chain and read a sector at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "../device/TvDevice.h"
#include "../fat/ClusterChain.h"
#include "../util/Buffer.h"
#include "ExFatBootSector.h"

const uint8_t EXFAT_TYPE_BITMAP = 0x81;

struct ExFatBitmapEntry {
    uint32_t dwFirstCluster;
    uint64_t ullLength; // bytes
};

// The entry of the first bitmap (flags bit 0 clear; a second one belongs
// to a volume that keeps two FATs). False for any other entry.
bool ParseExFatBitmapEntry(ByteView entry, ExFatBitmapEntry& out);

class CExFatBitmap : public IClusterUse {
public:
    // fat: the volume's FAT, which holds the root's and the bitmap's chains.
    CExFatBitmap(TvHandle hVolume, const ExFatGeometry& g, IClusterMap& fat);
    CExFatBitmap(const CExFatBitmap&) = delete;
    CExFatBitmap& operator=(const CExFatBitmap&) = delete;

    // False when there is no bitmap entry, the bitmap is too short for the
    // heap, or its bytes cannot be read.
    bool InUse(uint32_t c, bool& bUsed) override;

private:
    bool Find();
    // The volume's byte position of a byte of the bitmap.
    bool PositionOf(uint64_t ullByte, uint64_t& ullPos);

    TvHandle m_hVolume;
    const ExFatGeometry& m_g;
    IClusterMap& m_fat;
    enum { NOT_LOOKED, FOUND, MISSING } m_eEntry = NOT_LOOKED;
    ExFatBitmapEntry m_entry = {};
    std::unique_ptr<CClusterChain> m_pChain; // walked as far as a lookup needed
    std::vector<uint32_t> m_vecClusters;     // the bitmap's clusters met so far
    CByteBuffer m_sector;
    uint64_t m_ullSectorPos = ~0ULL;
};
