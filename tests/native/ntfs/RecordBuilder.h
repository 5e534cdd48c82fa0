// Builds FILE records and index entries in memory for the decoding tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Lays out a FILE record in a zeroed buffer, appending attributes at off and keeping an 0xFFFFFFFF
// end marker right after the last one.
struct CRecordBuilder {
    std::vector<uint8_t> bytes;
    // Offset of the next attribute; it starts at 0x38 and stays a multiple of 8 because every
    // attribute length is rounded up to 8.
    size_t off;

    // The header puts the update sequence array at 0x30 with 3 entries, the first attribute at
    // 0x38 and wFlags at 0x16.
    explicit CRecordBuilder(size_t cb = 1024, uint16_t wFlags = 1) : bytes(cb, 0), off(0x38)
    {
        const char sig[] = "FILE";
        for (int i = 0; i < 4; ++i)
            bytes[i] = uint8_t(sig[i]);
        Put16(0x04, 0x30); // update sequence array, 3 entries
        Put16(0x06, 3);
        Put16(0x14, 0x38);
        Put16(0x16, wFlags);
        Put32(off, 0xFFFFFFFF);
    }
    void Put16(size_t at, uint16_t v)
    {
        bytes[at] = uint8_t(v);
        bytes[at + 1] = uint8_t(v >> 8);
    }
    void Put32(size_t at, uint32_t v)
    {
        Put16(at, uint16_t(v));
        Put16(at + 2, uint16_t(v >> 16));
    }
    void Put64(size_t at, uint64_t v)
    {
        Put32(at, uint32_t(v));
        Put32(at + 4, uint32_t(v >> 32));
    }
    // A resident attribute holding value; returns its offset.
    size_t Resident(uint32_t dwType, const std::vector<uint8_t>& value)
    {
        size_t at = off;
        // The 0x18-byte resident header plus the value, rounded up to 8: a 5-byte value gives
        // 0x1D, which rounds to 0x20.
        size_t len = (0x18 + value.size() + 7) & ~size_t(7);
        Put32(at, dwType);
        Put32(at + 4, uint32_t(len));
        Put32(at + 0x10, uint32_t(value.size()));
        Put16(at + 0x14, 0x18);
        for (size_t i = 0; i < value.size(); ++i)
            bytes[at + 0x18 + i] = value[i];
        off += len;
        // Writes the end marker past the new attribute; the buffer needs 4 bytes free after it, or
        // the write goes out of range.
        Put32(off, 0xFFFFFFFF);
        return at;
    }
};

// A $FILE_NAME value.
inline std::vector<uint8_t> FileName(const std::u16string& name, uint8_t byNamespace, uint64_t ullParent = 5,
                                     uint32_t dwFlags = 0x20, uint64_t ullSize = 0)
{
    // 0x42 bytes of fixed fields, then the name as UTF-16 code units; the length byte at 0x40
    // holds only the low 8 bits of the count.
    std::vector<uint8_t> v(0x42 + 2 * name.size(), 0);
    auto put = [&](size_t at, uint64_t x, int n) {
        for (int i = 0; i < n; ++i)
            v[at + i] = uint8_t(x >> (8 * i));
    };
    // The parent reference carries sequence number 3 in its top 16 bits.
    put(0x00, ullParent | (uint64_t(3) << 48), 8);
    put(0x10, 0x1111, 8);
    put(0x18, 0x2222, 8);
    put(0x30, ullSize, 8);
    put(0x38, dwFlags, 4);
    v[0x40] = uint8_t(name.size());
    v[0x41] = byNamespace;
    for (size_t i = 0; i < name.size(); ++i)
        put(0x42 + 2 * i, name[i], 2);
    return v;
}
