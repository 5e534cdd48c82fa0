/*
 * Parses the entries of an $ATTRIBUTE_LIST value at their fixed offsets, bounding each entry by
 * its own length. CAttributeListWalk steps through them by those lengths. JoinRunPieces decodes
 * the runlist of each piece of one attribute and appends it while the piece starts where the runs
 * so far end.
 */
#include "AttributeList.h"

namespace {

const size_t LIST_ENTRY_FIXED_SIZE = 0x1A;

} // namespace

bool ParseAttributeListEntry(ByteView entry, AttributeListEntry& out)
{
    out = AttributeListEntry();
    uint8_t byNameOffset;
    if (!entry.Has(0, LIST_ENTRY_FIXED_SIZE) || !entry.Le32(0, out.dwType) || !entry.Le16(4, out.wLength) ||
        !entry.Le8(6, out.byNameLength) || !entry.Le8(7, byNameOffset))
        return false;
    // The length must cover the fixed part, so each walk step moves at least 0x1A bytes, and the
    // name is checked inside the entry alone.
    if (out.wLength < LIST_ENTRY_FIXED_SIZE || !entry.Has(0, out.wLength))
        return false;
    ByteView own = entry.Sub(0, out.wLength);
    size_t cbName = size_t(out.byNameLength) * 2;
    if (!own.Has(byNameOffset, cbName))
        return false;
    out.name = own.Sub(byNameOffset, cbName);
    out.ullStartVcn = own.U64(0x08);
    // The high 16 bits of a file reference hold the sequence number; only the record number is
    // kept.
    out.ullRecord = own.U64(0x10) & 0x0000FFFFFFFFFFFFull;
    out.wId = own.U16(0x18);
    return true;
}

bool CAttributeListWalk::Next(AttributeListEntry& out)
{
    // Any end condition moves the offset to the list's end, so later calls also stop.
    if (!m_list.Has(m_off, 1) || !ParseAttributeListEntry(m_list.Sub(m_off, m_list.Size() - m_off), out) ||
        out.dwType == 0 || out.dwType == ATTR_END) {
        m_off = m_list.Size();
        return false;
    }
    m_off += out.wLength;
    return true;
}

bool JoinRunPieces(const std::vector<AttributeHeader>& vecPieces, std::vector<NtfsRun>& out)
{
    out.clear();
    if (vecPieces.empty() || !vecPieces[0].bNonResident ||
        !DecodeRunlist(vecPieces[0].runlist, vecPieces[0].ullStartVcn, out))
        return false;
    std::vector<NtfsRun> piece;
    for (size_t i = 1; i < vecPieces.size(); ++i) {
        const AttributeHeader& next = vecPieces[i];
        // Each piece must start at the VCN where the gathered runs end: if the first piece maps
        // VCNs 0-9, the next must start at 10.
        if (!next.bNonResident || next.ullStartVcn != RunlistEndVcn(out, vecPieces[0].ullStartVcn) ||
            !DecodeRunlist(next.runlist, next.ullStartVcn, piece))
            break;
        out.insert(out.end(), piece.begin(), piece.end());
    }
    // True even when the join stopped early, with the runs gathered up to the stop.
    return true;
}
