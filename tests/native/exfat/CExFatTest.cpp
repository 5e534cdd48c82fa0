#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CTarvik.h"
#include "exfat/ExFatEntrySet.h"

namespace {

std::string ReadFile(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

typedef std::map<std::string, _FileInfoFat> EntryMap;

DWORD CollectEntries(_FileInfoFat info, void* pCtx)
{
    (*static_cast<EntryMap*>(pCtx))[info.strPath.ToUtf8()] = info;
    return 1;
}

std::string Image(const char* pszName) { return std::string(FIXTURE_DIR) + "/" + pszName; }

bool OpenImage(const char* pszName)
{
    TvMapDriveImage('X', Image(pszName).c_str());
    return InitTvEngine(FS_EXFAT, W("X:"));
}

std::string LongName()
{
    std::string s = "L";
    for (int i = 0; i < 253; ++i)
        s += char('a' + i % 26);
    return s + "Z";
}

} // namespace

TEST(ExFatEntrySet, DecodesTheRecord)
{
    // File entry, stream extension, one name entry; the timestamp of the
    // record's date fields.
    BYTE set[96] = {0x85, 2};
    set[4] = 0x10;
    set[12] = 0x25, set[13] = 0x6C, set[14] = 0xA1, set[15] = 0x58;
    set[32] = 0xC0;
    set[35] = 3; // NameLength cuts "abcd"
    set[52] = 9;
    set[56] = 0x10, set[60] = 0x01; // DataLength 4 GiB + 16
    set[64] = 0xC1;
    const char* psz = "abcd";
    for (int i = 0; i < 4; ++i)
        set[66 + 2 * i] = BYTE(psz[i]);
    _FileInfoFat info;
    ASSERT_TRUE(DecodeEntrySet(ByteView(set, sizeof(set)), CString(W("E:")), info));
    EXPECT_EQ(info.strPath.ToUtf8(), "E:\\abc");
    EXPECT_EQ(info.dwKind, DWORD(FILE_KIND_DIRECTORY));
    EXPECT_EQ(info.dwState, DWORD(FILE_STATE_PRESENT));
    EXPECT_EQ(info.dwFirstCluster, 9u);
    EXPECT_EQ(info.ullSize, (1ULL << 32) + 16);
    EXPECT_EQ(info.wYear, 2024);
    EXPECT_EQ(info.byMonth, 5);
    EXPECT_EQ(info.byDay, 1);
    EXPECT_EQ(info.byHour, 13);
    EXPECT_EQ(info.byMinute, 33);
    EXPECT_EQ(info.bySecond, 10);
    EXPECT_EQ(info.dwReserved, 0u);
    EXPECT_TRUE(DecodeEntrySet(ByteView(set, sizeof(set)), CString(), info));
    EXPECT_EQ(info.strPath.ToUtf8(), "abc");
    // GeneralSecondaryFlags: AllocationPossible and NoFatChain.
    set[33] = 0x03;
    ASSERT_TRUE(DecodeEntrySet(ByteView(set, sizeof(set)), CString(), info));
    EXPECT_EQ(info.dwReserved, DWORD(FAT_RECORD_NO_FAT_CHAIN));

    set[32] = 0xC1; // no stream extension after the file entry
    DWORD dwFound = 0;
    EXPECT_EQ(ParseEntrySet(ByteView(set, sizeof(set)), CString(), &dwFound, W("abc"), nullptr, nullptr, nullptr),
              ENTRY_SET_NO_STREAM);
}

TEST(ExFatVolume, ListsTheRootAcrossItsClusters)
{
    ASSERT_TRUE(OpenImage("exfat.img"));
    EntryMap root;
    // The program passes 32 after opening with 88: the open decides.
    ASSERT_TRUE(TvScanFatDisk(CollectEntries, &root, FS_FAT32, W("X:")));
    EXPECT_FALSE(TvFatDirectory(root["X:\\docs"].dwFirstCluster));
    const char* apszNames[] = {"fifteen_chars15", "sixteen_chars_16", "a name that has thirty chars!!", "empty.bin",
                               "fragmented.bin", "docs", "after straddle.txt", "deleted file.txt"};
    for (const char* pszName : apszNames)
        EXPECT_EQ(root.count(std::string("X:\\") + pszName), 1u) << pszName;
    // 255 characters, in a set that runs on into the root's next cluster.
    EXPECT_EQ(root.count("X:\\" + LongName()), 1u);
    EXPECT_EQ(root["X:\\deleted file.txt"].dwState, DWORD(FILE_STATE_DELETED));
    EXPECT_EQ(root["X:\\docs"].dwKind, DWORD(FILE_KIND_DIRECTORY));
    EXPECT_EQ(root["X:\\fifteen_chars15"].ullSize, 3000u);
}

TEST(ExFatVolume, InitFatExWithoutAPathChangesNothing)
{
    ASSERT_TRUE(OpenImage("exfat.img"));
    const ExFatGeometry before = g_engine.exFat.geometry;
    EXPECT_FALSE(TvInitFatEx(nullptr));
    EXPECT_EQ(g_engine.exFat.dwBytesPerSector, before.dwBytesPerSector);
    EXPECT_EQ(g_engine.exFat.dwSectorsPerCluster, before.dwSectorsPerCluster);
    EntryMap root;
    EXPECT_TRUE(TvScanFatDisk(CollectEntries, &root, FS_FAT32, W("X:")));
    EXPECT_EQ(root.count("X:\\docs"), 1u);
}

TEST(ExFatVolume, SearchesAndListsAFolderByCluster)
{
    ASSERT_TRUE(OpenImage("exfat.img"));
    DWORD dwDocs = 0;
    ASSERT_TRUE(TvSearchCluster(CString(), W("DOCS"), g_engine.exFat.geometry.dwRootCluster, &dwDocs, nullptr,
                                nullptr));
    EXPECT_GE(dwDocs, 2u);
    DWORD dwMissing = 7;
    EXPECT_TRUE(TvSearchCluster(CString(), W("nothing"), g_engine.exFat.geometry.dwRootCluster, &dwMissing, nullptr,
                                nullptr));
    EXPECT_EQ(dwMissing, 0u);

    EntryMap docs;
    EXPECT_TRUE(TvSearchCluster(CString(W("X:\\docs")), nullptr, dwDocs, nullptr, CollectEntries, &docs));
    ASSERT_EQ(docs.size(), 2u);
    EXPECT_EQ(docs["X:\\docs\\inner.txt"].dwState, DWORD(FILE_STATE_PRESENT));
    EXPECT_EQ(docs["X:\\docs\\removed.dat"].dwState, DWORD(FILE_STATE_DELETED));
}

TEST(ExFatVolume, RecoveredBytesEqualTheSources)
{
    ASSERT_TRUE(OpenImage("exfat.img"));
    EntryMap root;
    TvScanFatDisk(CollectEntries, &root, FS_FAT32, W("X:"));
    std::string strOut = Image("recovered.out");
    const char* apszNames[] = {"fifteen_chars15", "sixteen_chars_16", "empty.bin", "fragmented.bin", "chained.bin",
                               "deleted file.txt"};
    for (const char* pszName : apszNames) {
        const _FileInfoFat& f = root[std::string("X:\\") + pszName];
        std::remove(strOut.c_str());
        ASSERT_TRUE(TvFatRecoverData(CString::FromUtf8(strOut.c_str()), f.dwFirstCluster, f.ullSize, nullptr,
                                     nullptr))
            << pszName;
        EXPECT_TRUE(ReadFile(strOut) == ReadFile(Image("exfat-src/") + pszName)) << pszName;
    }
    std::remove(strOut.c_str());
}

TEST(ExFatVolume, DamagedGeometryFailsAndLoopingChainsEnd)
{
    // Geometry that does not hold together: the open fails, nothing is walked.
    for (const char* pszName : {"bad-zero-shift.img", "bad-huge-shift.img", "bad-root.img"}) {
        EXPECT_FALSE(OpenImage(pszName)) << pszName;
        EntryMap entries;
        EXPECT_FALSE(TvScanFatDisk(CollectEntries, &entries, FS_FAT32, W("X:"))) << pszName;
        EXPECT_TRUE(entries.empty()) << pszName;
        EXPECT_FALSE(TvFatRecoverData(CString::FromUtf8(Image("never.out").c_str()), 5, 10, nullptr, nullptr));
    }
    // Chains that loop: the walks end.
    ASSERT_TRUE(OpenImage("bad-root-cycle.img"));
    EntryMap root;
    TvScanFatDisk(CollectEntries, &root, FS_FAT32, W("X:"));
    EXPECT_EQ(root.count("X:\\after straddle.txt"), 1u);
    ASSERT_TRUE(OpenImage("bad-folder-cycle.img"));
    root.clear();
    TvScanFatDisk(CollectEntries, &root, FS_FAT32, W("X:"));
    EntryMap docs;
    TvSearchCluster(CString(W("X:\\docs")), nullptr, root["X:\\docs"].dwFirstCluster, nullptr, CollectEntries, &docs);
    EXPECT_EQ(docs.count("X:\\docs\\inner.txt"), 1u);
}

namespace {

DWORD CollectPaths(_FileInfoFat info, void* pCtx)
{
    static_cast<std::vector<std::string>*>(pCtx)->push_back(info.strPath.ToUtf8());
    return 1;
}

} // namespace

TEST(ExFatVolume, AChainThatComesBackPastItsFirstClusterListsEachEntryOnce)
{
    // A root of many 512-byte clusters; in the damaged copy, the cluster
    // where a set of 19 entries begins leads back to the root's second
    // cluster. The walk ends there with every entry listed once, and the set
    // is cut where the chain comes back instead of being completed from a
    // cluster already listed.
    ASSERT_TRUE(OpenImage("exfat-s512.img"));
    std::vector<std::string> whole;
    ASSERT_TRUE(TvScanFatDisk(CollectPaths, &whole, FS_FAT32, W("X:")));
    ASSERT_EQ(std::count(whole.begin(), whole.end(), "X:\\" + LongName()), 1);

    ASSERT_TRUE(OpenImage("bad-straddle-cycle.img"));
    std::vector<std::string> looped;
    EXPECT_TRUE(TvScanFatDisk(CollectPaths, &looped, FS_FAT32, W("X:")));
    std::set<std::string> seen;
    for (const std::string& path : looped) {
        EXPECT_TRUE(seen.insert(path).second) << path << " listed twice";
        bool bFromWhole = std::any_of(whole.begin(), whole.end(),
                                      [&](const std::string& w) { return w.compare(0, path.size(), path) == 0; });
        EXPECT_TRUE(bFromWhole) << path << " is no name of the volume's, nor the start of one";
    }
    for (int i = 0; i < 40; ++i) {
        char szName[32];
        snprintf(szName, sizeof(szName), "X:\\file%02d.txt", i);
        EXPECT_EQ(seen.count(szName), 1u) << szName;
    }
    EXPECT_EQ(seen.count("X:\\" + LongName().substr(0, 15)), 1u);
    EXPECT_EQ(seen.count("X:\\after00.txt"), 0u);
    DWORD dwFound = 7;
    EXPECT_TRUE(TvSearchCluster(CString(), W("after00.txt"), g_engine.exFat.geometry.dwRootCluster, &dwFound, nullptr,
                                nullptr));
    EXPECT_EQ(dwFound, 0u);
}

TEST(ExFatVolume, AFileBeyondTheFirst4GiB)
{
    ASSERT_TRUE(OpenImage("exfat-big.img"));
    EntryMap root;
    TvScanFatDisk(CollectEntries, &root, FS_FAT32, W("X:"));
    EXPECT_EQ(root["X:\\big.bin"].ullSize, (4ULL << 30) + 12345);
    const _FileInfoFat& f = root["X:\\far.txt"];
    std::string strOut = Image("far.out");
    std::remove(strOut.c_str());
    ASSERT_TRUE(TvFatRecoverData(CString::FromUtf8(strOut.c_str()), f.dwFirstCluster, f.ullSize, nullptr, nullptr));
    EXPECT_TRUE(ReadFile(strOut) == ReadFile(Image("exfat-src/far.txt")));
    std::remove(strOut.c_str());
}

TEST(ExFatVolume, AStoredPathListsTheFolderItNames)
{
    struct PathCase {
        const WCHAR* pszStored;
        bool bListed;
        const char* pszEntry; // a path that the listing holds
    };
    const PathCase aCases[] = {
        {W("X:\\docs"), true, "X:\\docs\\inner.txt"},
        {W("X:\\DOCS"), true, "X:\\DOCS\\removed.dat"},
        {W("X:\\nowhere"), false, nullptr},
        {W("X:\\docs\\nowhere"), false, nullptr},
    };
    for (const PathCase& c : aCases) {
        const std::string strStored = CString(c.pszStored).ToUtf8();
        TvMapDriveImage('X', Image("exfat.img").c_str());
        ASSERT_TRUE(InitTvEngine(FS_EXFAT, c.pszStored)) << strStored;
        EntryMap entries;
        EXPECT_EQ(TvScanFatDisk(CollectEntries, &entries, FS_FAT32, W("X:")), c.bListed) << strStored;
        if (c.bListed) {
            EXPECT_EQ(entries.size(), 2u) << strStored;
            EXPECT_EQ(entries.count(c.pszEntry), 1u) << strStored;
        } else {
            EXPECT_TRUE(entries.empty()) << strStored;
        }
    }
}

namespace {

// A set of a file entry, a stream extension and one name entry (at most 15
// characters) whose first cluster is 9.
std::vector<BYTE> MakeSet(const std::u16string& name)
{
    std::vector<BYTE> set(3 * EXFAT_ENTRY_SIZE, 0);
    set[0] = 0x85;
    set[1] = 2;
    set[32] = 0xC0;
    set[35] = BYTE(name.size());
    set[52] = 9;
    set[64] = 0xC1;
    for (size_t i = 0; i < name.size() && i < 15; ++i) {
        set[66 + 2 * i] = BYTE(name[i]);
        set[67 + 2 * i] = BYTE(name[i] >> 8);
    }
    return set;
}

} // namespace

TEST(ExFatEntrySet, ASearchComparesTheNameTheListingShows)
{
    struct NameCase {
        const char16_t* pszStored;
        const WCHAR* pszSought;
        int nResult;
    };
    const NameCase aCases[] = {
        {u"a/b.txt", W("a_b.txt"), ENTRY_SET_FOUND},
        {u"a/b.txt", W("a/b.txt"), ENTRY_SET_OTHER},
        {u"tab\tname", W("TAB_NAME"), ENTRY_SET_FOUND},
        {u"back\\slash", W("back\\slash"), ENTRY_SET_OTHER},
        {u"Plain", W("pLAIN"), ENTRY_SET_FOUND},
    };
    for (const NameCase& c : aCases) {
        std::vector<BYTE> set = MakeSet(c.pszStored);
        ByteView view(set.data(), set.size());
        const std::string strSought = CString(c.pszSought).ToUtf8();
        DWORD dwFound = 0;
        EXPECT_EQ(ParseEntrySet(view, CString(), &dwFound, c.pszSought, nullptr, nullptr, nullptr), c.nResult)
            << strSought;
        EXPECT_EQ(dwFound, c.nResult == ENTRY_SET_FOUND ? 9u : 0u) << strSought;
        // Whatever the stored name, the name that the record shows is found.
        _FileInfoFat info;
        ASSERT_TRUE(DecodeEntrySet(view, CString(), info));
        EXPECT_EQ(ParseEntrySet(view, CString(), &dwFound, info.strPath, nullptr, nullptr, nullptr), ENTRY_SET_FOUND)
            << info.strPath.ToUtf8();
    }
}

TEST(ExFatVolume, AFolderListedUnderItsCleanedNameIsFoundByIt)
{
    // The folder "docs" renamed "d/\x01s" on the volume: listed as "d__s".
    ASSERT_TRUE(OpenImage("bad-unsafe-name.img"));
    EntryMap root;
    ASSERT_TRUE(TvScanFatDisk(CollectEntries, &root, FS_FAT32, W("X:")));
    ASSERT_EQ(root.count("X:\\d__s"), 1u);
    DWORD dwFound = 0;
    EXPECT_TRUE(TvSearchCluster(CString(), W("D__S"), g_engine.exFat.geometry.dwRootCluster, &dwFound, nullptr,
                                nullptr));
    EXPECT_EQ(dwFound, root["X:\\d__s"].dwFirstCluster);

    ASSERT_TRUE(InitTvEngine(FS_EXFAT, W("X:\\d__s")));
    EntryMap folder;
    EXPECT_TRUE(TvScanFatDisk(CollectEntries, &folder, FS_FAT32, W("X:")));
    EXPECT_EQ(folder.count("X:\\d__s\\inner.txt"), 1u);
    EXPECT_EQ(folder.count("X:\\d__s\\removed.dat"), 1u);
}

namespace {

// Cuts the image short at a byte when the first entry is reported, as a
// stick pulled out once a walk has read its first cluster.
struct CutDuringWalk {
    std::string strImage;
    uint64_t ullCutAt;
    std::vector<std::string> vecPaths;

