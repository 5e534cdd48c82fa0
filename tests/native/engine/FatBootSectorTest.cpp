/*
 * Tests ParseFatBootSector on 512-byte boot sectors built from a BootFields record, checking the
 * geometry it derives and the fields it rejects. Boot writes each field at its standard
 * little-endian offset and leaves every other byte zero, and Parse hands that sector to the parser
 * with the FAT type code.
 */
#include <gtest/gtest.h>

#include <array>

#include "FileSystemCodes.h"
#include "fat/FatBootSector.h"

namespace {

// Defaults describe a valid FAT16 volume: 40000 sectors of 512 bytes, 4 per cluster, one reserved
// sector, two FATs of 40 sectors and 512 root entries.
struct BootFields {
    uint16_t wBytesPerSector = 512;
    uint8_t bySectorsPerCluster = 4;
    uint16_t wReserved = 1;
    uint8_t byFats = 2;
    uint16_t wRootEntries = 512;
    uint16_t wTotal16 = 0;
    uint32_t dwTotal32 = 40000;
    uint16_t wFat16Size = 40;
    uint32_t dwFat32Size = 0;
    uint32_t dwRootCluster = 2;
};

std::array<uint8_t, 512> Boot(const BootFields& f)
{
    std::array<uint8_t, 512> b = {};
    auto put16 = [&](size_t off, uint16_t v) {
        b[off] = uint8_t(v);
        b[off + 1] = uint8_t(v >> 8);
    };
    auto put32 = [&](size_t off, uint32_t v) {
        put16(off, uint16_t(v));
        put16(off + 2, uint16_t(v >> 16));
    };
    put16(11, f.wBytesPerSector);
    b[13] = f.bySectorsPerCluster;
    put16(14, f.wReserved);
    b[16] = f.byFats;
    put16(17, f.wRootEntries);
    put16(19, f.wTotal16);
    put16(22, f.wFat16Size);
    put32(32, f.dwTotal32);
    put32(36, f.dwFat32Size);
    put32(44, f.dwRootCluster);
    return b;
}

bool Parse(const BootFields& f, int nCode, FatGeometry& g)
{
    auto b = Boot(f);
    return ParseFatBootSector(ByteView(b.data(), b.size()), nCode, g);
}

} // namespace

TEST(FatBootSector, DerivesGeometry)
{
    FatGeometry g;
    ASSERT_TRUE(Parse(BootFields{}, FS_FAT16, g));
    // 512 root entries of 32 bytes fill 32 sectors; data starts after 1 reserved, 2 * 40 FAT and
    // 32 root sectors, at sector 113, leaving (40000 - 113) / 4 = 9971 clusters, with cluster 2 at
    // the data start and the root region at sector 81.
    EXPECT_EQ(g.ullRootDirSectors, 32u);
    EXPECT_EQ(g.layout.ullDataStart, (1u + 2 * 40 + 32) * 512);
    EXPECT_EQ(g.layout.ullClusterCount, (40000u - 113) / 4);
    EXPECT_EQ(g.eWidth, FAT_WIDTH_16);
    EXPECT_EQ(g.layout.ClusterOffset(2), 113u * 512);
    EXPECT_EQ(g.RootRegionOffset(), 81u * 512);
}

TEST(FatBootSector, SmallVolumeOfCode16ReadsAsFat12)
{
    // A floppy layout: 2880 sectors, 1 per cluster, 224 root entries in 14 sectors and two
    // 9-sector FATs put data at sector 33, leaving 2847 clusters, under the FAT12 limit of 4085,
    // so the width follows the count rather than the code.
    BootFields f;
    f.dwTotal32 = 0;
    f.wTotal16 = 2880;
    f.bySectorsPerCluster = 1;
    f.wRootEntries = 224;
    f.wFat16Size = 9;
    FatGeometry g;
    ASSERT_TRUE(Parse(f, FS_FAT16, g));
    EXPECT_EQ(g.eWidth, FAT_WIDTH_12);
}

TEST(FatBootSector, Fat32PositionsBeyondFourGiB)
{
    BootFields f;
    f.bySectorsPerCluster = 8;
    f.wReserved = 32;
    f.wRootEntries = 0;
    f.dwTotal32 = 20000000; // about 9.5 GiB
    f.wFat16Size = 0;
    f.dwFat32Size = 20000;
    FatGeometry g;
    ASSERT_TRUE(Parse(f, FS_FAT32, g));
    EXPECT_EQ(g.eWidth, FAT_WIDTH_32);
    uint32_t c = 2400000;
    // Sector 32 + 40000, plus 2399998 clusters of 8 sectors, times 512 bytes is about 9.85e9, past
    // 4 GiB, so the offset must be computed in 64 bits.
    EXPECT_EQ(g.layout.ClusterOffset(c), (uint64_t(32 + 2 * 20000) + uint64_t(c - 2) * 8) * 512);
    EXPECT_GT(g.layout.ClusterOffset(c), 0x100000000ull);
}

TEST(FatBootSector, RejectsInvalidGeometry)
{
    struct Case {
        const char* what;
        int nCode;
        void (*change)(BootFields&);
    } cases[] = {
        {"zero bytes per sector", FS_FAT16, [](BootFields& f) { f.wBytesPerSector = 0; }},
        {"bytes per sector not a power of two", FS_FAT16, [](BootFields& f) { f.wBytesPerSector = 1000; }},
        {"bytes per sector too small", FS_FAT16, [](BootFields& f) { f.wBytesPerSector = 256; }},
        {"bytes per sector too large", FS_FAT16, [](BootFields& f) { f.wBytesPerSector = 8192; }},
        {"zero sectors per cluster", FS_FAT16, [](BootFields& f) { f.bySectorsPerCluster = 0; }},
        {"sectors per cluster not a power of two", FS_FAT16, [](BootFields& f) { f.bySectorsPerCluster = 3; }},
        {"no reserved sector", FS_FAT16, [](BootFields& f) { f.wReserved = 0; }},
        {"no FAT", FS_FAT16, [](BootFields& f) { f.byFats = 0; }},
        {"zero sectors per FAT", FS_FAT16, [](BootFields& f) { f.wFat16Size = 0; }},
        {"no root entries on FAT16", FS_FAT16, [](BootFields& f) { f.wRootEntries = 0; }},
        {"volume ends before its data", FS_FAT16, [](BootFields& f) { f.dwTotal32 = 100; }},
        {"zero sectors per FAT32 FAT", FS_FAT32, [](BootFields& f) { f.dwFat32Size = 0; }},
        {"FAT32 root cluster 0", FS_FAT32, [](BootFields& f) { f.dwFat32Size = 100; f.dwRootCluster = 0; }},
        {"FAT32 root cluster past the end", FS_FAT32,
         [](BootFields& f) { f.dwFat32Size = 100; f.dwRootCluster = 100000; }},
    };
    // Each case starts from the valid defaults and changes one field, so a rejection comes from
    // that field alone; 100 total sectors end before the data at sector 113.
    for (const Case& c : cases) {
        BootFields f;
        c.change(f);
        FatGeometry g;
        EXPECT_FALSE(Parse(f, c.nCode, g)) << c.what;
    }
    FatGeometry g;
    std::array<uint8_t, 512> zeros = {};
    // An all-zero sector has zero bytes per sector; the 100-byte view is shorter than a sector.
    EXPECT_FALSE(ParseFatBootSector(ByteView(zeros.data(), zeros.size()), FS_FAT32, g));
    EXPECT_FALSE(ParseFatBootSector(ByteView(zeros.data(), 100), FS_FAT16, g));
}
