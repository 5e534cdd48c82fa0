// The FAT walks on real images made by mkfs.fat and mtools, and on damaged
// copies of them. The images come from the fat_images fixture.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "CTarvik.h"
#include "device/TvDevice.h"

namespace {

struct Entry {
    std::string path;
    DWORD dwState, dwKind, dwCluster;
    ULONGLONG ullSize;
};

struct Listing {
    std::vector<Entry> entries;
    bool bDescend = false;
    int nDepth = 0;
};

DWORD Collect(_FileInfoFat info, void* pCtx)
{
    Listing& l = *static_cast<Listing*>(pCtx);
    l.entries.push_back({info.strPath.ToUtf8(), info.dwState, info.dwKind, info.dwFirstCluster, info.ullSize});
    if (l.bDescend && info.dwKind == FILE_KIND_DIRECTORY && l.nDepth < 16 && TvFatDirectory(info.dwFirstCluster)) {
        ++l.nDepth;
        TvSearchCluster(info.strPath, nullptr, info.dwFirstCluster, nullptr, Collect, pCtx);
        --l.nDepth;
    }
    return 1;
}

std::string FixtureDir()
{
    const char* p = getenv("TV_FAT_FIXTURES");
    return p ? p : "fixtures/fat";
}

std::vector<char> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::vector<char>& bytes, size_t cb)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(cb));
}

const Entry* Find(const Listing& l, const std::string& path)
{
    for (const Entry& e : l.entries)
        if (e.path == path)
            return &e;
    return nullptr;
}

struct ImageCase {
    const char* pszName;
    int nCode;
    uint32_t dwDeviceSector; // a 4096-byte-sector device takes only reads of whole 4096-byte sectors
};

class FatImage : public ::testing::TestWithParam<ImageCase> {
protected:
    void MapImage()
    {
        const ImageCase& c = GetParam();
        TvMapDriveImage('E', (FixtureDir() + "/" + c.pszName + ".img").c_str(), c.dwDeviceSector);
    }
};

} // namespace

TEST_P(FatImage, QuickScanFindsTheTree)
{
    const int nCode = GetParam().nCode;
    MapImage();
    ASSERT_TRUE(InitTvEngine(nCode, W("E:")));
    Listing l;
    l.bDescend = true;
    EXPECT_TRUE(TvScanFatDisk(Collect, &l, nCode, W("E:")));

    const Entry* pDeep = Find(l, "E:\\docs\\sub\\deep\\photo.jpg");
    ASSERT_NE(pDeep, nullptr);
    EXPECT_EQ(pDeep->ullSize, 33000u);
    const Entry* pGone = Find(l, "E:\\docs\\_one.txt");
    ASSERT_NE(pGone, nullptr);
    EXPECT_EQ(pGone->dwState, DWORD(FILE_STATE_DELETED));
    ASSERT_NE(Find(l, "E:\\docs\\中文名字.txt"), nullptr);
    ASSERT_NE(Find(l, "E:\\docs\\Résumé ñandú.txt"), nullptr);
    const Entry* pEmpty = Find(l, "E:\\empty.bin");
    ASSERT_NE(pEmpty, nullptr);
    EXPECT_EQ(pEmpty->ullSize, 0u);
    EXPECT_EQ(pEmpty->dwCluster, 0u);
    // A directory of forty long names spans several clusters.
    int nMany = 0;
    for (const Entry& e : l.entries)
        nMany += e.path.rfind("E:\\many\\", 0) == 0;
    EXPECT_EQ(nMany, 40);
    const Entry* pSeven = Find(l, "E:\\many\\file number 07.txt");
    ASSERT_NE(pSeven, nullptr);
    EXPECT_EQ(pSeven->dwState, DWORD(FILE_STATE_DELETED));
    // The deleted folder's contents are listed through its first cluster.
    const Entry* pOld = Find(l, "E:\\_lddir\\_ld.log");
    ASSERT_NE(pOld, nullptr);
    EXPECT_EQ(pOld->dwState, DWORD(FILE_STATE_DELETED));
    for (const Entry& e : l.entries) {
        EXPECT_EQ(e.path.find("\\.\\"), std::string::npos) << e.path;
        EXPECT_NE(e.path.substr(e.path.size() - 2), "\\.") << e.path;
    }
}

