// Raw reads go by whole sectors of the volume's size; a request between
// sector bounds goes through the bounce buffer and gives exactly its bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "device/SectorRead.h"

namespace {

// A device of numbered bytes that, like a raw volume, refuses any read that
// is not whole sectors of its size.
struct CFakeDevice {
    uint32_t dwSector;
    uint64_t ullSize;
    int nRefused = 0;
};

bool ReadFake(void* p, uint64_t ullOffset, void* pBuffer, size_t cb)
{
    CFakeDevice& d = *static_cast<CFakeDevice*>(p);
    if (ullOffset % d.dwSector || cb % d.dwSector) {
        ++d.nRefused;
        return false;
    }
    if (ullOffset + cb > d.ullSize)
        return false;
    for (size_t i = 0; i < cb; ++i)
        static_cast<uint8_t*>(pBuffer)[i] = uint8_t((ullOffset + i) * 7 + ((ullOffset + i) >> 8));
    return true;
}

} // namespace

TEST(SectorRead, RequestsBetweenSectorBoundsReadThroughTheBounceBuffer)
{
    struct Case {
        uint64_t ullOffset;
        size_t cb;
    } cases[] = {
        {0, 512},          // a boot sector, inside the first 4096-byte sector
        {0, 4096},         // aligned: read in place
        {1000, 3},         // inside one sector
        {4000, 200},       // across a sector bound
        {4096 * 3 + 1, 4096 * 5}, // starts and ends mid-sector
        {8192, 1024},      // a record at a sector start, shorter than the sector
        {0, (16u << 20) + 4096 * 2 + 100}, // more than one bounce part
    };
    for (uint32_t dwSector : {512u, 4096u}) {
        CFakeDevice device = {dwSector, 64u << 20};
        for (const Case& c : cases) {
            std::vector<uint8_t> got(c.cb, 0xCC), want(c.cb);
            CFakeDevice whole = {1, device.ullSize};
            ASSERT_TRUE(ReadFake(&whole, c.ullOffset, want.data(), c.cb));
            EXPECT_TRUE(ReadBySectors(ReadFake, &device, dwSector, c.ullOffset, got.data(), c.cb))
                << dwSector << " " << c.ullOffset << "+" << c.cb;
            EXPECT_TRUE(got == want) << dwSector << " " << c.ullOffset << "+" << c.cb;
        }
        EXPECT_EQ(device.nRefused, 0);
    }
}

TEST(SectorRead, ReadsFailAtTheDevicesEnd)
{
    CFakeDevice device = {4096, 4096 * 4};
    uint8_t buf[512];
    EXPECT_TRUE(ReadBySectors(ReadFake, &device, 4096, 4096 * 4 - 512, buf, sizeof(buf)));
    EXPECT_FALSE(ReadBySectors(ReadFake, &device, 4096, 4096 * 4 - 100, buf, sizeof(buf)));
    EXPECT_FALSE(ReadBySectors(ReadFake, &device, 4096, UINT64_MAX - 10, buf, sizeof(buf)));
    // Aligning to the smaller sector would have the device refuse the read.
    EXPECT_FALSE(ReadBySectors(ReadFake, &device, 512, 512, buf, sizeof(buf)));
    EXPECT_EQ(device.nRefused, 1);
}

TEST(SectorRead, AlignmentIsTheLargerOfDeviceAndVolume)
{
    struct Case {
        uint32_t dwDevice, dwVolume, dwWant;
    } cases[] = {
        {512, 512, 512},  {512, 4096, 4096}, {4096, 512, 4096}, {0, 2048, 2048},
        {512, 256, 512},  {512, 3000, 512},  {512, 8192, 512},  {0, 0, 512},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AlignmentOf(c.dwDevice, c.dwVolume), c.dwWant) << c.dwDevice << " " << c.dwVolume;
}
