/*
 * Reads the header of an attribute of a MFT FILE record at its fixed offsets, in both the resident
 * and the non-resident form, checking each span against the attribute's own bytes. CAttributeWalk
 * steps through a record's attributes by their lengths. FindAttribute uses that walk to return the
 * first attribute of a type.
 */
#include "AttributeHeader.h"

#include <cstring>

namespace {

const size_t RESIDENT_HEADER_SIZE = 0x18;
const size_t NON_RESIDENT_HEADER_SIZE = 0x40;

} // namespace

bool ParseAttributeHeader(ByteView attr, AttributeHeader& out)
{
    // Reset first, so fields a form does not set stay zero, such as a resident attribute's VCNs
    // and sizes.
    out = AttributeHeader();
    uint8_t byNonResident;
    if (!attr.Has(0, RESIDENT_HEADER_SIZE) || !attr.Le32(0, out.dwType) || !attr.Le32(4, out.dwLength) ||
        !attr.Le8(8, byNonResident) || !attr.Le16(0x0C, out.wFlags))
        return false;
    out.bNonResident = byNonResident != 0;
    // These reads lie inside the 0x18 bytes checked above.
    out.wId = attr.U16(0x0E);
    out.byNameLength = attr.U8(0x09);
    out.name = attr.Sub(attr.U16(0x0A), size_t(out.byNameLength) * 2);
    if (!out.bNonResident) {
        uint32_t dwValueLength = attr.U32(0x10);
        uint16_t wValueOffset = attr.U16(0x14);
        // The resident value must lie wholly inside the attribute, or the header is refused.
        if (!attr.Has(wValueOffset, dwValueLength))
            return false;
        out.value = attr.Sub(wValueOffset, dwValueLength);
        return true;
    }
    // The non-resident fields run to 0x40 and need that whole header.
    if (!attr.Has(0, NON_RESIDENT_HEADER_SIZE))
        return false;
    out.ullStartVcn = attr.U64(0x10);
    out.ullLastVcn = attr.U64(0x18);
    uint16_t wRunlist = attr.U16(0x20);
    out.ullAllocatedSize = attr.U64(0x28);
    out.ullDataSize = attr.U64(0x30);
    out.ullInitializedSize = attr.U64(0x38);
    if (wRunlist > attr.Size())
        return false;
    // The runlist has no length of its own: it runs from its offset to the attribute's end, and is
    // empty when the offset equals the size.
    out.runlist = attr.Sub(wRunlist, attr.Size() - wRunlist);
    return true;
}

bool AttributeHeader::NameIs(uint8_t byLength, ByteView other) const
{
    size_t cb = size_t(byLength) * 2;
    // All three lengths must agree. memcmp is skipped for cb 0, so two empty names are equal.
    return byLength == byNameLength && name.Size() == cb && other.Size() == cb &&
           (cb == 0 || std::memcmp(name.Data(), other.Data(), cb) == 0);
}

// The signature is not required: a record that cannot be read is zeros, whose
// first attribute (at offset 0, length 0) ends the list at once.
CAttributeWalk::CAttributeWalk(ByteView record) : m_record(record), m_off(record.U16(0x14)) {}

bool CAttributeWalk::Next(AttributeHeader& out)
{
    // Each step moves forward by a length of at least 1, so the walk ends.
    while (m_record.Has(m_off, 8)) {
        uint32_t dwType = m_record.U32(m_off);
        uint32_t dwLength = m_record.U32(m_off + 4);
        // Moving to the record's end makes every later call return false at once.
        if (dwType == ATTR_END || dwLength == 0 || !m_record.Has(m_off, dwLength)) {
            m_off = m_record.Size();
            return false;
        }
        ByteView attr = m_record.Sub(m_off, dwLength);
        // The offset advances before parsing, so an attribute whose header fails is skipped rather
        // than met again.
        m_off += dwLength;
        if (ParseAttributeHeader(attr, out))
            return true;
    }
    return false;
}

bool FindAttribute(ByteView record, uint32_t dwType, AttributeHeader& out)
{
    CAttributeWalk walk(record);
    // Attributes are tried in record order, and one whose header does not parse never matches.
    while (walk.Next(out))
        if (out.dwType == dwType)
            return true;
    return false;
}