TEST_P(FatImage, SearchAndDirectoryTests)
{
    const int nCode = GetParam().nCode;
    MapImage();
    ASSERT_TRUE(InitTvEngine(nCode, W("E:")));
    Listing root;
    ASSERT_TRUE(TvScanFatDisk(Collect, &root, nCode, W("E:")));
    const Entry* pDocs = Find(root, "E:\\docs");
    const Entry* pHello = Find(root, "E:\\hello.txt");
    ASSERT_TRUE(pDocs && pHello);

    EXPECT_TRUE(TvFatDirectory(pDocs->dwCluster));
    EXPECT_FALSE(TvFatDirectory(pHello->dwCluster));
    EXPECT_FALSE(TvFatDirectory(0));
    EXPECT_FALSE(TvFatDirectory(1));
    EXPECT_FALSE(TvFatDirectory(0x0FFFFFF0));

    DWORD dwFound = 1234;
    EXPECT_TRUE(TvSearchCluster(CString(W("E:\\docs")), W("REPORT.DOC"), pDocs->dwCluster, &dwFound, nullptr, nullptr));
    EXPECT_NE(dwFound, 0u);
    EXPECT_TRUE(TvSearchCluster(CString(W("E:\\docs")), W("no such file"), pDocs->dwCluster, &dwFound, nullptr, nullptr));
    EXPECT_EQ(dwFound, 0u);
    EXPECT_FALSE(TvSearchCluster(CString(W("E:\\docs")), nullptr, 1, nullptr, nullptr, nullptr));
    // An empty directory path: FAT16 reports bare names, FAT32 puts "\" before them.
    Listing bare;
    EXPECT_TRUE(TvSearchCluster(CString(), nullptr, pDocs->dwCluster, nullptr, Collect, &bare));
    EXPECT_NE(Find(bare, nCode == FS_FAT32 ? "\\report.doc" : "report.doc"), nullptr);
    // A null callback examines every entry and reports none.
    EXPECT_TRUE(TvScanFatDisk(nullptr, nullptr, nCode, W("E:")));

    // A stored path below the drive lists that folder; a missing piece gives false.
    ASSERT_TRUE(InitTvEngine(nCode, W("E:\\docs\\sub")));
    Listing sub;
    EXPECT_TRUE(TvScanFatDisk(Collect, &sub, nCode, W("E:")));
    EXPECT_NE(Find(sub, "E:\\docs\\sub\\big.dat"), nullptr);
    // The volume opens by its drive letter; the folder is looked up when listing.
    ASSERT_TRUE(InitTvEngine(nCode, W("E:\\nowhere")));
    Listing none;
    EXPECT_FALSE(TvScanFatDisk(Collect, &none, nCode, W("E:")));
    EXPECT_TRUE(none.entries.empty());
}

INSTANTIATE_TEST_SUITE_P(Images, FatImage,
                         ::testing::Values(ImageCase{"fat12", FS_FAT16, 512}, ImageCase{"fat16", FS_FAT16, 512},
                                           ImageCase{"fat32", FS_FAT32, 512}, ImageCase{"fat16s4k", FS_FAT16, 4096}),
                         [](const auto& info) { return std::string(info.param.pszName); });

namespace {

// A damaged copy of the FAT32 image: the patch gets the bytes and the geometry.
struct Damage {
    const char* what;
    void (*patch)(std::vector<char>& img, size_t& cbKeep);
};

uint16_t Le16(const std::vector<char>& b, size_t off) { return uint16_t(uint8_t(b[off]) | (uint8_t(b[off + 1]) << 8)); }
uint32_t Le32(const std::vector<char>& b, size_t off) { return Le16(b, off) | (uint32_t(Le16(b, off + 2)) << 16); }
void Put32(std::vector<char>& b, size_t off, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[off + i] = char(v >> (8 * i));
}

size_t FatOffset(const std::vector<char>& b) { return size_t(Le16(b, 14)) * Le16(b, 11); }

} // namespace

