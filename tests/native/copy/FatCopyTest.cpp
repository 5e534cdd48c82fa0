#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CTarvik.h"
#include "StopAnswers.h"
#include "../engine/UsedClusterSet.h"
#include "copy/FatCopy.h"

namespace {

std::string ReadFile(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Exists(const std::string& strPath) { return std::ifstream(strPath).good(); }

DWORD CollectFiles(_FileInfoFat info, void* pCtx)
{
    if (info.dwKind == FILE_KIND_FILE)
        (*static_cast<std::map<std::string, _FileInfoFat>*>(pCtx))[info.strPath.ToUtf8()] = info;
    return 1;
}

DWORD RecordProgress(ULONGLONG ullLeft, void* pCtx)
{
    static_cast<std::vector<ULONGLONG>*>(pCtx)->push_back(ullLeft);
    return 1;
}

class FatCopyImages : public ::testing::TestWithParam<std::tuple<int, const char*>> {
protected:
    void SetUp() override
    {
        strImage = std::string(FIXTURE_DIR) + "/" + std::get<1>(GetParam());
        strOut = strImage + ".out";
        std::remove((strOut).c_str());
        TvMapDriveImage('C', strImage.c_str());
        ASSERT_TRUE(InitTvEngine(std::get<0>(GetParam()), W("C:")));
        TvScanFatDisk(CollectFiles, &files, std::get<0>(GetParam()), W("C:"));
    }
    void TearDown() override { std::remove(strOut.c_str()); }

    bool Recover(const _FileInfoFat& f, std::vector<ULONGLONG>* pProgress = nullptr)
    {
        std::remove(strOut.c_str());
        return TvFatRecoverData(CString::FromUtf8(strOut.c_str()), f.dwFirstCluster, f.ullSize,
                                pProgress ? RecordProgress : nullptr, pProgress);
    }

    std::string strImage, strOut;
    std::map<std::string, _FileInfoFat> files;
};

} // namespace

TEST_P(FatCopyImages, RecoveredBytesEqualTheSources)
{
    // The deleted file's short name lost its first letter.
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\frag.bin", "frag.bin"},   // present, fragmented: along its chain
        {"C:\\_el.bin", "del.bin"},     // deleted: contiguous
        {"C:\\zero.bin", "zero.bin"},   // 0 bytes
        {"C:\\last.bin", "last.bin"},   // ends in the volume's last cluster
        {"C:\\small.txt", "small.txt"}, // less than a cluster
    };
    for (const auto& c : cases) {
        ASSERT_EQ(files.count(c.first), 1u) << c.first;
        const _FileInfoFat& f = files[c.first];
        ASSERT_TRUE(Recover(f)) << c.first;
        EXPECT_TRUE(ReadFile(strOut) == ReadFile(std::string(FIXTURE_DIR) + "/copy-src/" + c.second)) << c.first;
    }
    EXPECT_EQ(std::to_string(files["C:\\last.bin"].dwFirstCluster + 2) + "\n", ReadFile(strImage + ".last"));
}

TEST_P(FatCopyImages, ProgressCountsDownToZero)
{
    std::vector<ULONGLONG> progress;
    ASSERT_TRUE(Recover(files["C:\\frag.bin"], &progress));
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 0u);
    for (size_t i = 1; i < progress.size(); ++i)
        EXPECT_LT(progress[i], progress[i - 1]);
    progress.clear();
    ASSERT_TRUE(Recover(files["C:\\zero.bin"], &progress));
    EXPECT_EQ(progress, std::vector<ULONGLONG>{0});
}

TEST_P(FatCopyImages, AnAnswerOfZeroStopsTheCopyAndRemovesTheOutput)
{
    // long.bin takes one progress call per chunk of 64 KiB.
    const _FileInfoFat& f = files["C:\\long.bin"];
    ExpectAZeroStopsTheCopy(
        [&](CStopAnswers& a) {
            return TvFatRecoverData(CString::FromUtf8(strOut.c_str()), f.dwFirstCluster, f.ullSize,
                                    CStopAnswers::Answer, &a);
        },
        strOut, ReadFile(std::string(FIXTURE_DIR) + "/copy-src/long.bin"), 3);
    // A file of 0 bytes is done with its one call.
    CStopAnswers zero;
    zero.nZeroAt = 1;
    std::remove(strOut.c_str());
    const _FileInfoFat& z = files["C:\\zero.bin"];
    EXPECT_TRUE(TvFatRecoverData(CString::FromUtf8(strOut.c_str()), z.dwFirstCluster, 0, CStopAnswers::Answer, &zero));
    EXPECT_TRUE(Exists(strOut));
}

