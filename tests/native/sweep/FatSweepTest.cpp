#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "CTarvik.h"
#include "device/TvDevice.h"
#include "sweep/FatSweep.h"

namespace {

typedef std::tuple<DWORD, DWORD, std::string> SweptEntry; // parent, own, name

DWORD CollectSwept(_FileInfoFat info, void* pCtx)
{
    static_cast<std::multiset<SweptEntry>*>(pCtx)->insert(
        SweptEntry(info.dwParentCluster, info.dwDirCluster, info.strPath.ToUtf8()));
    return 1;
}

FatGeometry Fat16Geometry()
{
    FatGeometry g = {};
    g.dwBytesPerSector = 512;
    g.dwSectorsPerCluster = 4;
    g.layout = {2048, 100 * 512, 1000};
    g.ullTotalSectors = 100 + 4000;
    g.eWidth = FAT_WIDTH_16;
    return g;
}

// The lost entries that the fixture script recorded for an image.
std::vector<SweptEntry> ReadTruth(const std::string& strImage)
{
    std::vector<SweptEntry> vecTruth;
    std::ifstream truth(strImage + ".truth");
    std::string line;
    while (std::getline(truth, line)) {
        std::istringstream in(line);
        DWORD dwParent = 0, dwOwn = 0;
        std::string strName;
        in >> dwParent >> dwOwn;
        in.ignore(1);
        std::getline(in, strName);
        vecTruth.push_back(SweptEntry(dwParent, dwOwn, strName));
    }
    return vecTruth;
}

// Copies the first cbKeep bytes of an image, leaving its zero blocks as holes.
void CopyImagePrefix(const std::string& strFrom, const std::string& strTo, uint64_t cbKeep)
{
    std::ifstream in(strFrom, std::ios::binary);
    std::fstream out(strTo, std::ios::binary | std::ios::out | std::ios::trunc);
    std::vector<char> block(65536);
    for (uint64_t ullPos = 0; ullPos < cbKeep && in; ullPos += block.size()) {
        in.read(block.data(), std::streamsize(block.size()));
        size_t cb = size_t(std::min<uint64_t>(uint64_t(in.gcount()), cbKeep - ullPos));
        if (std::any_of(block.begin(), block.begin() + cb, [](char c) { return c != 0; })) {
            out.seekp(std::streamoff(ullPos));
            out.write(block.data(), std::streamsize(cb));
        }
    }
    out.close();
    std::filesystem::resize_file(strTo, cbKeep);
}

} // namespace

