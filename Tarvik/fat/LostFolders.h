// The deleted and lost folders of one layout of a volume, whichever scan
// finds them: the Quick Scan's survey feeds it the folders its tree
// reaches, the unformat sweep the folders it finds by their "." entries.
// A folder whose read ends at a free cluster without an end mark is open:
// its chain is gone, and its further clusters are tied to it by the growth
// rule (FolderGrowth.h), one at a time, from the clusters that its feeder
// offers (IFurtherCandidates). Each folder keeps its walk state, so that a
// long name may cross into its next cluster, and what was tied to it.
#pragma once

#include <cstdint>
#include <deque>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ClusterLayout.h"
#include "DirEntry.h"
#include "FatVolume.h"
#include "FolderGrowth.h"

// The clusters that may go on with a folder's read, as a scan finds them:
// free now, read as no folder's, and holding nothing but plausible entries.
class IFurtherCandidates {
public:
    // The lowest such cluster c in [dwFrom, dwTo], its bytes in bytes
    // (valid until the next call); c 0 when there is none. bContested: a
    // tie of it was found to be contradicted, so that no folder may take it,
    // though it may be the one it grew by. False when the volume cannot be
    // read.
    virtual bool NextFit(uint32_t dwFrom, uint32_t dwTo, uint32_t& c, ByteView& bytes, bool& bContested) = 0;
    // How far past a place where a driver began to look the data of one
    // file is passed over, to the cluster that the file's entry opened.
    virtual uint64_t SearchClusters() const = 0;

protected:
    ~IFurtherCandidates() = default;
};

struct LostFolder {
    uint32_t dwOwn = 0; // its first cluster, by which the set knows it
    FatWalkState state; // its feeder sets the callback and context
    GrowthState growth; // while it is read; the growth rule holds it while open
    uint64_t ullEntriesRead = 0;
    std::vector<uint32_t> vecFurther; // the clusters tied to it, in order
};

class CLostFolders {
public:
    CLostFolders(const ClusterLayout& layout, IClusterUse& use);
    CLostFolders(const CLostFolders&) = delete;
    CLostFolders& operator=(const CLostFolders&) = delete;

    // A folder read from its first cluster on; it stays where it is while
    // the set grows. The feeder reads it and says how its read ended.
    LostFolder& Add(uint32_t dwOwn);
    LostFolder* Find(uint32_t dwOwn);
    // An entry listed in one of its folders, as the growth rule reads it.
    void NoteEntry(LostFolder& f, const GrowthEntry& e) { m_growth.NoteEntry(f.growth, e); }
    // Its read went as far as dwLast with no end mark: what goes on with
    // it lies elsewhere, unless it can hold no more entries (then it stays
    // closed).
    void LeaveOpen(LostFolder& f, uint32_t dwLast);
    void Close(LostFolder& f) { m_growth.SetClosed(f.dwOwn); }
    // A deleted folder known only by its entry: its first cluster holds no
    // folder now. It is tied nothing, and could own what was allocated
    // after it.
    void AddKnownByEntry(uint32_t dwFirst);
    bool IsOpen(const LostFolder& f) const { return m_growth.Find(f.dwOwn) != nullptr; }
    size_t OpenCount() const { return m_growth.OpenCount(); }

    // Whether cluster c was tied to a folder: it is no other's.
    bool IsTied(uint32_t c) const { return m_setTied.count(c) != 0; }
    // Reads bytes (cluster c) as the folder's next cluster: its entries
    // go to its walk state, and it is left open at c unless they end it or
    // it is full.
    void Tie(LostFolder& f, uint32_t c, ByteView bytes);
    // Ties one cluster that the growth rule gives to an open folder, if
    // any can be tied: the one right behind a folder's last cluster, or
    // where the driver of the folder with the lowest floor would have put
    // it; that folder stalls when it has none. bGrew false when no folder
    // is open. False when the volume cannot be read.
    bool GrowOnce(IFurtherCandidates& candidates, bool& bGrew);
    // Ties clusters while any can be: no more rounds than clusters and
    // folders.
    bool Grow(IFurtherCandidates& candidates);

    // The ties that a folder, once its state was known, could have owned
    // and that went to another folder: those made before it was read.
    void Contradicted(std::vector<uint32_t>& vecOut) const;

    std::deque<LostFolder>& Folders() { return m_folders; }
    const std::deque<LostFolder>& Folders() const { return m_folders; }
    const ClusterLayout& Layout() const { return m_layout; }

private:
    // A folder's read ended open in this state, or a folder known by its
    // entry alone stalled at its first cluster (bStalled: it could own
    // only what a folder made before it was tied).
    struct OpenState {
        uint64_t ullSeq;
        uint32_t dwFolder;
        uint32_t dwFloor;
        uint32_t dwAdjacent;
        bool bStalled;
    };
    struct TieMade {
        uint64_t ullSeq;
        uint32_t dwCluster;
        uint32_t dwFolder;
    };

    bool IsFull(const LostFolder& f) const { return f.ullEntriesRead + m_nPerCluster > MAX_DIR_ENTRIES; }
    // Where a folder's driver looked: free, and no folder's cluster found.
    class CStartUse : public IClusterUse {
    public:
        explicit CStartUse(CLostFolders& folders) : m_folders(folders) {}
        bool InUse(uint32_t c, bool& bUsed) override;

    private:
        CLostFolders& m_folders;
    };

    // The lowest cluster in [dwFrom, dwTo] that fits and is tied to none.
    bool NextUntied(IFurtherCandidates& candidates, uint32_t dwFrom, uint32_t dwTo, uint32_t& c, ByteView& bytes,
                    bool& bContested);
    // The further cluster of the folder found from dwStart, one of
    // vecStarts, up to dwCeiling: 0 when none. bMayHaveGrown once one is
    // met that another folder could own as well.
    bool FindFrom(uint32_t dwFolder, uint32_t dwStart, uint32_t dwCeiling, const std::vector<uint32_t>& vecStarts,
                  IFurtherCandidates& candidates, uint32_t& dwFound, ByteView& bytes, bool& bMayHaveGrown);

    ClusterLayout m_layout;
    IClusterUse& m_use;
    CStartUse m_startUse;
    size_t m_nPerCluster;
    CFolderGrowth m_growth;
    std::deque<LostFolder> m_folders;
    std::unordered_map<uint32_t, LostFolder*> m_mapByOwn;
    std::unordered_set<uint32_t> m_setTied;
    std::unordered_set<uint32_t> m_setKnownByEntry;
    uint64_t m_ullSeq = 0;
    std::vector<OpenState> m_vecStates;
    std::vector<TieMade> m_vecTies; // in the order made
};
