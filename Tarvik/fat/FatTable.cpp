/*
 * Reads FAT entries through a cache of 64 KiB blocks of the first FAT, loading each block from the
 * volume once and keeping it in a map. EntryOf turns a cluster number into a byte offset for the
 * volume's width and assembles the little-endian entry. EndsChain decides whether that value stops
 * a chain walk.
 */
#include "FatTable.h"

bool CFatTable::ByteAt(TvHandle hVolume, const FatGeometry& g, uint64_t ullOffset, uint8_t& by)
{
    uint64_t ullFatBytes = g.FatBytes();
    if (ullOffset >= ullFatBytes)
        return false;
    // The last block used is remembered so that consecutive bytes skip the map lookup; the pointer
    // stays valid because std::map never moves its elements on insert.
    uint64_t ullBlock = ullOffset / BLOCK_SIZE;
    if (ullBlock != m_ullLastBlock) {
        auto it = m_mapBlocks.find(ullBlock);
        if (it == m_mapBlocks.end()) {
            uint64_t ullStart = ullBlock * BLOCK_SIZE;
            // The last block is shorter when the FAT's size is not a multiple of the block size.
            uint64_t cb = ullFatBytes - ullStart < BLOCK_SIZE ? ullFatBytes - ullStart : BLOCK_SIZE;
            std::vector<uint8_t> block(static_cast<size_t>(cb));
            if (!TvReadAt(hVolume, g.FatOffset() + ullStart, block.data(), block.size()))
                return false;
            it = m_mapBlocks.emplace(ullBlock, std::move(block)).first;
        }
        m_ullLastBlock = ullBlock;
        m_pLastBlock = &it->second;
    }
    by = (*m_pLastBlock)[size_t(ullOffset % BLOCK_SIZE)];
    return true;
}

bool CFatTable::EntryOf(TvHandle hVolume, const FatGeometry& g, uint32_t c, uint32_t& dwEntry)
{
    // The bytes that hold the entry: 1.5, 2 or 4 per cluster.
    uint64_t ullLast = g.eWidth == FAT_WIDTH_12 ? uint64_t(c) + c / 2 + 1
                       : g.eWidth == FAT_WIDTH_16 ? uint64_t(c) * 2 + 1
                                                  : uint64_t(c) * 4 + 3;
    if (ullLast >= g.FatBytes()) {
        // A volume whose FAT is too small for its clusters keeps nothing for
        // the clusters past its end.
        dwEntry = 0;
        return true;
    }
    uint8_t b[4] = {};
    switch (g.eWidth) {
    case FAT_WIDTH_12: {
        uint64_t off = uint64_t(c) + c / 2;
        if (!ByteAt(hVolume, g, off, b[0]) || !ByteAt(hVolume, g, off + 1, b[1]))
            return false;
        uint32_t v = uint32_t(b[0]) | (uint32_t(b[1]) << 8);
        // FAT12 packs two entries into three bytes: for c = 3 the offset is 4, and an odd entry
        // takes the high 12 bits of the two bytes read.
        dwEntry = (c & 1) ? v >> 4 : v & 0xFFF;
        return true;
    }
    case FAT_WIDTH_16: {
        uint64_t off = uint64_t(c) * 2;
        if (!ByteAt(hVolume, g, off, b[0]) || !ByteAt(hVolume, g, off + 1, b[1]))
            return false;
        dwEntry = uint32_t(b[0]) | (uint32_t(b[1]) << 8);
        return true;
    }
    case FAT_WIDTH_32: {
        uint64_t off = uint64_t(c) * 4;
        for (int i = 0; i < 4; ++i)
            if (!ByteAt(hVolume, g, off + i, b[i]))
                return false;
        dwEntry = (uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24)) &
                  0x0FFFFFFF;
        return true;
    }
    }
    return false;
}

bool CFatTable::EndsChain(const FatGeometry& g, uint32_t dwEntry)
{
    // Values 0 and 1 are free or reserved, never a next cluster, so they end the chain as well.
    if (dwEntry < 2)
        return true;
    switch (g.eWidth) {
    case FAT_WIDTH_12:
        return dwEntry >= 0xFF7;
    case FAT_WIDTH_16:
        return dwEntry >= 0xFFF7;
    case FAT_WIDTH_32:
        return dwEntry >= 0x0FFFFFF7;
    }
    return true;
}
