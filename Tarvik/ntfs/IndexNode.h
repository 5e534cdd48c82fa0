// Directory index nodes: the $INDEX_ROOT value, INDX blocks, and the walk
// over a node's entries.
#pragma once

#include <cstddef>
#include <cstdint>

#include "IndexEntry.h"
#include "../util/ByteView.h"

const uint32_t INDEX_BLOCK_MIN_SIZE = 512;
const uint32_t INDEX_BLOCK_MAX_SIZE = 65536;

struct IndexRoot {
    uint32_t dwBlockSize; // bytes per INDX block; 0 when out of range
    ByteView node;        // from the node header to the end of the value
};

// False when the value is too short for its node header.
bool ParseIndexRoot(ByteView value, IndexRoot& out);

// Checks the "INDX" signature and applies the fixups of a block read into p;
// node is then the block from its node header (0x18) on.
bool ParseIndexBlock(uint8_t* p, size_t cb, ByteView& node);

// Calls fn(const IndexEntry&) for every keyed entry of a node, in order, until
// fn returns false, the last entry, or an entry that does not parse. The walk
// starts at the header's first-entry offset and stays inside the node.
template <class F> void WalkIndexNode(ByteView node, F fn)
{
    uint32_t dwFirst;
    if (!node.Le32(0, dwFirst))
        return;
    // Entry lengths are at least 16 bytes, so the walk moves on every step.
    for (size_t off = dwFirst; node.Has(off, 1);) {
        IndexEntry entry;
        if (!ParseIndexEntry(node.Sub(off, node.Size() - off), entry))
            return;
        if (entry.wFlags != 0 && entry.wFlags != INDEX_ENTRY_SUBNODE)
            return;
        if (entry.bHasKey && !fn(static_cast<const IndexEntry&>(entry)))
            return;
        off += entry.wLength;
    }
}
