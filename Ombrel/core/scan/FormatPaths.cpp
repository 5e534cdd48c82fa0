#include "FormatPaths.h"

#include <map>
#include <tuple>

#include "FileInfo.h"
#include "FileSystemCodes.h"

namespace {

// A folder's clusters, and the layout they are numbered by: one that lay by
// the volume's layout before a format is never the directory of a record
// found by the current one, whatever its numbers.
typedef std::tuple<bool, DWORD, DWORD> FolderKey;

FolderKey KeyOf(const _FileInfoItem& rec, DWORD dwDirCluster, DWORD dwFirstCluster)
{
    return FolderKey((rec.dwRecordFlags & FAT_RECORD_OLD_LAYOUT) != 0, dwDirCluster, dwFirstCluster);
}

struct PlacedFolder {
    CString strPath;
    unsigned nDepth; // levels below "Unknow Folder", the folder itself counted
};

} // namespace

std::vector<_FileInfoItem> RebuildFormatPaths(const CString& strRoot, const std::vector<_FileInfoItem>& items)
{
    std::vector<_FileInfoItem> vecPlaced;
    // Paths of the placed folders by (directory cluster, first cluster), in
    // placing order: a record's matches are exactly one key's list.
    std::map<FolderKey, std::vector<PlacedFolder>> mapFolders;
    const CString strUnknown = strRoot + W("\\Unknow Folder\\");

    for (const _FileInfoItem& rec : items) {
        DWORD p = rec.nParentCluster, d = rec.nDirCluster;
        bool bFolder = rec.nKind == FILE_KIND_DIRECTORY;
        if (p == 0 && d == 0) {
            if (rec.nState == FILE_STATE_DELETED)
                vecPlaced.push_back(rec);
            continue;
        }
        if (p == 0) {
            _FileInfoItem copy = rec;
            copy.strPath = strUnknown + rec.strPath;
            if (bFolder)
                mapFolders[KeyOf(copy, copy.nDirCluster, copy.nFirstCluster)].push_back({copy.strPath, 1});
            else
                vecPlaced.push_back(copy);
            continue;
        }
        const FolderKey key = KeyOf(rec, p, d);
        auto it = mapFolders.find(key);
        if (it == mapFolders.end())
            continue;
        // Only the folders placed before this record was taken up count, so
        // the number is fixed before any copy of it is placed.
        size_t nMatches = it->second.size();
        if (nMatches > MAX_PLACEMENTS_PER_RECORD)
            nMatches = MAX_PLACEMENTS_PER_RECORD;
        const FolderKey ownKey = KeyOf(rec, rec.nDirCluster, rec.nFirstCluster);
        for (size_t i = 0; i < nMatches; ++i) {
            // The list may grow below (a folder that is its own directory).
            const PlacedFolder folder = mapFolders[key][i];
            if (folder.nDepth >= MAX_PLACEMENT_DEPTH)
                continue;
            _FileInfoItem copy = rec;
            copy.strPath = folder.strPath + W("\\") + rec.strPath;
            if (bFolder)
                mapFolders[ownKey].push_back({copy.strPath, folder.nDepth + 1});
            else
                vecPlaced.push_back(copy);
        }
    }
    return vecPlaced;
}
