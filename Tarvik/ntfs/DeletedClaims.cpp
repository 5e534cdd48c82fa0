#include "DeletedClaims.h"

#include <algorithm>

namespace {

// The clusters that hold the first ullBytes of the data, run by run.
template <class F> void ForEachHeldExtent(const std::vector<NtfsRun>& runs, uint64_t ullBytes, uint32_t dwClusterSize,
                                          F fn)
{
    if (dwClusterSize == 0)
        return;
    const uint64_t ullClusters = ullBytes / dwClusterSize + (ullBytes % dwClusterSize ? 1 : 0);
    for (const NtfsRun& run : runs) {
        if (run.bSparse || run.ullVcn >= ullClusters)
            continue;
        const uint64_t ullLength = std::min(run.ullLength, ullClusters - run.ullVcn);
        // Decoded runs keep their LCNs below 2^63 and their lengths from
        // overflowing the VCNs; an end past 2^64 is cut.
        fn(run.ullLcn, run.ullLcn + std::min(ullLength, UINT64_MAX - run.ullLcn));
    }
}

} // namespace

void CDeletedClaims::Clear()
{
    m_vecExtents.clear();
    m_vecFurthestEnd.clear();
    m_mapTimes.clear();
    m_bSorted = true;
}

void CDeletedClaims::Add(uint64_t ullRecord, const ClaimTimes& times, const std::vector<NtfsRun>& runs,
                         uint64_t ullBytes, uint32_t dwClusterSize)
{
    m_mapTimes[ullRecord] = times;
    ForEachHeldExtent(runs, ullBytes, dwClusterSize, [&](uint64_t ullFirst, uint64_t ullEnd) {
        m_vecExtents.push_back({ullFirst, ullEnd, ullRecord});
        m_bSorted = false;
    });
}

void CDeletedClaims::Sort() const
{
    if (m_bSorted)
        return;
    std::sort(m_vecExtents.begin(), m_vecExtents.end(),
              [](const Extent& a, const Extent& b) { return a.ullFirst < b.ullFirst; });
    m_vecFurthestEnd.resize(m_vecExtents.size());
    uint64_t ullFurthest = 0;
    for (size_t i = 0; i < m_vecExtents.size(); ++i) {
        ullFurthest = std::max(ullFurthest, m_vecExtents[i].ullEnd);
        m_vecFurthestEnd[i] = ullFurthest;
    }
    m_bSorted = true;
}

bool CDeletedClaims::TakenByAnother(uint64_t ullRecord, const std::vector<NtfsRun>& runs, uint64_t ullBytes,
                                    uint32_t dwClusterSize) const
{
    Sort();
    auto own = m_mapTimes.find(ullRecord);
    bool bTaken = false;
    ForEachHeldExtent(runs, ullBytes, dwClusterSize, [&](uint64_t ullFirst, uint64_t ullEnd) {
        // The extents that begin before this one ends, from the last back;
        // none before an index whose furthest end is at or below its start
        // reaches it.
        size_t i = size_t(std::lower_bound(m_vecExtents.begin(), m_vecExtents.end(), ullEnd,
                                           [](const Extent& e, uint64_t v) { return e.ullFirst < v; }) -
                          m_vecExtents.begin());
        for (; !bTaken && i > 0 && m_vecFurthestEnd[i - 1] > ullFirst; --i) {
            const Extent& e = m_vecExtents[i - 1];
            if (e.ullRecord == ullRecord || e.ullEnd <= ullFirst)
                continue;
            auto other = m_mapTimes.find(e.ullRecord);
            const bool bOwnLater = own != m_mapTimes.end() && other != m_mapTimes.end() && own->second.bKnown &&
                                   other->second.bKnown && own->second.ullCreated > other->second.ullLatest;
            bTaken = !bOwnLater;
        }
    });
    return bTaken;
}
