// The clusters that the deleted files of an MFT scan claim, and when each
// file can have taken them. Two deleted files that claim one cluster were
// not both written there: the one written later holds it, and the other's
// copy would give its bytes.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Runlist.h"

// A file's times from its $STANDARD_INFORMATION (FILETIMEs). A file takes
// its clusters when it is made or when its data grows: never before it was
// created, never after its record last changed (data growth changes the
// runs the record holds). Times set by hand move the creation and
// modification times, never the record's change time.
struct ClaimTimes {
    bool bKnown;         // the record held a $STANDARD_INFORMATION
    uint64_t ullCreated; // the earliest it can have taken a cluster
    uint64_t ullLatest;  // the latest: its creation, modification or record change, whichever is last
};

class CDeletedClaims {
public:
    void Clear();
    // Record ullRecord, not in use, holds its data's first ullBytes in runs
    // (clusters of dwClusterSize bytes); sparse runs claim nothing.
    void Add(uint64_t ullRecord, const ClaimTimes& times, const std::vector<NtfsRun>& runs, uint64_t ullBytes,
             uint32_t dwClusterSize);
    // Whether another deleted record claims a cluster of these runs (the
    // first ullBytes of record ullRecord's data) and may have been written
    // there after ullRecord: the only case in which it cannot is when
    // ullRecord was created after the other last changed. Records whose
    // times are not known may have been written in any order.
    bool TakenByAnother(uint64_t ullRecord, const std::vector<NtfsRun>& runs, uint64_t ullBytes,
                        uint32_t dwClusterSize) const;

private:
    struct Extent {
        uint64_t ullFirst; // LCN
        uint64_t ullEnd;   // LCN past the last
        uint64_t ullRecord;
    };
    // Sorts the extents and works out, for each, the furthest end of those
    // up to it; done once, at the first question after a change.
    void Sort() const;

    mutable std::vector<Extent> m_vecExtents;
    mutable std::vector<uint64_t> m_vecFurthestEnd;
    mutable bool m_bSorted = true;
    std::unordered_map<uint64_t, ClaimTimes> m_mapTimes;
};
