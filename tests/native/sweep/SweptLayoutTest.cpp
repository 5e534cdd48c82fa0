#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CTarvik.h"
#include "FileSystemCodes.h"
#include "FormatPaths.h"
#include "FoundRecords.h"
#include "ImageFiles.h"
#include "LinkedEngine.h"
#include "ScanDescent.h"
#include "device/TvDevice.h"

namespace {

// One record as the engine reported it (its copy needs the engine's
// fields) and as the program keeps it.
struct Found {
    _FileInfoFat info;
    _FileInfoItem item;
};

// A scan as the program runs it, on the image mapped to S:.
struct CScanOfImage {
    std::vector<Found> vecFound;
    CScanDescent descent;
    bool bDescend = false;

    static DWORD OnRecord(_FileInfoFat info, void* pCtx)
    {
        CScanOfImage& scan = *static_cast<CScanOfImage*>(pCtx);
        if (scan.bDescend)
            scan.descent.DescendFat(LinkedEngineFunctions(), info, OnRecord, pCtx);
        scan.vecFound.push_back({info, ConvertFatFileInfo(info, CString(W("FAT")))});
        scan.vecFound.back().item.nRecordId = DWORD(scan.vecFound.size());
        return 1;
    }
    // The Unformatting Scan: the root listed, then the volume swept.
    void Format(int nCode)
    {
        ASSERT_TRUE(TvScanFatDisk(OnRecord, this, nCode, W("S:")));
        descent.LeaveLiveTree();
        TvScanFatFormatDisk(~0ULL, OnRecord, this);
    }
    // The Quick Scan, descending as the program does.
    void Quick(int nCode)
    {
        bDescend = true;
        ASSERT_TRUE(TvScanFatDisk(OnRecord, this, nCode, W("S:")));
    }
    // The files that the Unformatting Scan's placement keeps, by path.
    std::map<std::string, Found> Placed() const
    {
        std::vector<_FileInfoItem> vecItems;
        for (const Found& f : vecFound)
            vecItems.push_back(f.item);
        std::map<std::string, Found> mapPlaced;
        for (const _FileInfoItem& item : RebuildFormatPaths(CString(W("S:")), vecItems))
            mapPlaced.emplace(item.strPath.ToUtf8(), vecFound[item.nRecordId - 1]);
        return mapPlaced;
    }
};

bool MapImage(const std::string& strImage, int nCode)
{
#ifndef _WIN32
    TvMapDriveImage('S', strImage.c_str());
#endif
    return InitTvEngine(nCode, W("S:"));
}

// The bytes the engine's copy of a record gives; "not copied" when it
// gives none.
std::string CopyOf(const _FileInfoFat& info)
{
    const std::string strOut = std::string(ORPHAN_DIR) + "/copy.out";
    std::filesystem::remove(strOut);
    DWORD dwWhy = 0;
    if (!TvFatRecoverDataEx(CString::FromUtf8(strOut.c_str()), info.dwFirstCluster, info.ullSize, info.dwReserved,
                            nullptr, nullptr, &dwWhy))
        return "not copied";
    std::string bytes = FileBytes(strOut);
    std::filesystem::remove(strOut);
    return bytes;
}

} // namespace