TEST_P(FatCopyImages, AnExistingFileIsNeverReplaced)
{
    {
        std::ofstream(strOut) << "keep";
    }
    const _FileInfoFat& f = files["C:\\small.txt"];
    EXPECT_FALSE(TvFatRecoverData(CString::FromUtf8(strOut.c_str()), f.dwFirstCluster, f.ullSize, nullptr, nullptr));
    EXPECT_EQ(ReadFile(strOut), "keep");
}

TEST_P(FatCopyImages, ClusterAndSizeAreCheckedBeforeTheOutputIsCreated)
{
    _FileInfoFat f = files["C:\\last.bin"];
    struct Case {
        DWORD dwCluster;
        ULONGLONG ullSize;
    } cases[] = {
        {0, 10},                        // no cluster
        {1, 10},
        {0xFFFFFFF0, 10},               // beyond the volume
        {f.dwFirstCluster + 3, 10},     // after the last cluster
        {f.dwFirstCluster, f.ullSize + 4096}, // the chain ends before the size
        {2, 1ULL << 40},                // larger than the volume
    };
    for (const Case& c : cases) {
        std::remove(strOut.c_str());
        EXPECT_FALSE(TvFatRecoverData(CString::FromUtf8(strOut.c_str()), c.dwCluster, c.ullSize, nullptr, nullptr))
            << c.dwCluster;
        EXPECT_FALSE(Exists(strOut)) << c.dwCluster;
    }
}

TEST_P(FatCopyImages, EachCopyReadsTheFatAsItIsNow)
{
    // A copy of the image that is written between two recoveries, as a
    // stick may be: the second must not follow the chain the first read.
    std::string strCopy = strImage + ".written.img";
    ASSERT_EQ(std::system(("cp '" + strImage + "' '" + strCopy + "'").c_str()), 0);
    TvMapDriveImage('W', strCopy.c_str());
    ASSERT_TRUE(InitTvEngine(std::get<0>(GetParam()), W("W:")));
    const _FileInfoFat& f = files["C:\\frag.bin"];
    ASSERT_TRUE(Recover(f));
    EXPECT_TRUE(ReadFile(strOut) == ReadFile(std::string(FIXTURE_DIR) + "/copy-src/frag.bin"));

    // Deleted meanwhile: its chain is gone from the FAT, so its clusters are
    // read one after the other from the first.
    ASSERT_EQ(std::system(("MTOOLS_SKIP_CHECK=1 mdel -i '" + strCopy + "' ::/frag.bin").c_str()), 0);
    ASSERT_TRUE(Recover(f));
    std::string image = ReadFile(strCopy);
    FatGeometry g;
    ASSERT_TRUE(ParseFatBootSector(ByteView(image.data(), 512), std::get<0>(GetParam()), g));
    EXPECT_TRUE(ReadFile(strOut) == image.substr(size_t(g.layout.ClusterOffset(f.dwFirstCluster)), size_t(f.ullSize)));
    EXPECT_FALSE(ReadFile(strOut) == ReadFile(std::string(FIXTURE_DIR) + "/copy-src/frag.bin"));
    std::remove(strCopy.c_str());
}

