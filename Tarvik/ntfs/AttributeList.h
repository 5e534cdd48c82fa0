// The $ATTRIBUTE_LIST of a file whose attributes do not all fit in its base
// record: one entry per attribute (or per piece of a non-resident one that
// is split across records), naming the record that holds it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "../util/ByteView.h"
#include "AttributeHeader.h"
#include "Runlist.h"

// A list value larger than this is read only this far: real lists stay far
// below it, and a corrupt size must not become a huge allocation.
const size_t ATTRIBUTE_LIST_MAX_BYTES = 256 * 1024;

struct AttributeListEntry {
    uint32_t dwType;
    uint16_t wLength;     // distance to the next entry
    uint8_t byNameLength; // characters
    ByteView name;        // UTF-16LE, inside the entry
    uint64_t ullStartVcn; // the piece's first VCN (0 for a resident attribute)
    uint64_t ullRecord;   // bits 0-47 of the segment reference: the record holding the attribute
    uint16_t wId;         // the attribute's id in that record
};

// entry runs from the entry's start to the end of the list. False when the
// fixed fields, the length or the name do not fit, or the length is below
// the fixed part.
bool ParseAttributeListEntry(ByteView entry, AttributeListEntry& out);

// Walks a list value's entries in order; ends at the end of the value, at a
// type of 0 or 0xFFFFFFFF, or at an entry that does not parse. Every step
// moves forward by at least the fixed part, so the walk ends.
class CAttributeListWalk {
public:
    explicit CAttributeListWalk(ByteView list) : m_list(list), m_off(0) {}
    bool Next(AttributeListEntry& out);

private:
    ByteView m_list;
    size_t m_off;
};

// Joins the runlists of the pieces of one non-resident attribute, in the
// order given: each piece's runs count from its own first VCN, and a piece
// continues the runs only when it starts where they end. The join stops at
// the first piece that does not (resident, a gap, an overlap, a runlist that
// does not decode), keeping the runs gathered so far. False when the first
// piece is resident or its runlist does not decode.
bool JoinRunPieces(const std::vector<AttributeHeader>& vecPieces, std::vector<NtfsRun>& out);