TEST(FatCorruptImage, EveryWalkEnds)
{
    const Damage damages[] = {
        {"zero bytes per sector", [](std::vector<char>& b, size_t&) { b[11] = b[12] = 0; }},
        {"zero sectors per cluster", [](std::vector<char>& b, size_t&) { b[13] = 0; }},
        {"root cluster past the end", [](std::vector<char>& b, size_t&) { Put32(b, 44, 0x0FFFFFF0); }},
        {"root chain loops on itself", [](std::vector<char>& b, size_t&) { Put32(b, FatOffset(b) + 4 * Le32(b, 44), Le32(b, 44)); }},
        {"root chain leaves the volume", [](std::vector<char>& b, size_t&) { Put32(b, FatOffset(b) + 4 * Le32(b, 44), 0x0FFFFFF0); }},
        {"every FAT entry points back to cluster 3",
         [](std::vector<char>& b, size_t&) {
             size_t off = FatOffset(b);
             for (uint32_t c = 2; c < 2000; ++c)
                 Put32(b, off + 4 * c, 3);
         }},
        {"truncated to a third", [](std::vector<char>&, size_t& cb) { cb /= 3; }},
        {"truncated inside the boot sector", [](std::vector<char>&, size_t& cb) { cb = 100; }},
    };
    std::vector<char> original = ReadFile(FixtureDir() + "/fat32.img");
    ASSERT_GT(original.size(), 1u << 20);
    std::string path = FixtureDir() + "/damaged.img";
    for (const Damage& d : damages) {
        std::vector<char> img = original;
        size_t cb = img.size();
        d.patch(img, cb);
        WriteFile(path, img, cb);
        TvMapDriveImage('F', path.c_str());
        InitTvEngine(FS_FAT32, W("F:"));
        Listing l;
        l.bDescend = true;
        TvScanFatDisk(Collect, &l, FS_FAT32, W("F:"));
        // Bounded: a loop may repeat what it lists, but never without end.
        EXPECT_LT(l.entries.size(), 100000u) << d.what;
        for (DWORD c : {0u, 1u, 2u, 3u, 5000u, 0x0FFFFFFFu}) {
            TvFatDirectory(c);
            TvSearchCluster(CString(W("F:")), nullptr, c, nullptr, Collect, &l);
        }
    }
    std::remove(path.c_str());
}

namespace {

std::vector<std::string> Paths(const Listing& l)
{
    std::vector<std::string> out;
    for (const Entry& e : l.entries)
        out.push_back(e.path);
    return out;
}

// The chain from c in a FAT32 image's first FAT.
std::vector<uint32_t> ChainOf(const std::vector<char>& b, uint32_t c)
{
    std::vector<uint32_t> chain;
    while (c >= 2 && c < 0x0FFFFFF7 && chain.size() < 1000) {
        chain.push_back(c);
        c = Le32(b, FatOffset(b) + 4 * c) & 0x0FFFFFFF;
    }
    return chain;
}

} // namespace

TEST(FatCorruptImage, AChainThatComesBackPastItsFirstClusterListsEachEntryOnce)
{
    // The folder "many" spans several clusters; its last one is made to lead
    // back to its second. The walk ends there, having listed every entry once.
    std::vector<char> img = ReadFile(FixtureDir() + "/fat32.img");
    std::string path = FixtureDir() + "/looped.img";
    WriteFile(path, img, img.size());
    TvMapDriveImage('F', path.c_str());
    ASSERT_TRUE(InitTvEngine(FS_FAT32, W("F:")));
    Listing root;
    TvScanFatDisk(Collect, &root, FS_FAT32, W("F:"));
    const Entry* pMany = Find(root, "F:\\many");
    ASSERT_NE(pMany, nullptr);
    Listing whole;
    EXPECT_TRUE(TvSearchCluster(CString(W("F:\\many")), nullptr, pMany->dwCluster, nullptr, Collect, &whole));
    ASSERT_GT(whole.entries.size(), 20u);

    std::vector<uint32_t> chain = ChainOf(img, pMany->dwCluster);
    ASSERT_GE(chain.size(), 3u);
    Put32(img, FatOffset(img) + 4 * chain.back(), chain[1]);
    WriteFile(path, img, img.size());
    ASSERT_TRUE(InitTvEngine(FS_FAT32, W("F:")));
    Listing looped;
    EXPECT_TRUE(TvSearchCluster(CString(W("F:\\many")), nullptr, pMany->dwCluster, nullptr, Collect, &looped));
    EXPECT_EQ(Paths(looped), Paths(whole));
    DWORD dwFound = 1;
    EXPECT_TRUE(TvSearchCluster(CString(), W("no such name.txt"), pMany->dwCluster, &dwFound, nullptr, nullptr));
    EXPECT_EQ(dwFound, 0u);
    std::remove(path.c_str());
}