// The further clusters of a deleted folder filled one file at a time lie
// past the data of the files written before them, where no read from its
// "." cluster comes: the Unformatting Scan ties them to the folder, whose
// path their files are placed below, and copies them whole. So for a
// folder formatted away with another layout.
TEST(SweptLayout, AFolderFilledOneFileAtATimeListsEveryFileBelowItself)
{
    if (!*ORPHAN_DIR)
        GTEST_SKIP() << "images are mapped natively only";
    const struct {
        const char* pszDir;
        const char* pszImage;
        int nCode;
        const char* pszSources;
        const char* pszFolder; // where the placement puts the files
        DWORD dwFlags;
    } cases[] = {
        // Below the deleted folder that the root lists.
        {GROWTH_DIR, "fill16.img", FS_FAT16, "fill-src", "S:\\Holiday 2024\\", 0},
        {GROWTH_DIR, "fill32.img", FS_FAT32, "fill-src", "S:\\Holiday 2024\\", 0},
        {ORPHAN_DIR, "nested32.img", FS_FAT32, "photos", "S:\\Trips\\Holiday 2024\\", 0},
        // Below the folder that the root before the format names.
        {ORPHAN_DIR, "old16.img", FS_FAT16, "old-photos", "S:\\Unknow Folder\\Holiday\\", FAT_RECORD_OLD_LAYOUT},
    };
    for (const auto& c : cases) {
        const std::string strDir = c.pszDir;
        ASSERT_TRUE(MapImage(strDir + "/" + c.pszImage, c.nCode)) << c.pszImage;
        CScanOfImage scan;
        scan.Format(c.nCode);
        const std::map<std::string, Found> mapPlaced = scan.Placed();
        std::set<DWORD> setDirClusters;
        for (const auto& source : SourceFiles(strDir + "/" + c.pszSources)) {
            auto it = mapPlaced.find(c.pszFolder + source.first);
            ASSERT_NE(it, mapPlaced.end()) << c.pszImage << ": " << source.first << " is not placed below its folder";
            const _FileInfoFat& info = it->second.info;
            EXPECT_EQ(info.dwReserved, c.dwFlags) << c.pszImage << ": " << source.first;
            EXPECT_TRUE(CopyOf(info) == source.second) << c.pszImage << ": " << source.first << " comes back other";
            setDirClusters.insert(info.dwDirCluster);
        }
        // Every record carries the folder's own cluster: none is a lost one's.
        EXPECT_EQ(setDirClusters.size(), 1u) << c.pszImage;
    }
}

// A folder whose first cluster a present folder took: the rest of it
// belongs to no folder found, and each of its clusters is a lost directory
// of its own (parent cluster 0, its own cluster the orphan's), whose files
// come back whole. Those whose entries lay in the first cluster are gone.
TEST(SweptLayout, TheRestOfAFolderWhoseFirstClusterIsTakenIsLostDirectories)
{
    if (!*ORPHAN_DIR)
        GTEST_SKIP() << "images are mapped natively only";
    ASSERT_TRUE(MapImage(std::string(ORPHAN_DIR) + "/lost16.img", FS_FAT16));
    CScanOfImage scan;
    scan.Format(FS_FAT16);
    const std::map<std::string, Found> mapPlaced = scan.Placed();
    std::set<DWORD> setDirClusters;
    for (const auto& source : SourceFiles(std::string(ORPHAN_DIR) + "/shots")) {
        // A deleted short name shows "_" for its first letter.
        const std::string strPath = "S:\\Unknow Folder\\_" + source.first.substr(1);
        auto it = mapPlaced.find(strPath);
        if (source.first < "P0015.JPG") {
            EXPECT_EQ(it, mapPlaced.end()) << strPath;
            continue;
        }
        ASSERT_NE(it, mapPlaced.end()) << strPath;
        const _FileInfoFat& info = it->second.info;
        EXPECT_EQ(info.dwParentCluster, 0u) << strPath;
        EXPECT_NE(info.dwDirCluster, 0u) << strPath;
        EXPECT_TRUE(CopyOf(info) == source.second) << strPath << " comes back other";
        setDirClusters.insert(info.dwDirCluster);
    }
    EXPECT_EQ(setDirClusters.size(), 3u); // 46 files, 16 a cluster
}

// Bytes that happen to pass for entries are no lost directory: random
// bytes, text, zeros, long-name slots alone, folders alone. The one free
// cluster of files' entries beside them is.
TEST(SweptLayout, OnlyAClusterOfEntriesWithAFileIsTakenForAnOrphan)
{
    if (!*ORPHAN_DIR)
        GTEST_SKIP() << "images are mapped natively only";
    ASSERT_TRUE(MapImage(std::string(ORPHAN_DIR) + "/noise16.img", FS_FAT16));
    CScanOfImage scan;
    scan.Format(FS_FAT16);
    const std::map<std::string, std::string> mapKeep = SourceFiles(std::string(ORPHAN_DIR) + "/keep");
    std::map<std::string, std::string> mapGot;
    for (const Found& f : scan.vecFound)
        mapGot[f.info.strPath.ToUtf8()] = CopyOf(f.info);
    EXPECT_EQ(mapGot, (std::map<std::string, std::string>{{"keep one.txt", mapKeep.at("KEEP1.TXT")},
                                                           {"_EEP2.TXT", mapKeep.at("KEEP2.TXT")}}));
}

