#include "FormatPaths.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <tuple>

#include "FileInfo.h"
#include "FileSystemCodes.h"
#include "LostFolder.h"

namespace {

// A directory's clusters, and the layout they are numbered by: one that
// lay by the volume's layout before a format is never the directory of a
// record found by the current one, whatever its numbers.
typedef std::tuple<bool, DWORD, DWORD> FolderKey;

FolderKey KeyOf(const _FileInfoItem& rec, DWORD dwDirCluster, DWORD dwFirstCluster)
{
    return FolderKey((rec.dwRecordFlags & FAT_RECORD_OLD_LAYOUT) != 0, dwDirCluster, dwFirstCluster);
}

// A record of the sweep, not of the root listing: the old root's have no
// directory clusters where it was the FAT12/16 region.
bool IsSwept(const _FileInfoItem& rec)
{
    return rec.nParentCluster != 0 || rec.nDirCluster != 0 || (rec.dwRecordFlags & FAT_RECORD_OLD_ROOT);
}

// An entry of a root: the root listing's, or the root's before a format.
bool IsRootEntry(const _FileInfoItem& rec) { return !IsSwept(rec) || (rec.dwRecordFlags & FAT_RECORD_OLD_ROOT); }

// A deleted folder of the root listing: its directory lies at the top.
bool IsRootListedFolder(const _FileInfoItem& rec)
{
    return !IsSwept(rec) && rec.nKind == FILE_KIND_DIRECTORY && rec.nState == FILE_STATE_DELETED &&
           rec.nFirstCluster != 0;
}

// The directory a swept record lies in.
FolderKey DirectoryOf(const _FileInfoItem& rec) { return KeyOf(rec, rec.nParentCluster, rec.nDirCluster); }

// The directory a folder record names. A folder at the top names its own
// cluster below parent 0, as its ".." does, whatever the root's clusters.
FolderKey NamedBy(const _FileInfoItem& rec)
{
    return KeyOf(rec, IsRootEntry(rec) ? 0 : rec.nDirCluster, rec.nFirstCluster);
}

struct PlacedFolder {
    CString strPath;
    unsigned nDepth; // levels below "Unknow Folder", the folder itself counted
};

// The order in which the records are taken up: the root listing's, then the
// swept directories level by level from the lost ones at the top (those
// whose folder entry no record holds, the root before a format among them)
// and those that a deleted folder of the root listing names, each
// directory's records in the order they came. So a directory is taken up
// after the one that holds its folder entry, wherever the two lie on the
// volume. The directories that no top one leads to (their folder entries
// lie only in each other) come last, in the order they came.
std::vector<size_t> PlacingOrder(const std::vector<_FileInfoItem>& items, std::set<FolderKey>& setTop)
{
    std::vector<size_t> vecOrder;
    std::vector<FolderKey> vecDirs; // in the order they came
    std::map<FolderKey, std::vector<size_t>> mapRecords;
    std::map<FolderKey, std::vector<FolderKey>> mapNames; // directory -> those its folder records name
    std::set<FolderKey> setNamed;
    std::set<FolderKey> setRootNamed; // by the root listing's deleted folders
    for (size_t i = 0; i < items.size(); ++i) {
        const _FileInfoItem& rec = items[i];
        if (!IsSwept(rec)) {
            vecOrder.push_back(i);
            if (IsRootListedFolder(rec))
                setRootNamed.insert(NamedBy(rec));
            continue;
        }
        const FolderKey dir = DirectoryOf(rec);
        std::vector<size_t>& vecIn = mapRecords[dir];
        if (vecIn.empty())
            vecDirs.push_back(dir);
        vecIn.push_back(i);
        if (rec.nKind == FILE_KIND_DIRECTORY) {
            mapNames[dir].push_back(NamedBy(rec));
            setNamed.insert(NamedBy(rec));
        }
    }
    std::map<FolderKey, unsigned> mapLevel;
    std::deque<FolderKey> queue;
    for (const FolderKey& dir : vecDirs) {
        if (setRootNamed.count(dir)) {
            mapLevel[dir] = 1;
            queue.push_back(dir);
        } else if (!setNamed.count(dir)) {
            setTop.insert(dir);
            mapLevel[dir] = 0;
            queue.push_back(dir);
        }
    }
    // Each directory is queued once: no more steps than there are records.
    while (!queue.empty()) {
        const FolderKey dir = queue.front();
        queue.pop_front();
        for (const FolderKey& named : mapNames[dir])
            if (mapRecords.count(named) && mapLevel.emplace(named, mapLevel[dir] + 1).second)
                queue.push_back(named);
    }
    std::vector<FolderKey> vecByLevel = vecDirs;
    const unsigned UNREACHED = ~0u;
    auto fLevel = [&](const FolderKey& dir) {
        auto it = mapLevel.find(dir);
        return it == mapLevel.end() ? UNREACHED : it->second;
    };
    std::stable_sort(vecByLevel.begin(), vecByLevel.end(),
                     [&](const FolderKey& a, const FolderKey& b) { return fLevel(a) < fLevel(b); });
    for (const FolderKey& dir : vecByLevel)
        vecOrder.insert(vecOrder.end(), mapRecords[dir].begin(), mapRecords[dir].end());
    return vecOrder;
}

} // namespace