namespace {

void Put16(std::vector<char>& b, size_t off, uint16_t v)
{
    b[off] = char(v);
    b[off + 1] = char(v >> 8);
}

// 2024-05-01, the date of a last write.
const uint16_t DOS_DATE = ((2024 - 1980) << 9) | (5 << 5) | 1;

// A folder's short entry: its name (0xE5 first when deleted) and first cluster.
void PutFolderEntry(std::vector<char>& img, size_t off, const char* pszName11, uint16_t wFirst)
{
    std::copy_n(pszName11, 11, img.begin() + long(off));
    img[off + 11] = 0x10;
    Put16(img, off + 26, wFirst);
}

// A directory cluster of 512 bytes: "." naming itself, "..", the files, and
// volume labels in the slots left, so that the directory goes on into the
// next cluster of its chain.
void PutDirectory(std::vector<char>& img, size_t off, uint16_t wOwn, std::vector<std::string> names)
{
    names.insert(names.begin(), {".          ", "..         "});
    for (size_t i = 0; i < 16; ++i) {
        std::string name = i < names.size() ? names[i] : "LABEL      ";
        std::copy(name.begin(), name.end(), img.begin() + long(off + 32 * i));
        img[off + 32 * i + 11] = i < 2 ? 0x10 : i < names.size() ? 0x20 : 0x08;
        Put16(img, off + 32 * i + 26, i == 0 ? wOwn : 0);
    }
}

DWORD Names(_FileInfoFat info, void* pCtx)
{
    static_cast<std::vector<std::string>*>(pCtx)->push_back(info.strPath.ToUtf8());
    return 1;
}

} // namespace

TEST(FatShortTable, ClustersPastTheTablesEndAreFree)
{
    // A FAT16 volume of 4997 clusters whose FAT has one sector: 256 entries.
    const size_t SECTOR = 512, DATA = 3 * SECTOR;
    std::vector<char> img(5000 * SECTOR);
    Put16(img, 11, SECTOR);
    img[13] = 1;           // sectors per cluster
    Put16(img, 14, 1);     // reserved sectors
    img[16] = 1;           // FATs
    Put16(img, 17, 16);    // root entries: one sector
    Put16(img, 19, 5000);  // sectors
    Put16(img, 22, 1);     // sectors per FAT
    auto cluster = [&](size_t c) { return DATA + (c - 2) * SECTOR; };
    Put16(img, SECTOR + 2 * 10, 11); // 10 -> 11 -> end
    Put16(img, SECTOR + 2 * 11, 0xFFFF);
    PutDirectory(img, cluster(10), 10, {"A       TXT"});
    std::copy_n("B       TXT", 11, img.begin() + long(cluster(11)));
    PutDirectory(img, cluster(300), 300, {"C       TXT"});
    std::copy_n("D       TXT", 11, img.begin() + long(cluster(301)));
    Put16(img, cluster(301) + 24, DOS_DATE); // as every writer dates what it writes
    for (size_t i = 0; i < 2 * SECTOR; ++i)
        img[cluster(400) + i] = char(i * 13);
    // The root holds the folder at 10 and, deleted, the one at 300.
    PutFolderEntry(img, 2 * SECTOR, "IN         ", 10);
    PutFolderEntry(img, 2 * SECTOR + 32, "\xE5UT        ", 300);
    std::string path = FixtureDir() + "/shorttable.img";
    WriteFile(path, img, img.size());
    TvMapDriveImage('G', path.c_str());
    ASSERT_TRUE(InitTvEngine(FS_FAT16, W("G:")));

    // Within the table the chain is followed; past it the entry reads as 0,
    // free, which ends the chain without failing the walk: the folder is
    // then read on as a deleted one, into 301, free as well.
    std::vector<std::string> inTable, pastTable;
    EXPECT_TRUE(TvSearchCluster(CString(W("G:")), nullptr, 10, nullptr, Names, &inTable));
    EXPECT_EQ(inTable, (std::vector<std::string>{"G:\\A.TXT", "G:\\B.TXT"}));
    EXPECT_TRUE(TvFatDirectory(300));
    EXPECT_TRUE(TvSearchCluster(CString(W("G:")), nullptr, 300, nullptr, Names, &pastTable));
    EXPECT_EQ(pastTable, (std::vector<std::string>{"G:\\C.TXT", "G:\\D.TXT"}));

    // The copy takes a cluster past the table as free: contiguous.
    std::string out = FixtureDir() + "/shorttable.out";
    std::remove(out.c_str());
    EXPECT_TRUE(TvFatRecoverData(CString::FromUtf8(out.c_str()), 400, 2 * SECTOR, nullptr, nullptr));
    EXPECT_TRUE(ReadFile(out) == std::vector<char>(img.begin() + long(cluster(400)),
                                                   img.begin() + long(cluster(400) + 2 * SECTOR)));
    std::remove(out.c_str());

    // The sweep too: the directory at 300 is free, the one at 10 is in use.
    std::vector<std::string> swept;
    EXPECT_TRUE(TvScanFatFormatDisk(img.size(), Names, &swept));
    EXPECT_EQ(swept, (std::vector<std::string>{"C.TXT", "D.TXT"}));
    std::remove(path.c_str());
}

