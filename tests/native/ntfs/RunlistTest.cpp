/*
 * Tests runlist decoding, where each run starts with a header byte whose low nibble gives the size
 * of the length field and whose high nibble gives the size of the offset field. Offsets are signed
 * and are added to a running LCN. DecodeRunlist builds the run vector that MapVcnToLcn and
 * RunlistEndVcn then query.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ntfs/Runlist.h"

namespace {

struct RunCase {
    const char* pszName;
    std::vector<uint8_t> bytes;
    bool bOk;
    uint64_t ullLength;
    int64_t llOffset;
};

TEST(Runlist, DecodesLengthAndSignedOffset)
{
    // 0x21 means one length byte and two offset bytes: the offset 0xF000 reads as signed, giving
    // -4096. 0x01 has no offset bytes, which reads as offset 0.
    const RunCase cases[] = {
        {"one byte each", {0x11, 0x10, 0x20}, true, 16, 32},
        {"negative one byte", {0x11, 0x10, 0xF0}, true, 16, -16},
        {"negative two bytes", {0x21, 0x10, 0x00, 0xF0}, true, 16, -4096},
        {"two-byte length", {0x12, 0x00, 0x01, 0x05}, true, 256, 5},
        {"sparse", {0x01, 0x08}, true, 8, 0},
        {"eight-byte offset", {0x81, 0x01, 1, 0, 0, 0, 0, 0, 0, 0}, true, 1, 1},
        {"length of nine bytes", {0x19, 1, 0, 0, 0, 0, 0, 0, 0, 0, 5}, false, 0, 0},
        {"offset of nine bytes", {0x91, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}, false, 0, 0},
        {"no length bytes", {0x10, 0x05}, false, 0, 0},
        {"cut short", {0x21, 0x10, 0x00}, false, 0, 0},
        {"end marker", {0x00}, false, 0, 0},
    };
    for (const RunCase& c : cases) {
        ByteView v(c.bytes.data(), c.bytes.size());
        uint64_t ullLength = 0;
        int64_t llOffset = 0;
        // The length is read first; && skips reading the offset when the length fails.
        bool bOk = DecodeRunLength(v, ullLength) && DecodeRunOffset(v, llOffset);
        EXPECT_EQ(bOk, c.bOk) << c.pszName;
        if (c.bOk) {
            EXPECT_EQ(ullLength, c.ullLength) << c.pszName;
            EXPECT_EQ(llOffset, c.llOffset) << c.pszName;
        }
    }
}

TEST(Runlist, SparseRunKeepsTheRunningLcnAndMapsToZero)
{
    // 4 clusters at 100, 3 sparse, 2 at 100 - 16 = 84.
    const uint8_t list[] = {0x11, 0x04, 0x64, 0x01, 0x03, 0x11, 0x02, 0xF0, 0x00};
    std::vector<NtfsRun> runs;
    // 0x64 is 100. Then 0x01 0x03 is a sparse run of 3, and 0xF0 (-16) counts from 100, the last
    // real LCN, which gives 84.
    ASSERT_TRUE(DecodeRunlist(ByteView(list, sizeof(list)), 0, runs));
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_TRUE(runs[1].bSparse);
    EXPECT_EQ(runs[2].ullLcn, 84u);
    EXPECT_EQ(runs[2].ullVcn, 7u);
    uint64_t ullLcn = 1, ullLeft = 0;
    // VCN 5 lies in the sparse run over VCNs 4 to 6, so it maps to LCN 0 with 2 clusters left,
    // counting itself.
    ASSERT_TRUE(MapVcnToLcn(runs, 5, ullLcn, ullLeft));
    EXPECT_EQ(ullLcn, 0u);
    EXPECT_EQ(ullLeft, 2u);
    ASSERT_TRUE(MapVcnToLcn(runs, 8, ullLcn, ullLeft));
    // VCN 8 is one cluster into the last run at 84, so it maps to 85 with 1 left; VCN 9 is past
    // the end.
    EXPECT_EQ(ullLcn, 85u);
    EXPECT_EQ(ullLeft, 1u);
    EXPECT_FALSE(MapVcnToLcn(runs, 9, ullLcn, ullLeft));
    EXPECT_EQ(RunlistEndVcn(runs, 0), 9u);
}

TEST(Runlist, RejectsBadLists)
{
    // A one-byte offset of 0x80 is -128, which takes the LCN below 0. In the last list, 0x18 reads
    // eight 0xFF length bytes, so the VCN after that run wraps around.
    const std::vector<uint8_t> bad[] = {
        {0x11, 0x04, 0x64},             // no end marker inside the bytes
        {0x11, 0x04, 0x80, 0x00},       // LCN below 0
        {0x11, 0x00, 0x05, 0x00},       // a run of 0 clusters
        {0x18, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x11, 0x01, 0x01, 0x00}, // VCN overflow
    };
    for (const auto& b : bad) {
        std::vector<NtfsRun> runs;
        EXPECT_FALSE(DecodeRunlist(ByteView(b.data(), b.size()), 0, runs));
    }
    // A start VCN above 0 numbers the runs from there.
    const uint8_t list[] = {0x11, 0x02, 0x10, 0x00};
    std::vector<NtfsRun> runs;
    // Starting at VCN 40, the single run covers VCNs 40 and 41 at LCN 16, so VCN 41 maps to 17 and
    // VCN 0 maps nowhere.
    ASSERT_TRUE(DecodeRunlist(ByteView(list, sizeof(list)), 40, runs));
    uint64_t ullLcn, ullLeft;
    EXPECT_FALSE(MapVcnToLcn(runs, 0, ullLcn, ullLeft));
    ASSERT_TRUE(MapVcnToLcn(runs, 41, ullLcn, ullLeft));
    EXPECT_EQ(ullLcn, 17u);
}

} // namespace