// Two folders filled in turn, then deleted: which of them a further
// cluster belongs to cannot be told. The Quick Scan lists none of them,
// the Unformatting Scan lists their files as lost directories': every file
// is found by one scan or the other, and none with the other folder.
TEST(SweptLayout, TwoFoldersFilledInTurnNeverGiveAFileToTheOther)
{
    if (!*GROWTH_DIR)
        GTEST_SKIP() << "images are mapped natively only";
    const struct {
        const char* pszImage;
        int nCode;
        const char* apszFolders[2]; // as listed, deleted
        const char* apszPrefixes[2]; // the names of each one's files, as listed
        const char* pszSources;     // or null: files of no size
    } cases[] = {
        {"turns-empty.img", FS_FAT16, {"_A", "_B"}, {"_A", "_B"}, nullptr},
        {"turns-data.img", FS_FAT32, {"Alpha", "Beta"}, {"alpha file ", "beta file "}, "turns-src"},
    };
    for (const auto& c : cases) {
        const std::string strImage = std::string(GROWTH_DIR) + "/" + c.pszImage;
        ASSERT_TRUE(MapImage(strImage, c.nCode));
        CScanOfImage quick;
        quick.Quick(c.nCode);
        ASSERT_TRUE(MapImage(strImage, c.nCode));
        CScanOfImage format;
        format.Format(c.nCode);
        std::map<std::string, DWORD> mapFolderCluster;
        std::set<std::string> setFound;
        for (const Found& f : quick.vecFound) {
            const std::string strPath = f.info.strPath.ToUtf8();
            const std::string strName = strPath.substr(strPath.rfind('\\') + 1);
            if (f.info.dwKind == FILE_KIND_DIRECTORY) {
                mapFolderCluster[strName] = f.info.dwFirstCluster;
                continue;
            }
            setFound.insert(strName);
            for (int k = 0; k < 2; ++k) {
                if (strPath.find(std::string("S:\\") + c.apszFolders[k] + "\\") == 0) {
                    EXPECT_EQ(strName.find(c.apszPrefixes[k]), 0u) << c.pszImage << ": " << strPath;
                }
            }
        }
        // A long name whose slots began in another cluster lost them: the
        // files of data are known by their bytes.
        std::map<std::string, std::string> mapByBytes;
        if (c.pszSources)
            for (const auto& source : SourceFiles(std::string(GROWTH_DIR) + "/" + c.pszSources))
                mapByBytes[source.second] = source.first;
        for (const Found& f : format.vecFound) {
            if (f.info.dwKind == FILE_KIND_DIRECTORY || f.info.dwDirCluster == 0)
                continue;
            std::string strName = f.info.strPath.ToUtf8();
            if (c.pszSources) {
                auto it = mapByBytes.find(CopyOf(f.info));
                ASSERT_NE(it, mapByBytes.end()) << c.pszImage << ": " << strName << " comes back with other bytes";
                strName = it->second;
            }
            setFound.insert(strName);
            for (int k = 0; k < 2; ++k) {
                if (f.info.dwDirCluster == mapFolderCluster[c.apszFolders[k]]) {
                    EXPECT_EQ(strName.find(c.apszPrefixes[k]), 0u)
                        << c.pszImage << ": " << strName << " as " << c.apszFolders[k] << "'s";
                }
            }
        }
        for (int k = 0; k < 2; ++k)
            ASSERT_NE(mapFolderCluster[c.apszFolders[k]], 0u) << c.pszImage << ": " << c.apszFolders[k];
        // 20 files each, or 24.
        const size_t nEach = c.pszSources ? 24 : 20;
        EXPECT_EQ(setFound.size(), 2 * nEach) << c.pszImage;
    }
}