namespace {

std::string Utf8(const WCHAR* psz) { return CString(psz).ToUtf8(); }

} // namespace

// Copies of fat16 and fat32 whose names hold "\", "/" and control
// characters (make_fat_images.sh): a folder is listed under its name made
// safe, and a stored path of listed names leads to it.
class FatUnsafeNames : public ::testing::TestWithParam<ImageCase> {};

TEST_P(FatUnsafeNames, AFolderListedUnderItsCleanedNameIsEnteredByIt)
{
    const int nCode = GetParam().nCode;
    const std::string strImage = FixtureDir() + "/" + GetParam().pszName + ".img";
    TvMapDriveImage('E', strImage.c_str());
    ASSERT_TRUE(InitTvEngine(nCode, W("E:")));
    Listing root;
    ASSERT_TRUE(TvScanFatDisk(Collect, &root, nCode, W("E:")));
    const Entry* pFolder = Find(root, "E:\\Folder_With_Spa_es"); // long name, in the root
    ASSERT_NE(pFolder, nullptr);
    ASSERT_NE(Find(root, "E:\\d_c_"), nullptr); // short name only, lower-case flag
    Listing folder;
    ASSERT_TRUE(TvSearchCluster(CString(W("E:\\Folder_With_Spa_es")), nullptr, pFolder->dwCluster, nullptr, Collect,
                                &folder));
    const Entry* pInner = Find(folder, "E:\\Folder_With_Spa_es\\Inner_Folder_Name");
    ASSERT_NE(pInner, nullptr);
    // A search in a folder's chain finds the name that its listing shows.
    DWORD dwFound = 0;
    EXPECT_TRUE(TvSearchCluster(CString(), W("INNER_FOLDER_NAME"), pFolder->dwCluster, &dwFound, nullptr, nullptr));
    EXPECT_EQ(dwFound, pInner->dwCluster);

    struct PathCase {
        const WCHAR* pszStored;
        const char* pszEntry; // a file that the listing holds; null: nothing is listed
        const char* pszSource;
    };
    const PathCase aCases[] = {
        {W("E:\\Folder_With_Spa_es"), "E:\\Folder_With_Spa_es\\notes.txt", "notes.txt"},
        {W("E:\\folder_with_spa_es\\Inner_Folder_Name"), "E:\\folder_with_spa_es\\Inner_Folder_Name\\photo.jpg",
         "photo.jpg"},
        {W("E:\\D_C_\\sub"), "E:\\D_C_\\sub\\big.dat", "big.dat"},
        // The stored characters name nothing: no listing shows them.
        {W("E:\\Folder_With_Spa_es\\Inner\x01" "Folder/Name"), nullptr, nullptr},
        {W("E:\\D\x01" "C/"), nullptr, nullptr},
    };
    for (const PathCase& c : aCases) {
        ASSERT_TRUE(InitTvEngine(nCode, c.pszStored)) << Utf8(c.pszStored);
        Listing l;
        EXPECT_EQ(TvScanFatDisk(Collect, &l, nCode, W("E:")), c.pszEntry != nullptr) << Utf8(c.pszStored);
        if (!c.pszEntry) {
            EXPECT_TRUE(l.entries.empty()) << Utf8(c.pszStored);
            continue;
        }
        const Entry* pFile = Find(l, c.pszEntry);
        EXPECT_NE(pFile, nullptr) << c.pszEntry;
        if (!pFile)
            continue;
        // And its file comes back whole from the first cluster listed.
        const std::string strOut = FixtureDir() + "/unsafe.out";
        EXPECT_TRUE(TvFatRecoverData(CString::FromUtf8(strOut.c_str()), pFile->dwCluster, DWORD(pFile->ullSize),
                                     nullptr, nullptr));
        EXPECT_TRUE(ReadFile(strOut) == ReadFile(FixtureDir() + "/src/" + c.pszSource)) << c.pszEntry;
        std::remove(strOut.c_str());
    }
}

