/*
 * Decodes one directory index entry: its 16-byte header and, for a keyed entry, the $FILE_NAME key
 * that follows.
 */
#include "IndexEntry.h"

namespace {

const size_t INDEX_ENTRY_HEADER_SIZE = 0x10;

} // namespace

bool ParseIndexEntry(ByteView at, IndexEntry& out)
{
    out = IndexEntry();
    if (!at.Has(0, INDEX_ENTRY_HEADER_SIZE))
        return false;
    // Only the record number is kept; the top 16 bits, the sequence number, are dropped.
    out.ullRecord = at.U64(0) & NTFS_REFERENCE_MASK;
    out.wLength = at.U16(0x08);
    uint16_t wKeyLength = at.U16(0x0A);
    out.wFlags = at.U16(0x0C);
    if (out.wLength < INDEX_ENTRY_HEADER_SIZE || !at.Has(0, out.wLength))
        return false;
    // Only flags 0 and 1 carry a key; anything else ends the node.
    if (out.wFlags != 0 && out.wFlags != INDEX_ENTRY_SUBNODE)
        return true;
    // The key must lie inside the entry, so an entry of length 0x10 allows only an empty key.
    if (wKeyLength > out.wLength - INDEX_ENTRY_HEADER_SIZE)
        return false;
    out.bHasKey = ParseFileNameValue(at.Sub(INDEX_ENTRY_HEADER_SIZE, wKeyLength), out.key);
    return true;
}
