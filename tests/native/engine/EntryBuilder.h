// Builds raw 32-byte FAT directory entries and long-name slots for tests.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fat/DirEntry.h"

using RawEntry = std::array<uint8_t, 32>;

// Fills the short-entry layout little-endian: name at 0 to 10, attribute 11, case byte 12, cluster
// high half 20, time 22, date 24, cluster low half 26, size 28. name11 must hold at least 11
// bytes; other bytes stay zero.
inline RawEntry ShortEntry(const char* name11, uint8_t byAttr, uint32_t dwCluster = 0, uint32_t dwSize = 0,
                           uint16_t wDate = 0, uint16_t wTime = 0, uint8_t byCase = 0)
{
    RawEntry e = {};
    std::memcpy(e.data(), name11, 11);
    e[11] = byAttr;
    e[12] = byCase;
    e[20] = uint8_t(dwCluster >> 16);
    e[21] = uint8_t(dwCluster >> 24);
    e[22] = uint8_t(wTime);
    e[23] = uint8_t(wTime >> 8);
    e[24] = uint8_t(wDate);
    e[25] = uint8_t(wDate >> 8);
    e[26] = uint8_t(dwCluster);
    e[27] = uint8_t(dwCluster >> 8);
    for (int i = 0; i < 4; ++i)
        e[28 + i] = uint8_t(dwSize >> (8 * i));
    return e;
}

// The long-name slots of a name (last part first, as on the volume).
inline std::vector<RawEntry> LongSlots(const std::u16string& name, const RawEntry& shortEntry)
{
    // Byte offsets of the 13 UTF-16 characters in a slot, in three runs around the attribute,
    // checksum and cluster fields.
    static const size_t aOffsets[13] = {1, 3, 5, 7, 9, 14, 16, 18, 20, 22, 24, 28, 30};
    uint8_t bySum = ShortNameChecksum(ByteView(shortEntry.data(), 32));
    // Rounds up: 13 characters need one slot, 14 need two; an empty name gives no slots.
    size_t nSlots = (name.size() + 12) / 13;
    std::vector<RawEntry> slots;
    for (size_t k = nSlots; k >= 1; --k) {
        RawEntry s = {};
        // Order number k, with 0x40 flagging the slot holding the end of the name, which is
        // written first.
        s[0] = uint8_t(k | (k == nSlots ? 0x40 : 0));
        s[11] = 0x0F;
        s[13] = bySum;
        for (size_t i = 0; i < 13; ++i) {
            size_t at = (k - 1) * 13 + i;
            // After the name comes one 0x0000 terminator, then 0xFFFF padding; a name filling its
            // last slot exactly has no terminator.
            uint16_t c = at < name.size() ? uint16_t(name[at]) : at == name.size() ? 0 : 0xFFFF;
            s[aOffsets[i]] = uint8_t(c);
            s[aOffsets[i] + 1] = uint8_t(c >> 8);
        }
        slots.push_back(s);
    }
    return slots;
}

inline RawEntry Deleted(RawEntry e)
{
    e[0] = 0xE5;
    return e;
}
