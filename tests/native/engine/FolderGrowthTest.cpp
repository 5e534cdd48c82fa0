// The rule that ties a cluster to one of the folders whose reads ended open,
// as the one set of lost folders works it out.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "EntryBuilder.h"
#include "UsedClusterSet.h"
#include "fat/FatVolume.h"
#include "fat/LostFolders.h"

namespace {

const uint64_t CLUSTER = 512;
const uint64_t CLUSTERS = 100000;

struct Folder {
    uint32_t dwFirst;
    uint32_t dwLast; // 0: its read ended at an end mark
    std::vector<GrowthEntry> vecEntries;
};

GrowthEntry File(uint32_t dwFirst, uint64_t ullSize) { return {dwFirst, ullSize, false}; }
GrowthEntry Dir(uint32_t dwFirst) { return {dwFirst, 0, true}; }
const GrowthEntry NO_ENTRY = {};

// Free clusters that go on with a directory, each holding one entry (its
// first) and an end mark: a tie closes its folder.
class CClusters : public IFurtherCandidates {
public:
    CClusters(const std::map<uint32_t, GrowthEntry>& mapFits, const std::set<uint32_t>& setContested)
        : m_setContested(setContested)
    {
        for (const auto& fit : mapFits) {
            std::vector<uint8_t>& bytes = m_mapBytes[fit.first];
            bytes.assign(CLUSTER, 0);
            const GrowthEntry& e = fit.second;
            const RawEntry entry = ShortEntry(e.bDirectory ? "SUB        " : "FILE    BIN", e.bDirectory ? 0x10 : 0x20,
                                              e.dwFirst, uint32_t(e.ullSize));
            std::copy(entry.begin(), entry.end(), bytes.begin());
        }
    }
    bool NextFit(uint32_t dwFrom, uint32_t dwTo, uint32_t& c, ByteView& bytes, bool& bContested) override
    {
        auto it = m_mapBytes.lower_bound(dwFrom);
        c = it != m_mapBytes.end() && it->first <= dwTo ? it->first : 0;
        if (c) {
            bytes = ByteView(it->second.data(), it->second.size());
            bContested = m_setContested.count(c) != 0;
        }
        return true;
    }
    uint64_t SearchClusters() const override { return 2048; }

private:
    std::map<uint32_t, std::vector<uint8_t>> m_mapBytes;
    std::set<uint32_t> m_setContested;
};

// Opens the folders, stalls those known by their entry alone, ties what
// can be tied, and gives each tied cluster's folder.
std::map<uint32_t, uint32_t> Ties(const std::vector<Folder>& vecFolders, const std::set<uint32_t>& setUsed,
                                  const std::map<uint32_t, GrowthEntry>& mapFits,
                                  const std::vector<uint32_t>& vecKnownByEntry = {},
                                  const std::set<uint32_t>& setContested = {})
{
    ClusterLayout layout;
    layout.ullClusterBytes = CLUSTER;
    layout.ullClusterCount = CLUSTERS;
    CUsedClusterSet use(setUsed);
    CLostFolders folders(layout, use);
    for (const Folder& f : vecFolders) {
        LostFolder& lost = folders.Add(f.dwFirst);
        for (const GrowthEntry& e : f.vecEntries)
            folders.NoteEntry(lost, e);
        if (f.dwLast)
            folders.LeaveOpen(lost, f.dwLast);
    }
    for (uint32_t dwFirst : vecKnownByEntry)
        folders.AddKnownByEntry(dwFirst);
    CClusters clusters(mapFits, setContested);
    EXPECT_TRUE(folders.Grow(clusters));
    std::map<uint32_t, uint32_t> mapTies;
    for (const LostFolder& f : folders.Folders())
        for (uint32_t c : f.vecFurther)
            mapTies[c] = f.dwOwn;
    return mapTies;
}

} // namespace

