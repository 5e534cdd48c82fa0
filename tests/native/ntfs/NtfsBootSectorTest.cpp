/*
 * Checks the NTFS boot sector decoding: the signed record-size byte, the sectors-per-cluster byte,
 * and the full parse with its geometry limits. Boot fills in only the fields the parser reads, so
 * each bad sector differs from an accepted one in one field.
 */
#include <gtest/gtest.h>

#include <array>

#include "ntfs/NtfsBootSector.h"

namespace {

// Writes little-endian fields into a zeroed 512-byte sector: bytes per sector at 0x0B, sectors per
// cluster at 0x0D, ullTotal at 0x28, the $MFT cluster at 0x30 and the record-size byte at 0x40.
// The defaults give 32768 sectors with $MFT at cluster 4.
std::array<uint8_t, 512> Boot(uint16_t wSector, uint8_t bySpc, uint8_t byRecord, uint64_t ullMftLcn = 4,
                              uint64_t ullTotal = 32768)
{
    std::array<uint8_t, 512> b = {};
    b[0x0B] = uint8_t(wSector);
    b[0x0C] = uint8_t(wSector >> 8);
    b[0x0D] = bySpc;
    for (int i = 0; i < 8; ++i) {
        b[0x28 + i] = uint8_t(ullTotal >> (8 * i));
        b[0x30 + i] = uint8_t(ullMftLcn >> (8 * i));
    }
    b[0x40] = byRecord;
    return b;
}

TEST(NtfsBootSector, RecordSizeFromTheBootByte)
{
    // A byte read as negative gives 2 to the power of its negation, whatever the cluster size:
    // 0xF6 is -10, so 1024. A positive byte counts clusters: 2 with 512-byte clusters gives 1024.
    // Accepted sizes here run from 512 to 65536.
    struct {
        uint8_t byValue;
        uint32_t dwCluster;
        bool bOk;
        uint32_t dwSize;
    } const cases[] = {
        {0xF6, 4096, true, 1024},  // -10
        {0xF4, 512, true, 4096},   // -12
        {0xF0, 512, true, 65536},  // -16
        {0xEF, 512, false, 0},     // -17: 128 KiB
        {0xF7, 512, true, 512},    // -9
        {1, 4096, true, 4096},
        {2, 512, true, 1024},
        {3, 512, false, 0},        // not a power of two
        {0, 4096, false, 0},
        {1, 131072, false, 0},     // a record larger than 64 KiB
        {0x80, 4096, false, 0},    // 2^128
    };
    for (const auto& c : cases) {
        uint32_t dwSize = 0;
        EXPECT_EQ(NtfsRecordSize(c.byValue, c.dwCluster, dwSize), c.bOk) << int(c.byValue);
        if (c.bOk) {
            EXPECT_EQ(dwSize, c.dwSize) << int(c.byValue);
        }
    }
}

TEST(NtfsBootSector, SectorsPerClusterAboveF4AreAPowerOfTwo)
{
    // Bytes from 0xF4 up act as negative shift counts: 0xF4 is -12, giving 4096, and 0xFF is -1,
    // giving 2. 0xF0 (-16), 0 and the non-power 3 all give 0.
    EXPECT_EQ(NtfsSectorsPerCluster(0xF4), 4096u);
    EXPECT_EQ(NtfsSectorsPerCluster(0xFF), 2u);
    EXPECT_EQ(NtfsSectorsPerCluster(0x80), 128u);
    EXPECT_EQ(NtfsSectorsPerCluster(8), 8u);
    EXPECT_EQ(NtfsSectorsPerCluster(0), 0u);
    EXPECT_EQ(NtfsSectorsPerCluster(3), 0u);
    EXPECT_EQ(NtfsSectorsPerCluster(0xF0), 0u);
}

TEST(NtfsBootSector, ChecksTheGeometry)
{
    NtfsBootSector g;
    auto ok = Boot(512, 8, 0xF6);
    ASSERT_TRUE(ParseNtfsBootSector(ByteView(ok.data(), ok.size()), g));
    EXPECT_EQ(g.dwClusterSize, 4096u);
    EXPECT_EQ(g.dwMftRecordSize, 1024u);
    EXPECT_EQ(g.ullMftLcn, 4u);

    auto big = Boot(512, 0xF4, 0xF6); // 4096 sectors of 512 bytes: 2 MiB clusters
    EXPECT_TRUE(ParseNtfsBootSector(ByteView(big.data(), big.size()), g));
    EXPECT_EQ(g.dwClusterSize, 2u * 1024 * 1024);

    // 32768 sectors with 8 per cluster make 4096 clusters, so a $MFT at cluster 40000 lies outside
    // the volume; an all-ones total is rejected as well.
    const std::array<uint8_t, 512> bad[] = {
        Boot(0, 8, 0xF6),          // no sector size
        Boot(128, 8, 0xF6),        // below 256
        Boot(8192, 1, 0xF6),       // above 4096
        Boot(520, 8, 0xF6),        // not a power of two
        Boot(4096, 0xF4, 0xF6),    // 16 MiB clusters
        Boot(512, 0, 0xF6),        // no sectors per cluster
        Boot(512, 8, 0x00),        // no record size
        Boot(512, 8, 0xF6, 40000), // $MFT beyond the volume
        Boot(512, 8, 0xF6, 4, ~0ull),
    };
    for (const auto& b : bad)
        EXPECT_FALSE(ParseNtfsBootSector(ByteView(b.data(), b.size()), g));
}

} // namespace