    static DWORD Entry(_FileInfoFat info, void* pCtx)
    {
        CutDuringWalk& c = *static_cast<CutDuringWalk*>(pCtx);
        if (c.vecPaths.empty())
            std::filesystem::resize_file(c.strImage, c.ullCutAt);
        c.vecPaths.push_back(info.strPath.ToUtf8());
        return 1;
    }
};

} // namespace

TEST(ExFatVolume, AFatThatCannotBeReadEndsTheWalkWithFalse)
{
    // From its first cluster on the root goes on through the FAT, which the
    // cut leaves behind: the walk ends there and says it failed.
    const std::string strImage = Image("cut-during-walk.img");
    for (bool bSearch : {false, true}) {
        std::filesystem::copy_file(Image("exfat.img"), strImage, std::filesystem::copy_options::overwrite_existing);
        TvMapDriveImage('X', strImage.c_str());
        ASSERT_TRUE(InitTvEngine(FS_EXFAT, W("X:")));
        CutDuringWalk cut{strImage, g_engine.exFat.geometry.FatByteOffset(), {}};
        DWORD dwFound = 7;
        bool bResult = bSearch ? TvSearchCluster(CString(W("X:")), W("after straddle.txt"),
                                                 g_engine.exFat.geometry.dwRootCluster, &dwFound,
                                                 CutDuringWalk::Entry, &cut)
                               : TvScanFatDisk(CutDuringWalk::Entry, &cut, FS_FAT32, W("X:"));
        EXPECT_FALSE(bResult) << (bSearch ? "search" : "listing");
        // What was read before the cut stays reported; nothing after it is.
        EXPECT_EQ(std::count(cut.vecPaths.begin(), cut.vecPaths.end(), "X:\\fifteen_chars15"), 1);
        EXPECT_EQ(std::count(cut.vecPaths.begin(), cut.vecPaths.end(), "X:\\after straddle.txt"), 0);
        if (bSearch) {
            EXPECT_EQ(dwFound, 0u);
        }
    }
    std::remove(strImage.c_str());
}

namespace {

struct CopyCase {
    const char* pszName;
    bool bLive; // listed present in the root
    bool bNoFatChain;
    DWORD dwFailure; // RECOVER_FAILURE_UNKNOWN: recovered
};

// Copies each file of an image of make_overwritten_images.sh as the program
// does, with its record's flags: byte for byte as its source, or no output
// and the reason.
void ExpectCopies(const char* pszImage, const std::vector<CopyCase>& cases)
{
    const std::string strDir = std::string(OVERWRITTEN_DIR) + "/";
    TvMapDriveImage('X', (strDir + pszImage + ".img").c_str());
    ASSERT_TRUE(InitTvEngine(FS_EXFAT, W("X:")));
    EntryMap root;
    TvScanFatDisk(CollectEntries, &root, FS_FAT32, W("X:"));
    std::string strOut = Image("overwritten.out");
    for (const CopyCase& c : cases) {
        ASSERT_EQ(1u, root.count(std::string("X:\\") + c.pszName)) << c.pszName;
        const _FileInfoFat& f = root[std::string("X:\\") + c.pszName];
        EXPECT_EQ(c.bLive, f.dwState == FILE_STATE_PRESENT) << c.pszName;
        EXPECT_EQ(c.bNoFatChain ? DWORD(FAT_RECORD_NO_FAT_CHAIN) : 0u, f.dwReserved) << c.pszName;
        std::remove(strOut.c_str());
        DWORD dwFailure = 0xBAD;
        const bool bRecovered = c.dwFailure == RECOVER_FAILURE_UNKNOWN;
        EXPECT_EQ(bRecovered, TvFatRecoverDataEx(CString::FromUtf8(strOut.c_str()), f.dwFirstCluster, f.ullSize,
                                                 f.dwReserved | (c.bLive ? FAT_COPY_LIVE : 0), nullptr, nullptr,
                                                 &dwFailure))
            << c.pszName;
        EXPECT_EQ(c.dwFailure, dwFailure) << c.pszName;
        if (bRecovered)
            EXPECT_TRUE(ReadFile(strOut) == ReadFile(strDir + pszImage + "-src/" + c.pszName)) << c.pszName;
        else
            EXPECT_FALSE(std::ifstream(strOut).good()) << c.pszName;
    }
    std::remove(strOut.c_str());
}

} // namespace

TEST(ExFatVolume, ADeletedFileWithAClusterInUseIsOverwrittenAndTheOthersComeBack)
{
    // exfato.img: reused.bin deleted, its last cluster taken by newer.bin;
    // intact.bin deleted, its clusters free. All stored without a chain.
    ExpectCopies("exfato", {
                               {"reused.bin", false, true, RECOVER_FAILURE_OVERWRITTEN},
                               {"intact.bin", false, true, RECOVER_FAILURE_UNKNOWN},
                               {"newer.bin", true, true, RECOVER_FAILURE_UNKNOWN},
                               {"kept.txt", true, true, RECOVER_FAILURE_UNKNOWN},
                           });
}

TEST(ExFatVolume, AFileIsCopiedFromItsOwnClustersWhateverTheFatSays)
{
    // exfatc.img (exfat_writer.py chains): new.bin, gone.bin and taken.bin
    // stored without a chain over an earlier file's stale chain c, c+2,
    // c+4; taken.bin's second cluster now later.bin's. turns.bin deleted,
    // its chain gone, written in turns with beside.bin. kept.bin deleted,
    // its chain kept, other bytes free between its clusters.
    ExpectCopies("exfatc", {
                               {"new.bin", true, true, RECOVER_FAILURE_UNKNOWN},
                               {"gone.bin", false, true, RECOVER_FAILURE_UNKNOWN},
                               {"taken.bin", false, true, RECOVER_FAILURE_OVERWRITTEN},
                               {"later.bin", true, true, RECOVER_FAILURE_UNKNOWN},
                               {"turns.bin", false, false, RECOVER_FAILURE_UNKNOWN},
                               {"beside.bin", true, false, RECOVER_FAILURE_UNKNOWN},
                               {"kept.bin", false, false, RECOVER_FAILURE_UNKNOWN},
                           });
}