std::vector<_FileInfoItem> RebuildFormatPaths(const CString& strRoot, const std::vector<_FileInfoItem>& items)
{
    // Each placed copy by the record it is made from, in placing order.
    std::vector<std::pair<size_t, _FileInfoItem>> vecPlaced;
    // Paths of the placed folders by the directory each names, in placing
    // order: a record's matches are exactly one key's list.
    std::map<FolderKey, std::vector<PlacedFolder>> mapFolders;
    const CString strUnknown = strRoot + W("\\") + LOST_FOLDER_NAME + W("\\");
    std::set<FolderKey> setTop;

    for (size_t i : PlacingOrder(items, setTop)) {
        const _FileInfoItem& rec = items[i];
        bool bFolder = rec.nKind == FILE_KIND_DIRECTORY;
        if (!IsSwept(rec)) {
            if (rec.nState == FILE_STATE_DELETED)
                vecPlaced.emplace_back(i, rec);
            if (IsRootListedFolder(rec))
                mapFolders[NamedBy(rec)].push_back({rec.strPath, 0});
            continue;
        }
        if (setTop.count(DirectoryOf(rec))) {
            _FileInfoItem copy = rec;
            copy.strPath = strUnknown + rec.strPath;
            if (bFolder)
                mapFolders[NamedBy(copy)].push_back({copy.strPath, 1});
            else
                vecPlaced.emplace_back(i, copy);
            continue;
        }
        const FolderKey key = DirectoryOf(rec);
        auto it = mapFolders.find(key);
        if (it == mapFolders.end())
            continue;
        // Only the folders placed before this record was taken up count, so
        // the number is fixed before any copy of it is placed.
        size_t nMatches = it->second.size();
        if (nMatches > MAX_PLACEMENTS_PER_RECORD)
            nMatches = MAX_PLACEMENTS_PER_RECORD;
        const FolderKey ownKey = NamedBy(rec);
        for (size_t k = 0; k < nMatches; ++k) {
            // The list may grow below (a folder that is its own directory).
            const PlacedFolder folder = mapFolders[key][k];
            if (folder.nDepth >= MAX_PLACEMENT_DEPTH)
                continue;
            _FileInfoItem copy = rec;
            copy.strPath = folder.strPath + W("\\") + rec.strPath;
            if (bFolder)
                mapFolders[ownKey].push_back({copy.strPath, folder.nDepth + 1});
            else
                vecPlaced.emplace_back(i, copy);
        }
    }
    // The result keeps the order the records came in.
    std::stable_sort(vecPlaced.begin(), vecPlaced.end(),
                     [](const std::pair<size_t, _FileInfoItem>& a, const std::pair<size_t, _FileInfoItem>& b) {
                         return a.first < b.first;
                     });
    std::vector<_FileInfoItem> vecOut;
    vecOut.reserve(vecPlaced.size());
    for (auto& placed : vecPlaced)
        vecOut.push_back(std::move(placed.second));
    return vecOut;
}