TEST(FolderGrowth, ACandidateIsTiedOnlyWhereNoOtherOpenFolderCouldOwnIt)
{
    struct Case {
        const char* pszWhat;
        std::vector<Folder> vecFolders;
        std::set<uint32_t> setUsed;
        uint32_t c;
        GrowthEntry first; // c's first entry
        uint32_t dwOwner;
    } cases[] = {
        {"files of no size: right behind", {{10, 10, {File(0, 0), File(0, 0)}}}, {}, 11, NO_ENTRY, 10},
        {"entry made first: just past the last file's data",
         {{10, 10, {File(11, 1024)}}}, {}, 13, File(14, 700), 10},
        {"data written first: past the data of the entry that opens it",
         {{10, 10, {File(11, 1024)}}}, {}, 17, File(13, 2048), 10},
        {"data written first, but not from where the driver looked",
         {{10, 10, {File(11, 1024)}}}, {}, 17, File(14, 1536), 0},
        {"data written first, but it would reach past the cluster",
         {{10, 10, {File(11, 1024)}}}, {}, 17, File(13, 4096), 0},
        {"not past the data of every entry listed",
         {{10, 10, {File(11, 1024), File(40, 100)}}}, {}, 13, NO_ENTRY, 0},
        {"the driver passed over a cluster in use", {{10, 10, {File(11, 1024)}}}, {13}, 14, NO_ENTRY, 10},
        {"the driver passed over a folder's cluster", {{10, 10, {File(11, 1024)}}, {13, 0, {}}}, {}, 14, NO_ENTRY, 10},
        {"two folders of empty files: past both, either could own it",
         {{2, 2, {File(0, 0)}}, {3, 3, {File(0, 0)}}}, {}, 4, NO_ENTRY, 0},
        {"filled one after the other: the first's past its data, below the second's",
         {{10, 10, {File(12, 512)}}, {11, 11, {File(20, 512), File(30, 512)}}}, {}, 13, NO_ENTRY, 10},
        {"filled one after the other: past both, either could own it",
         {{10, 10, {File(12, 512)}}, {11, 11, {File(20, 512), File(30, 512)}}}, {}, 31, NO_ENTRY, 0},
        {"grown before it was filled: right behind, though its files lie further",
         {{10, 10, {File(50, 512)}}, {30, 30, {File(0, 0)}}}, {}, 11, NO_ENTRY, 10},
        {"right behind, past a folder made earlier that never grew where it would have",
         {{10, 10, {File(50, 512)}}, {5, 5, {File(0, 0)}}}, {}, 11, NO_ENTRY, 10},
        {"past the lowest floor, below the next, behind no other",
         {{10, 10, {File(0, 0)}}, {20, 20, {File(40, 512)}}}, {}, 22, NO_ENTRY, 0},
        {"past the data, where the next floor lies below it",
         {{10, 10, {File(11, 1024)}}, {12, 12, {File(0, 0)}}}, {}, 13, NO_ENTRY, 0},
        {"a subfolder takes one cluster", {{10, 10, {Dir(11)}}}, {}, 12, NO_ENTRY, 10},
        {"right behind, where its file's data begins: the cluster's bytes decide",
         {{10, 10, {File(11, 512)}}}, {}, 11, NO_ENTRY, 10},
        {"at its floor: where its last file's data begins", {{10, 10, {File(12, 512)}}}, {}, 12, NO_ENTRY, 0},
    };
    for (const Case& c : cases) {
        const std::map<uint32_t, uint32_t> mapTies = Ties(c.vecFolders, c.setUsed, {{c.c, c.first}});
        const auto it = mapTies.find(c.c);
        EXPECT_EQ(it == mapTies.end() ? 0 : it->second, c.dwOwner) << c.pszWhat;
    }
}

TEST(FolderGrowth, AFolderThatNeverGrewWhereItWouldHaveKeepsOnlyTheFoldersMadeBeforeItFromGrowing)
{
    // BLOCK (10) is full of files of one cluster each, 11 to 24, and has
    // nothing where its driver would have put a further cluster; the
    // folders made after it each grow past their own files' data.
    std::vector<Folder> vecFolders = {{10, 10, {}}};
    for (int k = 0; k < 12; ++k)
        vecFolders[0].vecEntries.push_back(File(11 + k, 512));
    std::map<uint32_t, GrowthEntry> mapFits;
    std::map<uint32_t, uint32_t> mapWant;
    for (uint32_t dwFolder = 30; dwFolder < 200; dwFolder += 20) {
        vecFolders.push_back({dwFolder, dwFolder, {File(dwFolder + 1, 1024), File(dwFolder + 3, 1024)}});
        // The data of the file whose entry opened the further cluster, then the cluster.
        mapFits[dwFolder + 7] = File(dwFolder + 5, 1024);
        mapWant[dwFolder + 7] = dwFolder;
    }
    EXPECT_EQ(Ties(vecFolders, {}, mapFits), mapWant);

    // A folder made before BLOCK's last allocation was filled in turn with
    // it: what lies past BLOCK's floor could be BLOCK's.
    vecFolders.push_back({5, 5, {File(40, 512)}});
    mapFits[42] = File(41, 512);
    EXPECT_EQ(Ties(vecFolders, {}, mapFits).count(42), 0u);
}

TEST(FolderGrowth, AFolderKnownByItsEntryAloneKeepsItsClustersFromTheFoldersMadeBeforeIt)
{
    // Alpha (4) is full of files at 6 to 19; Charlie (5), whose first
    // cluster a new file holds now, grew at 20 past its files' data. Alpha
    // could take 20 where Charlie is not known.
    const std::vector<Folder> vecFolders = {{4, 4, {}}};
    std::vector<Folder> vecAlpha = vecFolders;
    for (uint32_t c = 6; c < 20; ++c)
        vecAlpha[0].vecEntries.push_back(File(c, 411));
    const std::map<uint32_t, GrowthEntry> mapFits = {{20, File(0, 0)}};
    EXPECT_EQ(Ties(vecAlpha, {5}, mapFits), (std::map<uint32_t, uint32_t>{{20, 4}}));
    EXPECT_TRUE(Ties(vecAlpha, {5}, mapFits, {5}).empty());
    // A folder made after it is not kept from it.
    std::vector<Folder> vecLater = {{30, 30, {File(31, 512)}}};
    EXPECT_EQ(Ties(vecLater, {5}, {{33, File(32, 512)}}, {5}), (std::map<uint32_t, uint32_t>{{33, 30}}));
}