TEST_P(FatCopyImages, AChainThatComesBackPastItsFirstClusterFailsTheCopy)
{
    // frag.bin's third cluster is made to lead back to its second, long
    // before the chain holds the file's size: the copy fails and writes nothing.
    std::string image = ReadFile(strImage);
    FatGeometry g;
    ASSERT_TRUE(ParseFatBootSector(ByteView(image.data(), 512), std::get<0>(GetParam()), g));
    const size_t cbEntry = g.eWidth == FAT_WIDTH_32 ? 4 : 2;
    auto entryAt = [&](uint32_t c) { return size_t(g.FatOffset()) + cbEntry * c; };
    std::vector<uint32_t> chain;
    for (uint32_t c = files["C:\\frag.bin"].dwFirstCluster; g.layout.IsDataCluster(c) && chain.size() < 100;) {
        chain.push_back(c);
        uint32_t dwNext = 0;
        std::memcpy(&dwNext, image.data() + entryAt(c), cbEntry);
        c = dwNext & 0x0FFFFFFF;
    }
    ASSERT_EQ(chain.size(), 5u);
    std::memcpy(&image[entryAt(chain[2])], &chain[1], cbEntry);
    std::string strLooped = strImage + ".looped.img";
    std::ofstream(strLooped, std::ios::binary) << image;
    TvMapDriveImage('L', strLooped.c_str());
    ASSERT_TRUE(InitTvEngine(std::get<0>(GetParam()), W("L:")));
    EXPECT_FALSE(Recover(files["C:\\frag.bin"]));
    EXPECT_FALSE(Exists(strOut));
    std::remove(strLooped.c_str());
}

TEST_P(FatCopyImages, AVolumeThatEndsInsideAFileLeavesNoFileOfIt)
{
    // The image cut short as a stick that ends early: a file that runs past
    // the cut fails and leaves nothing under its name, also when chunks of
    // it were written already; a file before the cut still comes back whole.
    std::string image = ReadFile(strImage);
    FatGeometry g;
    ASSERT_TRUE(ParseFatBootSector(ByteView(image.data(), 512), std::get<0>(GetParam()), g));
    const struct {
        const char* pszPath;
        uint64_t ullCutInto; // bytes of the file left on the image
        bool bChunkBeforeCut;
    } cases[] = {
        {"C:\\long.bin", COPY_CHUNK_SIZE + 512, true}, // present: its first chunk is copied
        {"C:\\_el.bin", 512, false},                    // deleted: its one read fails
    };
    std::string strCut = strImage + ".cut.img";
    for (const auto& c : cases) {
        ASSERT_EQ(files.count(c.pszPath), 1u) << c.pszPath;
        const _FileInfoFat& f = files[c.pszPath];
        ASSERT_LT(c.ullCutInto, f.ullSize) << c.pszPath;
        std::ofstream(strCut, std::ios::binary | std::ios::trunc)
            << image.substr(0, size_t(g.layout.ClusterOffset(f.dwFirstCluster) + c.ullCutInto));
        TvMapDriveImage('K', strCut.c_str());
        ASSERT_TRUE(InitTvEngine(std::get<0>(GetParam()), W("K:"))) << c.pszPath;
        std::vector<ULONGLONG> progress;
        EXPECT_FALSE(Recover(f, &progress)) << c.pszPath;
        EXPECT_EQ(c.bChunkBeforeCut, !progress.empty()) << c.pszPath;
        EXPECT_FALSE(Exists(strOut)) << c.pszPath;
        ASSERT_TRUE(Recover(files["C:\\frag.bin"])) << c.pszPath;
        EXPECT_TRUE(ReadFile(strOut) == ReadFile(std::string(FIXTURE_DIR) + "/copy-src/frag.bin")) << c.pszPath;
    }
    std::remove(strCut.c_str());
}

INSTANTIATE_TEST_SUITE_P(Fat, FatCopyImages,
                         ::testing::Values(std::make_tuple(FS_FAT16, "fat16c.img"),
                                           std::make_tuple(FS_FAT32, "fat32c.img")));

namespace {

// A FAT given as its entries, for chains no real image of test size can hold.
class CTableMap : public IClusterMap {
public:
    explicit CTableMap(std::map<uint32_t, uint32_t> entries) : m_entries(std::move(entries)) {}
    bool EntryOf(uint32_t c, uint32_t& dwEntry) override
    {
        auto it = m_entries.find(c);
        dwEntry = it == m_entries.end() ? 0 : it->second;
        return true;
    }
    uint32_t NextOf(uint32_t dwEntry) const override { return dwEntry >= 0xFFFFFFF8 ? 0 : dwEntry; }

private:
    std::map<uint32_t, uint32_t> m_entries;
};

} // namespace

