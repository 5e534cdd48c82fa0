/*
 * Reads exFAT FAT entries of four bytes each, keeping one sector cached so that neighbouring
 * clusters cost a single read.
 */
#include "ExFatTable.h"

bool CExFatTable::EntryOf(uint32_t c, uint32_t& dwEntry)
{
    uint64_t ullByte = uint64_t(c) * 4;
    uint64_t ullSector = ullByte / m_g.dwBytesPerSector;
    if (ullSector >= m_g.dwFatLength)
        return false;
    if (ullSector != m_ullSector) {
        if (!m_sector.Ok() && !m_sector.Allocate(m_g.dwBytesPerSector))
            return false;
        // Cleared before reading, so a failed read never leaves the buffer taken for the old
        // sector.
        m_ullSector = ~0ULL;
        if (!TvReadAt(m_hVolume, m_g.FatByteOffset() + ullSector * m_g.dwBytesPerSector, m_sector.Data(),
                      m_sector.Size()))
            return false;
        m_ullSector = ullSector;
    }
    return m_sector.View().Le32(size_t(ullByte % m_g.dwBytesPerSector), dwEntry);
}
