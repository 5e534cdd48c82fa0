/*
 * Follows a cluster chain through an IClusterMap until a read fails, an entry ends it, the bound
 * runs out or a cluster repeats.
 */
#include "ClusterChain.h"

// The first cluster counts against the bound: a bound of 3 leaves m_ullLeft at 2, so two Next
// calls succeed, and a bound of 0 acts like 1.
CClusterChain::CClusterChain(IClusterMap& map, uint32_t dwFirst, uint64_t ullMaxClusters)
    : m_map(map), m_pOuter(nullptr), m_dwCluster(dwFirst), m_ullLeft(ullMaxClusters ? ullMaxClusters - 1 : 0),
      m_eEnd(CHAIN_GOES_ON)
{
    MarkNew(dwFirst);
}

CClusterChain::CClusterChain(const CClusterChain& outer, bool)
    : m_map(outer.m_map), m_pOuter(&outer), m_dwCluster(outer.m_dwCluster), m_ullLeft(outer.m_ullLeft),
      m_eEnd(outer.m_eEnd)
{
}

CClusterChain CClusterChain::Ahead() const { return CClusterChain(*this, true); }

bool CClusterChain::Seen(uint32_t c) const
{
    auto it = m_mapSeen.find(c / 64);
    if (it != m_mapSeen.end() && ((it->second >> (c % 64)) & 1))
        return true;
    // A look-ahead also consults its starting walk's clusters, so it stops where that walk would
    // loop.
    return m_pOuter && m_pOuter->Seen(c);
}

bool CClusterChain::MarkNew(uint32_t c)
{
    if (m_pOuter && m_pOuter->Seen(c))
        return false;
    uint64_t& ullWord = m_mapSeen[c / 64];
    const uint64_t ullBit = uint64_t(1) << (c % 64);
    if (ullWord & ullBit)
        return false;
    ullWord |= ullBit;
    return true;
}

// An end entry wins over a spent bound, and the bound is checked before marking, so a bound stop
// leaves the next cluster unmarked.
bool CClusterChain::Next()
{
    if (m_eEnd != CHAIN_GOES_ON)
        return false;
    uint32_t dwEntry = 0;
    uint32_t dwNext = 0;
    if (!m_map.EntryOf(m_dwCluster, dwEntry))
        m_eEnd = CHAIN_READ_FAILED;
    else if (!(dwNext = m_map.NextOf(dwEntry)))
        m_eEnd = CHAIN_ENDED;
    else if (m_ullLeft == 0)
        m_eEnd = CHAIN_BOUND;
    else if (!MarkNew(dwNext))
        m_eEnd = CHAIN_LOOPED;
    if (m_eEnd != CHAIN_GOES_ON)
        return false;
    m_dwCluster = dwNext;
    --m_ullLeft;
    return true;
}

bool FatEntryInUse(IClusterMap& map, uint32_t c, bool& bUsed)
{
    uint32_t dwEntry = 0;
    if (!map.EntryOf(c, dwEntry))
        return false;
    bUsed = dwEntry != 0;
    return true;
}
