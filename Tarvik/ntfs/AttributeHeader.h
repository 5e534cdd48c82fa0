// An attribute of a FILE record: its header, and the walk over a record's
// attribute list.
#pragma once

#include <cstdint>

#include "../util/ByteView.h"

const uint32_t ATTR_STANDARD_INFORMATION = 0x10;
const uint32_t ATTR_ATTRIBUTE_LIST = 0x20;
const uint32_t ATTR_FILE_NAME = 0x30;
const uint32_t ATTR_DATA = 0x80;
const uint32_t ATTR_INDEX_ROOT = 0x90;
const uint32_t ATTR_INDEX_ALLOCATION = 0xA0;
const uint32_t ATTR_BITMAP = 0xB0;
const uint32_t ATTR_END = 0xFFFFFFFF;

const uint16_t ATTR_FLAG_COMPRESSED = 0x00FF;
const uint16_t ATTR_FLAG_ENCRYPTED = 0x4000;

struct AttributeHeader {
    uint32_t dwType;
    uint32_t dwLength;
    bool bNonResident;
    uint16_t wFlags;
    uint16_t wId;        // unique within its record
    uint8_t byNameLength; // characters
    ByteView name;        // the UTF-16LE name; empty when it lies outside the attribute
    ByteView value; // resident: the value, inside the attribute
    // Non-resident only.
    uint64_t ullStartVcn;
    uint64_t ullLastVcn;
    ByteView runlist; // from the runlist offset to the attribute's end
    uint64_t ullAllocatedSize;
    uint64_t ullDataSize;
    uint64_t ullInitializedSize;

    // The size of the value: a resident value's length, else the data size.
    uint64_t ValueSize() const { return bNonResident ? ullDataSize : value.Size(); }
    // Same name: same length and the same characters, compared as stored.
    bool NameIs(uint8_t byLength, ByteView other) const;
};

// attr holds the attribute's own bytes (its length). False when a field or
// the resident value or the runlist lies outside them.
bool ParseAttributeHeader(ByteView attr, AttributeHeader& out);

// Walks a record's attributes in order. The list ends at type 0xFFFFFFFF, at a
// length of 0 and at an attribute that would reach beyond the record; an
// attribute whose header does not parse is passed over.
class CAttributeWalk {
public:
    explicit CAttributeWalk(ByteView record);
    bool Next(AttributeHeader& out);

private:
    ByteView m_record;
    size_t m_off;
};

// The first attribute of that type, whatever its name.
bool FindAttribute(ByteView record, uint32_t dwType, AttributeHeader& out);