TEST(FatCopyChains, ALoopingChainFailsAtOnce)
{
    // A volume that says it has almost 2^32 clusters of 512 bytes, and a
    // file size of a TiB: a chain that loops must end the copy when it
    // closes, not be walked (and kept) for the whole size.
    std::string strOut = std::string(FIXTURE_DIR) + "/loop.out";
    const CopySource source = {nullptr, 512, {512, 0, 0xFFFFFFF0ull}}; // the plan fails before any read
    const std::map<uint32_t, uint32_t> chains[] = {
        {{5, 5}},                   // onto itself
        {{5, 6}, {6, 5}},           // two clusters
        {{5, 6}, {6, 7}, {7, 6}},   // back to the second
        {{5, 9}, {9, 1000}, {1000, 9}},
    };
    for (const auto& chain : chains) {
        CTableMap map(chain);
        std::remove(strOut.c_str());
        EXPECT_EQ(COPY_FAILED, RecoverClusterData(source, map, nullptr, CString::FromUtf8(strOut.c_str()), 5,
                                                  1ULL << 40, nullptr, nullptr))
            << chain.size();
        EXPECT_FALSE(Exists(strOut));
    }
}

namespace {

// The recovery of files that lost clusters to files written after them.
// The images (make_overwritten_images.sh), in the root:
//   Live note.txt         present, cluster 1001
//   Fragmented photo.jpg  deleted, clusters 1000 and 1002-1004
//   Other letter.txt      present, clusters 1100-1101
//   Taken letter.txt      deleted, first cluster 1100
class FatOverwrittenImages : public ::testing::TestWithParam<std::tuple<int, const char*>> {
protected:
    void SetUp() override
    {
        strName = std::get<1>(GetParam());
        strOut = std::string(OVERWRITTEN_DIR) + "/" + strName + ".out";
        std::remove(strOut.c_str());
        TvMapDriveImage('O', (std::string(OVERWRITTEN_DIR) + "/" + strName + ".img").c_str());
        ASSERT_TRUE(InitTvEngine(std::get<0>(GetParam()), W("O:")));
        TvScanFatDisk(CollectFiles, &files, std::get<0>(GetParam()), W("O:"));
        ASSERT_EQ(4u, files.size());
    }
    void TearDown() override { std::remove(strOut.c_str()); }

    // The told-live copy of a file of the root; false with the reason.
    bool Recover(const char* pszName, bool bLive, DWORD& dwFailure)
    {
        const _FileInfoFat& f = files[std::string("O:\\") + pszName];
        std::remove(strOut.c_str());
        dwFailure = 0xBAD;
        return TvFatRecoverDataEx(CString::FromUtf8(strOut.c_str()), f.dwFirstCluster, f.ullSize,
                                  bLive ? FAT_COPY_LIVE : 0, nullptr,
                                  nullptr, &dwFailure);
    }
    std::string Source(const char* pszName)
    {
        return ReadFile(std::string(OVERWRITTEN_DIR) + "/" + strName + "-src/" + pszName);
    }

    std::string strName, strOut;
    std::map<std::string, _FileInfoFat> files;
};

} // namespace

TEST_P(FatOverwrittenImages, ADeletedFileFragmentedAroundALiveClusterComesBackWhole)
{
    DWORD dwFailure;
    ASSERT_TRUE(Recover("Fragmented photo.jpg", false, dwFailure));
    EXPECT_EQ(DWORD(RECOVER_FAILURE_UNKNOWN), dwFailure);
    EXPECT_TRUE(ReadFile(strOut) == Source("Fragmented photo.jpg")) << "the live cluster 1001 is passed over";
    // The live files along their chains, the one whose cluster was passed over too.
    for (const char* pszName : {"Live note.txt", "Other letter.txt"}) {
        ASSERT_TRUE(Recover(pszName, true, dwFailure)) << pszName;
        EXPECT_TRUE(ReadFile(strOut) == Source(pszName)) << pszName;
    }
}

