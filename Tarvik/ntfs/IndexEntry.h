// One entry of a directory index node ($INDEX_ROOT or an INDX block).
#pragma once

#include <cstdint>

#include "FileNameValue.h"
#include "../util/ByteView.h"

const uint16_t INDEX_ENTRY_SUBNODE = 0x0001;
const uint16_t INDEX_ENTRY_LAST = 0x0002;

struct IndexEntry {
    uint64_t ullRecord; // bits 0-47 of the file reference
    uint16_t wLength;
    uint16_t wFlags;
    bool bHasKey;       // false for the last entry of a node
    FileNameValue key;
};

// at holds the bytes from the entry's start to the end of its node. False when
// the entry's length is below its header or reaches beyond the node, or its
// key does not fit in it.
bool ParseIndexEntry(ByteView at, IndexEntry& out);
