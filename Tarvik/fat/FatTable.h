// The first FAT of a volume, read on demand in blocks and kept for the
// length of one exported call, so that a chain walk costs no read per step
// and no call decides from a FAT that the volume no longer holds.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "../device/TvDevice.h"
#include "FatBootSector.h"

class CFatTable {
public:
    CFatTable() = default;
    CFatTable(const CFatTable&) = delete;
    CFatTable& operator=(const CFatTable&) = delete;

    // The FAT entry of cluster c (FAT32 masked to 28 bits). A cluster whose
    // entry lies past the table's end has none: it reads as 0, free, which
    // also ends a chain. False only when the table cannot be read.
    bool EntryOf(TvHandle hVolume, const FatGeometry& g, uint32_t c, uint32_t& dwEntry);

    // Whether an entry ends a chain for this geometry's width.
    static bool EndsChain(const FatGeometry& g, uint32_t dwEntry);

private:
    static const uint32_t BLOCK_SIZE = 0x10000;
    bool ByteAt(TvHandle hVolume, const FatGeometry& g, uint64_t ullOffset, uint8_t& by);

    std::map<uint64_t, std::vector<uint8_t>> m_mapBlocks;
    // The block the last entry came from: a walk's next entries mostly
    // lie in it.
    uint64_t m_ullLastBlock = UINT64_MAX;
    const std::vector<uint8_t>* m_pLastBlock = nullptr;
};