TEST_P(FatOverwrittenImages, ADeletedFileWhoseFirstClusterIsTakenIsOverwrittenAndLeavesNoFile)
{
    DWORD dwFailure;
    EXPECT_FALSE(Recover("Taken letter.txt", false, dwFailure));
    EXPECT_EQ(DWORD(RECOVER_FAILURE_OVERWRITTEN), dwFailure);
    EXPECT_FALSE(Exists(strOut));
}

INSTANTIATE_TEST_SUITE_P(Fat, FatOverwrittenImages,
                         ::testing::Values(std::make_tuple(FS_FAT16, "fat16o"), std::make_tuple(FS_FAT32, "fat32o")));

TEST(FatCopyNotLive, TheJudgementComesBeforeTheOutputIsMade)
{
    // A volume of clusters 2 .. 21 of 512 bytes that cannot be read: only a
    // judgement that the copy may go on reaches the output, and its read.
    std::string strOut = std::string(FIXTURE_DIR) + "/judged.out";
    const CopySource source = {nullptr, 512, {512, 0, 20}};
    enum Rule { FAT_RULE, RUN_FREE, KEPT_CHAIN_ELSE_FAT_RULE };
    const struct {
        const char* pszCase;
        Rule eRule;
        std::map<uint32_t, uint32_t> fat; // the chains
        std::set<uint32_t> used;
        DWORD dwFirst;
        ULONGLONG ullSize;
        CopyResult eResult;
    } cases[] = {
        {"FAT: first cluster in use", FAT_RULE, {}, {5}, 5, 1000, COPY_OVERWRITTEN},
        {"FAT: the free clusters run out at the volume's end", FAT_RULE, {}, {19, 20}, 18, 1500, COPY_FAILED},
        // Not judged overwritten: the copy goes on to the read, which fails.
        {"FAT: later ones in use are passed over", FAT_RULE, {}, {6, 7}, 5, 1500, COPY_READ_FAILED},
        {"no chain: a later cluster of the run in use", RUN_FREE, {}, {7}, 5, 1500, COPY_OVERWRITTEN},
        {"no chain: the run free", RUN_FREE, {}, {8}, 5, 1500, COPY_READ_FAILED},
        {"kept chain: a cluster of it in use", KEPT_CHAIN_ELSE_FAT_RULE, {{5, 9}, {9, 12}, {12, 0xFFFFFFFF}}, {12}, 5,
         1500, COPY_OVERWRITTEN},
        {"kept chain: a cluster in use past it", KEPT_CHAIN_ELSE_FAT_RULE, {{5, 9}, {9, 12}, {12, 0xFFFFFFFF}}, {6},
         5, 1500, COPY_READ_FAILED},
        // No chain that holds the file: FAT's rule, which passes over 9.
        {"chain gone: first cluster in use", KEPT_CHAIN_ELSE_FAT_RULE, {}, {5}, 5, 1500, COPY_OVERWRITTEN},
        {"chain gone: later ones in use are passed over", KEPT_CHAIN_ELSE_FAT_RULE, {}, {6}, 5, 1500,
         COPY_READ_FAILED},
        {"chain ends before the file", KEPT_CHAIN_ELSE_FAT_RULE, {{5, 9}, {9, 0xFFFFFFFF}}, {9}, 5, 1500,
         COPY_READ_FAILED},
        {"chain goes on past the file", KEPT_CHAIN_ELSE_FAT_RULE, {{5, 9}, {9, 12}, {12, 13}, {13, 0xFFFFFFFF}},
         {9}, 5, 1500, COPY_READ_FAILED},
    };
    for (const auto& c : cases) {
        CTableMap map(c.fat);
        CUsedClusterSet used(c.used);
        NotLiveJudgement notLive = {&used, c.eRule != RUN_FREE, c.eRule == KEPT_CHAIN_ELSE_FAT_RULE};
        std::remove(strOut.c_str());
        EXPECT_EQ(c.eResult, RecoverClusterData(source, map, &notLive, CString::FromUtf8(strOut.c_str()), c.dwFirst,
                                                c.ullSize, nullptr, nullptr))
            << c.pszCase;
        EXPECT_FALSE(Exists(strOut)) << c.pszCase;
    }
}