TEST(FolderGrowth, AContestedClusterWhereAFolderWouldHaveGrownKeepsEveryFolderPastItsFloor)
{
    // PARENT (10) would have grown at 11, which a tie found contradicted;
    // DOWN (20), made after it, could take 21 if PARENT had not grown.
    const std::vector<Folder> vecFolders = {{10, 10, {File(0, 0)}}, {20, 20, {File(0, 0)}}};
    const std::map<uint32_t, GrowthEntry> mapFits = {{11, File(0, 0)}, {21, File(0, 0)}};
    EXPECT_EQ(Ties(vecFolders, {}, mapFits), (std::map<uint32_t, uint32_t>{{11, 10}, {21, 20}}));
    EXPECT_TRUE(Ties(vecFolders, {}, mapFits, {}, {11}).empty());
}

namespace {

// Clusters of every kind that is no directory: random bytes, text in
// either case and in digits, and the tail of a file of each of these
// (1 to 511 bytes, then zeros).
std::vector<std::vector<uint8_t>> NotDirectories()
{
    uint32_t dwSeed = 12345;
    auto Next = [&dwSeed] {
        dwSeed = dwSeed * 1103515245u + 12345u;
        return uint8_t(dwSeed >> 16);
    };
    const std::string aTexts[] = {
        "The quick brown fox jumps over the lazy dog, and then it sleeps. ",
        "INVOICE 2024-0031 TOTAL DUE 1,250.00 EUR PAYABLE WITHIN 30 DAYS. ",
        "0123456789 9876543210 3141592653 2718281828 1414213562 1732050807 ",
        "<html><body><p>Lorem ipsum dolor sit amet</p></body></html>\r\n",
    };
    std::vector<std::vector<uint8_t>> vecOut;
    std::vector<uint8_t> random(CLUSTER);
    for (int i = 0; i < 4096; ++i) {
        for (uint8_t& b : random)
            b = Next();
        vecOut.push_back(random);
    }
    for (const std::string& strText : aTexts)
        for (size_t nStart = 0; nStart < strText.size(); ++nStart) {
            std::vector<uint8_t> text(CLUSTER);
            for (size_t i = 0; i < CLUSTER; ++i)
                text[i] = uint8_t(strText[(nStart + i) % strText.size()]);
            vecOut.push_back(text);
        }
    for (size_t nTail = 1; nTail < CLUSTER; ++nTail) {
        for (const std::string& strText : aTexts) {
            std::vector<uint8_t> tail(CLUSTER, 0);
            for (size_t i = 0; i < nTail; ++i)
                tail[i] = uint8_t(strText[i % strText.size()]);
            vecOut.push_back(tail);
        }
        std::vector<uint8_t> tail(CLUSTER, 0);
        for (size_t i = 0; i < nTail; ++i)
            tail[i] = Next();
        vecOut.push_back(tail);
    }
    return vecOut;
}

} // namespace

// A cluster goes on with a directory on evidence that no file's bytes give
// by chance; a cluster of dated entries does.
TEST(FolderGrowth, NoFileTailTextOrRandomClusterGoesOnWithADirectory)
{
    ClusterLayout layout;
    layout.ullClusterBytes = CLUSTER;
    layout.ullClusterCount = 0x0FFFFFF0; // every first cluster fits
    size_t nTaken = 0, nTried = 0;
    for (const std::vector<uint8_t>& bytes : NotDirectories()) {
        ++nTried;
        if (ContinuesDirectory(ByteView(bytes.data(), bytes.size()), layout)) {
            ++nTaken;
            ADD_FAILURE() << "taken: " << std::string(bytes.begin(), bytes.begin() + 32);
        }
    }
    EXPECT_EQ(nTaken, 0u) << "of " << nTried;

    std::vector<uint8_t> dir(CLUSTER, 0);
    const RawEntry entry = ShortEntry("REPORT  TXT", 0x20, 40, 523, 0x5A31, 0x6C20);
    std::copy(entry.begin(), entry.end(), dir.begin());
    EXPECT_TRUE(ContinuesDirectory(ByteView(dir.data(), dir.size()), layout));
    const RawEntry undated = ShortEntry("REPORT  TXT", 0x20, 40, 523);
    std::copy(undated.begin(), undated.end(), dir.begin());
    EXPECT_FALSE(ContinuesDirectory(ByteView(dir.data(), dir.size()), layout));
}
