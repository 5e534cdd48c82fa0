// Where a folder's further clusters lie once its FAT chain is gone. A FAT
// driver grows a folder when a new entry finds no free slot in it, and takes
// the next free cluster after its last allocation. So when files are copied
// into a folder one by one, each further cluster of it lies just past the
// data of the files written before it, or right behind its last cluster
// when they had no data. Drivers that create an entry before they write its
// data put the new cluster right there; those that write the data first
// (mtools) put it past the data of the file whose entry opens the cluster.
// A folder filled after it had grown (entries made first, data later) has
// its clusters side by side. A cluster found in one of these places is tied
// to the folder only when no other folder whose read also ended open could
// own it: listing a file under another folder than its own is worse than
// not listing it.
//
// A folder that has nothing that goes on with a directory where its driver
// would have put a further cluster either never grew or grew later, when
// other folders had taken the clusters past its own: it stalls. So does a
// deleted folder known only by its entry, whose first cluster another file
// holds now. A stalled folder is tied nothing, and still could own the
// clusters past its floor; but only folders made before its last
// allocation (whose first cluster lies at or below its floor) were filled
// in turn with it, so it keeps only those from them. A folder that has such
// a cluster where its driver would have put it, but one that another folder
// could own as well, may have grown there: it blocks every other folder
// past its floor, as an open one does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "ClusterChain.h"
#include "FileInfo.h"
#include "../util/ByteView.h"

// What the rule reads of a directory entry: where its data begins and how
// many clusters it takes.
struct GrowthEntry {
    uint32_t dwFirst = 0;
    uint64_t ullSize = 0;
    bool bDirectory = false;
};

// The first short entry among a cluster's slots, as the rule reads it;
// false when an end mark or the cluster's end comes first.
bool FirstGrowthEntry(ByteView cluster, GrowthEntry& first);
// A listed record, as the rule reads it.
GrowthEntry GrowthEntryOf(const _FileInfoFat& info);

// A folder whose read ended at a free cluster without an end mark, as far as
// it was read.
struct GrowthState {
    uint32_t dwLast = 0;         // the last cluster read
    uint32_t dwHighestFirst = 0; // the highest first cluster of its entries
    // Just past the data of each entry: where the driver looked for a free
    // cluster after writing it. Only those past the floor are kept.
    std::set<uint32_t> setDataEnds;

    // Past this the folder could own a cluster: one allocated after the
    // folder's last cluster read and after every entry listed in it. It
    // could also own the cluster right behind its last one.
    uint32_t Floor() const { return dwLast > dwHighestFirst ? dwLast : dwHighestFirst; }
    uint32_t Adjacent() const { return dwLast + 1; }
};

// The folders of one volume whose reads ended open, each named by its first
// cluster (a lost folder: its own cluster), and the rule that ties a cluster
// to one of them.
class CFolderGrowth {
public:
    // At most this many FAT entries are passed over, for one folder, to find
    // the free clusters where a driver would have begun to look.
    static const uint32_t MAX_CLUSTERS_PASSED = 4096;
    // At most this many ends of entries' data are tried at once: the
    // driver's last allocation is among the lowest past the floor.
    static const size_t MAX_DATA_ENDS_TRIED = 4;

    // ullLastCluster: the volume's last data cluster.
    CFolderGrowth(uint64_t ullLastCluster, uint64_t ullClusterSize)
        : m_ullLastCluster(ullLastCluster), m_ullClusterSize(ullClusterSize)
    {
    }

    // The clusters an entry's data takes: a folder one, an empty file none.
    uint64_t ClustersOf(const GrowthEntry& e) const;
    // Notes an entry listed in a folder being read.
    void NoteEntry(GrowthState& state, const GrowthEntry& e) const;

    // The folder's read ended open in this state (again, further on).
    void SetOpen(uint32_t dwFolder, GrowthState state);
    // The folder's read ended at an end mark, or it can hold no more entries.
    void SetClosed(uint32_t dwFolder);
    // Closes the folder and hands its state out, to be read on and opened
    // again. False when it is not open.
    bool Take(uint32_t dwFolder, GrowthState& state);
    // An open folder is tied nothing more: it stalls at its floor.
    // bMayHaveGrown: a cluster that another could own too may be its next.
    void Stall(uint32_t dwFolder, bool bMayHaveGrown);
    // A deleted folder whose first cluster dwFirst holds no folder now: it
    // stalls there, as if its floor.
    void AddStalled(uint32_t dwFirst);
    const GrowthState* Find(uint32_t dwFolder) const;
    size_t OpenCount() const { return m_mapOpen.size(); }

    // The next open folder whose cluster right behind its last one no
    // other folder could own and that was not tried yet, in ascending
    // order of that cluster; false when none is left now. A folder stays
    // to be tried until it is tied, closed, stalled or Tried.
    bool NextAdjacent(uint32_t& dwFolder, uint32_t& c);
    // Its cluster right behind did not go on with it.
    void Tried(uint32_t dwFolder);
    // The open folder with the lowest floor, the one that may be tied a
    // cluster past its floor now: only it has clusters there that no other
    // open folder could own, those up to dwCeiling (the next floor).
    // vecStarts: where its driver began to look for a free cluster,
    // ascending: right behind its last cluster and past the data of its
    // entries, past its floor, each moved on to the first cluster that use
    // marks free, those another folder could own too. False when no folder
    // is open.
    bool LowestStarts(IClusterUse& use, uint32_t& dwFolder, std::vector<uint32_t>& vecStarts,
                      uint32_t& dwCeiling) const;
    // Whether cluster c, whose first entry is first (dwFirst 0: none), is a
    // folder's candidate past its floor given where its driver began to
    // look: c is one of those places (the entry was made before its data),
    // or c lies past the data of its first entry, which begins at one of
    // them (the data was written first, and the new entry opens the
    // cluster).
    bool IsCandidate(uint32_t c, const GrowthEntry& first, const std::vector<uint32_t>& vecStarts) const;
    // Whether a folder other than dwFolder could own cluster c: an open
    // folder, or one that may have grown, whose floor lies below it; an
    // open one that it lies right behind; or a stalled one whose floor lies
    // below it and at or past dwFolder.
    bool OtherCouldOwn(uint32_t c, uint32_t dwFolder) const;

private:
    std::vector<uint32_t> StartsOf(const GrowthState& state, uint64_t ullCeiling, IClusterUse& use) const;
    // The lowest floor of a folder other than dwFolder (0: of any) that
    // could own every cluster past it (open, or may have grown), or past
    // the volume's last cluster when there is none.
    uint64_t LowestFloorBut(uint32_t dwFolder) const;
    void Forget(uint32_t dwFolder, const GrowthState& state);

    uint64_t m_ullLastCluster;
    uint64_t m_ullClusterSize;
    std::map<uint32_t, GrowthState> m_mapOpen;       // folder -> its state
    std::multimap<uint32_t, uint32_t> m_mapFloors;   // floor -> folder
    std::multimap<uint32_t, uint32_t> m_mapAdjacent; // the cluster behind the last -> folder
    std::set<std::pair<uint32_t, uint32_t>> m_setUntried; // (the cluster behind the last, folder) not tried yet
    std::multimap<uint32_t, uint32_t> m_mapStalled;  // floor -> stalled folder
    std::multimap<uint32_t, uint32_t> m_mapGrownMaybe; // floor -> stalled folder that may have grown
};