INSTANTIATE_TEST_SUITE_P(Images, FatUnsafeNames,
                         ::testing::Values(ImageCase{"unsafe-fat16", FS_FAT16, 512},
                                           ImageCase{"unsafe-fat32", FS_FAT32, 512}),
                         [](const auto& info) { return std::string(info.param.pszName).substr(7); });

// docs/été.txt as mtools and Windows write it, the short name ÉTÉ.TXT alone
// with both lower-case flags: it is listed as Windows shows it, found by
// that name, and its bytes come back.
TEST_P(FatUnsafeNames, ShortNameCaseFlagsLowerEveryLetter)
{
    const int nCode = GetParam().nCode;
    const std::string strImage = FixtureDir() + "/" + GetParam().pszName + ".img";
    TvMapDriveImage('E', strImage.c_str());
    ASSERT_TRUE(InitTvEngine(nCode, W("E:")));
    Listing l;
    l.bDescend = true;
    ASSERT_TRUE(TvScanFatDisk(Collect, &l, nCode, W("E:")));
    const Entry* pDocs = Find(l, "E:\\d_c_");
    const Entry* pFile = Find(l, "E:\\d_c_\\été.txt");
    ASSERT_TRUE(pDocs && pFile);
    DWORD dwFound = 0;
    EXPECT_TRUE(TvSearchCluster(CString(), CString::FromUtf8("été.txt"), pDocs->dwCluster, &dwFound, nullptr, nullptr));
    EXPECT_EQ(dwFound, pFile->dwCluster);
    const std::string strOut = FixtureDir() + "/ete.out";
    std::remove(strOut.c_str());
    EXPECT_TRUE(
        TvFatRecoverData(CString::FromUtf8(strOut.c_str()), pFile->dwCluster, DWORD(pFile->ullSize), nullptr, nullptr));
    EXPECT_TRUE(ReadFile(strOut) == ReadFile(FixtureDir() + "/src/ete.txt"));
    std::remove(strOut.c_str());
}

// A deleted folder of the root read on into the free clusters behind it,
// all of them full of deleted entries: no more than a directory's 65,536
// slots are read.
TEST(FatReadOn, StopsAtTheEntriesOfAFullDirectory)
{
    const size_t SECTOR = 512, CLUSTERS = 4300, FAT_SECTORS = 17;
    const size_t DATA = (1 + FAT_SECTORS + 1) * SECTOR;
    std::vector<char> img(DATA + CLUSTERS * SECTOR);
    Put16(img, 11, SECTOR);
    img[13] = 1;        // sectors per cluster
    Put16(img, 14, 1);  // reserved sectors
    img[16] = 1;        // FATs, every entry free
    Put16(img, 17, 16); // root entries: one sector
    Put16(img, 19, uint16_t(img.size() / SECTOR));
    Put16(img, 22, FAT_SECTORS);
    // Cluster 2 on: "." and "..", then deleted files only.
    for (size_t off = DATA; off < img.size(); off += 32) {
        std::copy_n("\xE5" "ILE    TXT", 11, img.begin() + long(off));
        img[off + 11] = 0x20;
        Put16(img, off + 24, DOS_DATE);
    }
    std::copy_n(".          ", 11, img.begin() + long(DATA));
    std::copy_n("..         ", 11, img.begin() + long(DATA + 32));
    img[DATA + 11] = img[DATA + 32 + 11] = 0x10;
    img[DATA + 26] = 2;
    PutFolderEntry(img, (1 + FAT_SECTORS) * SECTOR, "\xE5LD        ", 2);
    std::string path = FixtureDir() + "/fulldir.img";
    WriteFile(path, img, img.size());
    TvMapDriveImage('G', path.c_str());
    ASSERT_TRUE(InitTvEngine(FS_FAT16, W("G:")));
    std::vector<std::string> names;
    EXPECT_TRUE(TvSearchCluster(CString(W("G:")), nullptr, 2, nullptr, Names, &names));
    EXPECT_EQ(names.size(), 65536u - 2);
    std::remove(path.c_str());
}
