// The one walk along a cluster chain of the FAT family (FAT12, FAT16, FAT32,
// exFAT): the directory walks and the copies all follow their chains
// through it, so that every one of them ends on a damaged FAT.
#pragma once

#include <cstdint>
#include <unordered_map>

// The FAT as a chain walk sees it.
class IClusterMap {
public:
    // The FAT entry of cluster c; false when it cannot be read.
    virtual bool EntryOf(uint32_t c, uint32_t& dwEntry) = 0;
    // The cluster that an entry leads to, or 0 where it ends the chain:
    // free, bad, an end-of-chain value, or a number outside the volume.
    virtual uint32_t NextOf(uint32_t dwEntry) const = 0;

protected:
    ~IClusterMap() = default;
};

// Which clusters the volume marks in use now: the FAT (FAT12, FAT16,
// FAT32) or the allocation bitmap (exFAT).
class IClusterUse {
public:
    // False when the volume cannot tell (what marks it cannot be read).
    virtual bool InUse(uint32_t c, bool& bUsed) = 0;

protected:
    ~IClusterUse() = default;
};

// The FAT's own rule (FAT12, FAT16, FAT32): a cluster whose entry is not 0
// is in use. Every walk, sweep and copy that asks the FAT asks it here.
bool FatEntryInUse(IClusterMap& map, uint32_t c, bool& bUsed);

// The clusters a FAT marks in use, as a copy judges them.
class CFatClusterUse : public IClusterUse {
public:
    explicit CFatClusterUse(IClusterMap& map) : m_map(map) {}
    bool InUse(uint32_t c, bool& bUsed) override { return FatEntryInUse(m_map, c, bUsed); }

private:
    IClusterMap& m_map;
};

enum ClusterChainEnd {
    CHAIN_GOES_ON,     // not at its end yet
    CHAIN_ENDED,       // an entry ended it
    CHAIN_READ_FAILED, // the FAT could not be read
    CHAIN_LOOPED,      // it came back to a cluster it had passed
    CHAIN_BOUND,       // it has as many clusters as it may have
};

// Starts at a cluster that the caller has checked and moves on cluster by
// cluster. No cluster comes twice, and no more than the bound that the
// caller gives (at most the volume's cluster count) come at all.
class CClusterChain {
public:
    CClusterChain(IClusterMap& map, uint32_t dwFirst, uint64_t ullMaxClusters);
    CClusterChain(const CClusterChain&) = delete;
    CClusterChain& operator=(const CClusterChain&) = delete;

    uint32_t Cluster() const { return m_dwCluster; }
    // Moves on to the next cluster; false at the chain's end, which End() names.
    bool Next();
    ClusterChainEnd End() const { return m_eEnd; }

    // A walk on from the current cluster that meets the clusters this walk
    // would meet next, and ends where it would end, without moving this one:
    // for a look at what follows. Valid while this walk stays where it is.
    CClusterChain Ahead() const;

private:
    CClusterChain(const CClusterChain& outer, bool bAhead);
    bool Seen(uint32_t c) const;
    // Notes c as met; false when it was met before.
    bool MarkNew(uint32_t c);

    IClusterMap& m_map;
    const CClusterChain* m_pOuter; // the walk that a look ahead started from
    uint32_t m_dwCluster;
    uint64_t m_ullLeft; // clusters that may still come after this one
    ClusterChainEnd m_eEnd;
    // Bit c % 64 of the word at c / 64: a chain's clusters mostly lie side
    // by side, so a word serves many of them.
    std::unordered_map<uint32_t, uint64_t> m_mapSeen;
};
