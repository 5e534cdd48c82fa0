// The runlist of a non-resident attribute: decoding, and the mapping of a
// virtual cluster number (VCN) to a logical one (LCN).
#pragma once

#include <cstdint>
#include <vector>

#include "../util/ByteView.h"

struct NtfsRun {
    uint64_t ullVcn;
    uint64_t ullLength; // clusters
    uint64_t ullLcn;    // 0 for a sparse run
    bool bSparse;
};

// The fields of the run that begins at run[0]: its length (1 to 8 bytes,
// unsigned) and its LCN offset (0 to 8 bytes, signed; 0 for a sparse run).
// False when the header byte is 0 or out of range, or the run does not fit.
bool DecodeRunLength(ByteView run, uint64_t& ullLength);
bool DecodeRunOffset(ByteView run, int64_t& llOffset);

// All runs up to the end marker, their VCNs counted from ullStartVcn. False
// for a run whose fields are out of range, a length of 0, an LCN that leaves
// 0 .. INT64_MAX or a VCN sum that overflows, or a list without an end marker
// inside its bytes.
bool DecodeRunlist(ByteView runlist, uint64_t ullStartVcn, std::vector<NtfsRun>& out);

// The run that holds vcn: lcn (0 when sparse) and the clusters left in the
// run from vcn on. False when no run holds it.
bool MapVcnToLcn(const std::vector<NtfsRun>& runs, uint64_t ullVcn, uint64_t& ullLcn, uint64_t& ullClustersLeft);

// The VCN just past the last run (the start VCN when there is none).
uint64_t RunlistEndVcn(const std::vector<NtfsRun>& runs, uint64_t ullStartVcn);
