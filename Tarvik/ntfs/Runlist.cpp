/*
 * Decodes NTFS runlists. Each run is a header byte whose low nibble gives the byte count of its
 * length and whose high nibble gives that of its signed LCN delta, followed by those little-endian
 * bytes. DecodeRunlist walks the runs until a zero byte, adding deltas into absolute LCNs and
 * lengths into VCNs. MapVcnToLcn then binary-searches that result, and RunlistEndVcn gives its
 * end.
 */
#include "Runlist.h"

#include <algorithm>

namespace {

bool RunSizes(ByteView run, unsigned& nLength, unsigned& nOffset)
{
    uint8_t byHeader;
    if (!run.Le8(0, byHeader) || byHeader == 0)
        return false;
    nLength = byHeader & 0x0F;
    nOffset = byHeader >> 4;
    // A length takes 1 to 8 bytes; an offset of 0 bytes marks a sparse run.
    return nLength >= 1 && nLength <= 8 && nOffset <= 8 && run.Has(1, nLength + nOffset);
}

} // namespace

bool DecodeRunLength(ByteView run, uint64_t& ullLength)
{
    unsigned nLength, nOffset;
    if (!RunSizes(run, nLength, nOffset))
        return false;
    ullLength = 0;
    for (unsigned i = nLength; i > 0; --i)
        ullLength = (ullLength << 8) | run.U8(i);
    return true;
}

bool DecodeRunOffset(ByteView run, int64_t& llOffset)
{
    unsigned nLength, nOffset;
    if (!RunSizes(run, nLength, nOffset))
        return false;
    uint64_t v = 0;
    for (unsigned i = nOffset; i > 0; --i)
        v = (v << 8) | run.U8(nLength + i);
    // An 8-byte offset already fills the value; a shorter one with its top bit set is extended, so
    // the two bytes F0 FF become −16.
    if (nOffset > 0 && nOffset < 8 && (run.U8(nLength + nOffset) & 0x80))
        v |= ~0ull << (8 * nOffset); // sign-extend from the last byte's top bit
    llOffset = int64_t(v);
    return true;
}

bool DecodeRunlist(ByteView runlist, uint64_t ullStartVcn, std::vector<NtfsRun>& out)
{
    out.clear();
    int64_t llLcn = 0;
    uint64_t ullVcn = ullStartVcn;
    // Each run takes at least two bytes, so the list's size bounds the walk.
    for (size_t off = 0; runlist.Has(off, 1);) {
        if (runlist.U8(off) == 0)
            return true;
        ByteView run = runlist.Sub(off, runlist.Size() - off);
        uint64_t ullLength;
        int64_t llOffset;
        if (!DecodeRunLength(run, ullLength) || !DecodeRunOffset(run, llOffset) || ullLength == 0)
            return false;
        bool bSparse = (run.U8(0) >> 4) == 0;
        // Offsets are deltas from the previous non-sparse run's LCN; a sparse run leaves llLcn
        // unchanged.
        if (!bSparse && (__builtin_add_overflow(llLcn, llOffset, &llLcn) || llLcn < 0))
            return false;
        uint64_t ullNext;
        if (__builtin_add_overflow(ullVcn, ullLength, &ullNext))
            return false;
        out.push_back({ullVcn, ullLength, bSparse ? 0 : uint64_t(llLcn), bSparse});
        ullVcn = ullNext;
        // Steps over the header and both fields, which RunSizes already checked fit.
        off += 1 + (run.U8(0) & 0x0F) + (run.U8(0) >> 4);
    }
    // Running off the bytes without the zero marker is a failure.
    return false;
}

bool MapVcnToLcn(const std::vector<NtfsRun>& runs, uint64_t ullVcn, uint64_t& ullLcn, uint64_t& ullClustersLeft)
{
    // Runs are in ascending VCN order: the last one that starts at or before vcn.
    auto it = std::upper_bound(runs.begin(), runs.end(), ullVcn,
                               [](uint64_t v, const NtfsRun& r) { return v < r.ullVcn; });
    if (it == runs.begin())
        return false;
    const NtfsRun& r = *(it - 1);
    uint64_t ullInto = ullVcn - r.ullVcn;
    // A VCN past the end of the nearest run lies in a gap between runs or after the last one.
    if (ullInto >= r.ullLength)
        return false;
    ullLcn = r.bSparse ? 0 : r.ullLcn + ullInto;
    ullClustersLeft = r.ullLength - ullInto;
    return true;
}

uint64_t RunlistEndVcn(const std::vector<NtfsRun>& runs, uint64_t ullStartVcn)
{
    return runs.empty() ? ullStartVcn : runs.back().ullVcn + runs.back().ullLength;
}
