/*
 * Reads any byte range from a device that takes only whole sectors. The range is widened to sector
 * bounds and read in parts of at most 16 MiB. Parts go straight into the caller's buffer when
 * offset and size are aligned, else through a bounce buffer from which only the asked bytes are
 * copied.
 */
#include "SectorRead.h"

#include <cstring>

#include "../util/Buffer.h"

namespace {

// Reads larger than this are made in parts, so that a bounce buffer stays small.
const uint64_t READ_PART_SIZE = 16u << 20;

// A power of two from the default to the maximum sector size.
bool IsSectorSize(uint32_t v) { return v >= DEFAULT_SECTOR_SIZE && v <= MAX_SECTOR_SIZE && !(v & (v - 1)); }

} // namespace

uint32_t AlignmentOf(uint32_t dwDeviceSector, uint32_t dwVolumeSector)
{
    uint32_t dwDevice = IsSectorSize(dwDeviceSector) ? dwDeviceSector : DEFAULT_SECTOR_SIZE;
    uint32_t dwVolume = IsSectorSize(dwVolumeSector) ? dwVolumeSector : DEFAULT_SECTOR_SIZE;
    return dwDevice > dwVolume ? dwDevice : dwVolume;
}

bool ReadBySectors(RawReadFn pfnRead, void* pDevice, uint32_t dwSectorSize, uint64_t ullOffset, void* pBuffer,
                   size_t cb)
{
    if (!pfnRead || !pBuffer)
        return false;
    if (cb == 0)
        return true;
    const uint64_t ullSector = IsSectorSize(dwSectorSize) ? dwSectorSize : DEFAULT_SECTOR_SIZE;
    // Keeps the end plus a sector's rounding from overflowing.
    if (ullOffset > UINT64_MAX - cb - ullSector)
        return false;
    char* pOut = static_cast<char*>(pBuffer);
    // E.g. offset 1000, cb 100, sector 512: start 512, end 1536, one 1024-byte read into the
    // bounce buffer, bytes 488 to 588 of it copied out.
    const bool bAligned = ullOffset % ullSector == 0 && cb % ullSector == 0;
    const uint64_t ullStart = ullOffset - ullOffset % ullSector;
    uint64_t ullEnd = ullOffset + cb;
    if (ullEnd % ullSector)
        ullEnd += ullSector - ullEnd % ullSector;
    CByteBuffer bounce;
    for (uint64_t ullPos = ullStart; ullPos < ullEnd;) {
        size_t cbPart = size_t(ullEnd - ullPos < READ_PART_SIZE ? ullEnd - ullPos : READ_PART_SIZE);
        if (bAligned) {
            if (!pfnRead(pDevice, ullPos, pOut + (ullPos - ullOffset), cbPart))
                return false;
        } else {
            // Sized by the first part, which no later part exceeds.
            if (bounce.Size() < cbPart && !bounce.Allocate(cbPart))
                return false;
            if (!pfnRead(pDevice, ullPos, bounce.Data(), cbPart))
                return false;
            // The overlap of this part with the asked range.
            uint64_t ullFrom = ullPos > ullOffset ? ullPos : ullOffset;
            uint64_t ullTo = ullPos + cbPart < ullOffset + cb ? ullPos + cbPart : ullOffset + cb;
            std::memcpy(pOut + (ullFrom - ullOffset), bounce.Data() + (ullFrom - ullPos), size_t(ullTo - ullFrom));
        }
        ullPos += cbPart;
    }
    return true;
}