TEST(FatSweep, CandidatesOnlyAtClusterStartsInsideTheDataRegion)
{
    // "." names cluster 7.
    const uint32_t DOT = 7;
    FatGeometry g16 = Fat16Geometry();
    FatGeometry g32 = g16;
    g32.eWidth = FAT_WIDTH_32;
    const uint64_t DATA = 100 * 512, CLUSTER = 2048;
    struct Case {
        const FatGeometry& g;
        uint64_t ullPos;
        uint32_t dwExpected;
    } cases[] = {
        {g32, 0, 0},                              // boot sector: no underflow to a huge cluster
        {g32, DATA - 512, 0},                     // the FAT region, just before the data
        {g32, DATA + 512, 0},                     // inside a cluster
        {g32, DATA + 5 * CLUSTER, 7},             // FAT32: the cluster it lies in
        {g32, DATA + 1000 * CLUSTER, 0},          // the sectors after the last cluster
        {g16, DATA + 9 * CLUSTER, 7},             // FAT16: the cluster "." names
        {g16, DATA + 512, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SweepCandidateCluster(c.g, DOT, c.ullPos), c.dwExpected) << c.ullPos;
    // "." names a cluster beyond the volume.
    EXPECT_EQ(SweepCandidateCluster(g16, 0xFFFF, DATA), 0u);
}

class FatSweepImages : public ::testing::TestWithParam<std::tuple<int, const char*>> {};

TEST_P(FatSweepImages, ReportsTheLostDirectoriesWithTheirClusters)
{
    if (!*FIXTURE_DIR)
        GTEST_SKIP() << "images are mapped natively only";
    std::string strImage = std::string(FIXTURE_DIR) + "/" + std::get<1>(GetParam());
#ifndef _WIN32
    TvMapDriveImage('S', strImage.c_str());
#endif
    ASSERT_TRUE(InitTvEngine(std::get<0>(GetParam()), W("S:")));

    // The root is empty after the format; the sweep finds the tree.
    std::multiset<SweptEntry> found;
    // The caller's byte count is clamped to the volume (tvdump passes ~0).
    EXPECT_TRUE(TvScanFatFormatDisk(~0ULL, CollectSwept, &found));

    std::vector<SweptEntry> vecTruth = ReadTruth(strImage);
    for (const SweptEntry& t : vecTruth) {
        EXPECT_EQ(found.count(t), 1u) << std::get<2>(t);
        // No entry of that directory comes with another parent.
        for (const SweptEntry& e : found) {
            if (std::get<1>(e) == std::get<1>(t)) {
                EXPECT_EQ(std::get<0>(e), std::get<0>(t)) << std::get<2>(e);
            }
        }
    }
    EXPECT_FALSE(vecTruth.empty());

    // Nothing to sweep: true, no entry.
    std::multiset<SweptEntry> none;
    EXPECT_TRUE(TvScanFatFormatDisk(0, CollectSwept, &none));
    EXPECT_TRUE(none.empty());
}

INSTANTIATE_TEST_SUITE_P(Reformatted, FatSweepImages,
                         ::testing::Values(std::make_tuple(FS_FAT16, "fat16r.img"),
                                           std::make_tuple(FS_FAT32, "fat32r.img")));

// An image cut short of what its boot sector claims: the chunk whose read
// fails is not examined at all, even where its first pieces could be read,
// and the sweep goes on with the next chunk and returns false.
TEST(FatSweep, AChunkThatCannotBeReadIsNotExamined)
{
    if (!*FIXTURE_DIR)
        GTEST_SKIP() << "images are mapped natively only";
    struct Case {
        int nCode;
        const char* pszImage;
        uint64_t cbKeep;   // the lost tree lies in the first chunk
        bool bTreeFound;
    } cases[] = {
        {FS_FAT16, "fat16r.img", FORMAT_SCAN_CHUNK_SIZE / 2 - FORMAT_SCAN_STEP, false}, // the only chunk fails
        {FS_FAT32, "fat32r.img", FORMAT_SCAN_CHUNK_SIZE + FORMAT_SCAN_STEP, true},      // the second chunk fails
    };
    for (const Case& c : cases) {
        std::string strImage = std::string(FIXTURE_DIR) + "/" + c.pszImage;
        std::string strCut = strImage + ".cut";
        CopyImagePrefix(strImage, strCut, c.cbKeep);
#ifndef _WIN32
        TvMapDriveImage('S', strCut.c_str());
#endif
        ASSERT_TRUE(InitTvEngine(c.nCode, W("S:")));
        std::multiset<SweptEntry> found;
        EXPECT_FALSE(TvScanFatFormatDisk(~0ULL, CollectSwept, &found)) << c.pszImage;
        std::vector<SweptEntry> vecTruth = ReadTruth(strImage);
        if (c.bTreeFound) {
            for (const SweptEntry& t : vecTruth)
                EXPECT_EQ(found.count(t), 1u) << c.pszImage << ": " << std::get<2>(t);
        } else {
            EXPECT_TRUE(found.empty()) << c.pszImage;
        }
        std::filesystem::remove(strCut);
    }
}

TEST(FatSweep, NeedsAFatCode)
{
    InitTvEngine(FS_EXFAT, W("Q:"));
    EXPECT_FALSE(TvScanFatFormatDisk(1 << 20, nullptr, nullptr));
}

namespace {

// A sweep's caller that answers 0 at one call of its progress callback, and
// what it saw: the entries in their order, and at each call how many.
struct CSweepAsked {
    int nZeroAt = 0; // 0: never
    std::vector<std::string> vecEntries;
    std::vector<size_t> vecEntriesAtCall;
    std::vector<ULONGLONG> vecLeftAtCall;
    ULONGLONG ullBytes = 0;
    uint64_t ullReadsAtZero = 0;

    static DWORD Entry(_FileInfoFat info, void* pCtx)
    {
        static_cast<CSweepAsked*>(pCtx)->vecEntries.push_back(info.strPath.ToUtf8());
        return 1;
    }
    static DWORD Progress(void* pCtx, ULONGLONG ullBytes, ULONGLONG ullLeft)
    {
        CSweepAsked& a = *static_cast<CSweepAsked*>(pCtx);
        a.ullBytes = ullBytes;
        a.vecEntriesAtCall.push_back(a.vecEntries.size());
        a.vecLeftAtCall.push_back(ullLeft);
        if (int(a.vecLeftAtCall.size()) != a.nZeroAt)
            return 1;
#ifndef _WIN32
        a.ullReadsAtZero = TvImageReadCount();
#endif
        return 0;
    }
};

} // namespace

// The caller is asked before every read, at least once per chunk; once it
// answered 0 the sweep reads nothing more, reports nothing more and gives
// false. A caller that always answers 1 sweeps as without a callback.
TEST(FatSweep, AnAnswerOfZeroEndsTheSweepBeforeItsNextRead)
{
    if (!*FIXTURE_DIR)
        GTEST_SKIP() << "images are mapped natively only";
    const struct {
        int nCode;
        const char* pszImage;
    } images[] = {{FS_FAT16, "fat16r.img"}, {FS_FAT32, "fat32r.img"}};
    for (const auto& im : images) {
        std::string strImage = std::string(FIXTURE_DIR) + "/" + im.pszImage;
#ifndef _WIN32
        TvMapDriveImage('S', strImage.c_str());
#endif
        ASSERT_TRUE(InitTvEngine(im.nCode, W("S:")));
        std::multiset<SweptEntry> plain, answered;
        ASSERT_TRUE(TvScanFatFormatDisk(~0ULL, CollectSwept, &plain));
        ASSERT_TRUE(TvScanFatFormatDiskEx(~0ULL, CollectSwept, &answered, nullptr));
        EXPECT_EQ(plain, answered) << im.pszImage;

        CSweepAsked all;
        ASSERT_TRUE(TvScanFatFormatDiskEx(~0ULL, CSweepAsked::Entry, &all, CSweepAsked::Progress));
        EXPECT_EQ(all.vecEntries.size(), plain.size()) << im.pszImage;
        ASSERT_GT(all.vecLeftAtCall.size(), 2u);
        for (ULONGLONG ullChunk = 0; ullChunk < all.ullBytes; ullChunk += FORMAT_SCAN_CHUNK_SIZE) {
            EXPECT_EQ(std::count(all.vecLeftAtCall.begin(), all.vecLeftAtCall.end(), all.ullBytes - ullChunk), 1)
                << im.pszImage << ": no call before the chunk at " << ullChunk;
        }

        const int nCalls = int(all.vecLeftAtCall.size());
        for (int nZeroAt : {1, nCalls / 2, nCalls - 1, nCalls}) {
            CSweepAsked a;
            a.nZeroAt = nZeroAt;
            EXPECT_FALSE(TvScanFatFormatDiskEx(~0ULL, CSweepAsked::Entry, &a, CSweepAsked::Progress));
            EXPECT_EQ(int(a.vecLeftAtCall.size()), nZeroAt) << im.pszImage;
            std::vector<std::string> vecBefore(all.vecEntries.begin(),
                                               all.vecEntries.begin() + all.vecEntriesAtCall[nZeroAt - 1]);
            EXPECT_EQ(a.vecEntries, vecBefore) << im.pszImage << ", 0 at call " << nZeroAt;
#ifndef _WIN32
            EXPECT_EQ(TvImageReadCount(), a.ullReadsAtZero) << im.pszImage << ", 0 at call " << nZeroAt;
#endif
        }
    }
}

namespace {

// The swept files' records whose clusters are numbered by the layout
// before the format.
DWORD CollectOldLayoutFiles(_FileInfoFat info, void* pCtx)
{
    if (info.dwKind == FILE_KIND_FILE && (info.dwReserved & FAT_RECORD_OLD_LAYOUT) && info.ullSize > 0)
        static_cast<std::vector<_FileInfoFat>*>(pCtx)->push_back(info);
    return 1;
}

DWORD StopAtOnce(void*, ULONGLONG, ULONGLONG) { return 0; }

} // namespace

// The copies of a sweep's records read the layout that sweep worked out,
// and nothing else: once the volume is opened again, or a sweep of it did
// not run to its end, those records are not copied.
TEST(FatSweep, TheOldLayoutServesTheCopiesOfTheSweepThatFoundIt)
{
    if (!*FIXTURE_DIR)
        GTEST_SKIP() << "images are mapped natively only";
    std::string strImage = std::string(FIXTURE_DIR) + "/fat16-2k-8k.img";
    std::string strOut = std::string(FIXTURE_DIR) + "/old-layout-copy";
#ifndef _WIN32
    TvMapDriveImage('S', strImage.c_str());
#endif
    ASSERT_TRUE(InitTvEngine(FS_FAT16, W("S:")));
    std::vector<_FileInfoFat> vecFiles;
    TvScanFatFormatDisk(~0ULL, CollectOldLayoutFiles, &vecFiles);
    ASSERT_FALSE(vecFiles.empty());
    const _FileInfoFat& f = vecFiles.back();
    auto fCopy = [&](DWORD& dwWhy) {
        std::filesystem::remove(strOut);
        dwWhy = RECOVER_FAILURE_UNKNOWN;
        return TvFatRecoverDataEx(CString::FromUtf8(strOut.c_str()), f.dwFirstCluster, f.ullSize, f.dwReserved,
                                  nullptr, nullptr, &dwWhy);
    };
    DWORD dwWhy = 0;
    EXPECT_TRUE(fCopy(dwWhy)) << f.strPath.ToUtf8();

    ASSERT_TRUE(InitTvEngine(FS_FAT16, W("S:")));
    EXPECT_FALSE(fCopy(dwWhy));
    EXPECT_EQ(dwWhy, DWORD(RECOVER_FAILURE_LAYOUT_UNKNOWN));

    std::vector<_FileInfoFat> vecAgain;
    TvScanFatFormatDisk(~0ULL, CollectOldLayoutFiles, &vecAgain);
    EXPECT_TRUE(fCopy(dwWhy));
    EXPECT_FALSE(TvScanFatFormatDiskEx(~0ULL, CollectOldLayoutFiles, &vecAgain, StopAtOnce));
    EXPECT_FALSE(fCopy(dwWhy));
    EXPECT_EQ(dwWhy, DWORD(RECOVER_FAILURE_LAYOUT_UNKNOWN));
    // A code and path chosen without opening anything.
    TvScanFatFormatDisk(~0ULL, CollectOldLayoutFiles, &vecAgain);
    TvScanFatDisk(nullptr, nullptr, FS_FAT16, W("0:"));
    EXPECT_FALSE(fCopy(dwWhy));
    EXPECT_EQ(dwWhy, DWORD(RECOVER_FAILURE_LAYOUT_UNKNOWN));
    std::filesystem::remove(strOut);
}
