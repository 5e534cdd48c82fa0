// The exFAT FAT, read one sector at a time for the length of one walk.
#pragma once

#include <cstdint>

#include "../device/TvDevice.h"
#include "../fat/ClusterChain.h"
#include "../util/Buffer.h"
#include "ExFatBootSector.h"

const uint32_t EXFAT_CHAIN_END_FIRST = 0xFFFFFFF7; // bad cluster, reserved values, end of chain

class CExFatTable : public IClusterMap {
public:
    CExFatTable(TvHandle hVolume, const ExFatGeometry& g) : m_hVolume(hVolume), m_g(g), m_ullSector(~0ULL) {}

    // The FAT entry of cluster c; false when it cannot be read.
    bool EntryOf(uint32_t c, uint32_t& dwEntry) override;
    // The next cluster, or 0 where the entry ends the chain (0, 1, the end
    // values, or a number outside the heap).
    uint32_t NextOf(uint32_t dwEntry) const override
    {
        return m_g.IsDataCluster(dwEntry) && dwEntry < EXFAT_CHAIN_END_FIRST ? dwEntry : 0;
    }

private:
    TvHandle m_hVolume;
    const ExFatGeometry& m_g;
    CByteBuffer m_sector;
    uint64_t m_ullSector;
};
