/*
 * Locates the entry area of an $INDEX_ROOT value or an INDX block so that WalkIndexNode can go
 * over its entries.
 */
#include "IndexNode.h"

#include "MftRecord.h"

namespace {

const size_t INDEX_ROOT_NODE_OFFSET = 0x10;
const size_t INDEX_BLOCK_NODE_OFFSET = 0x18;

bool IsPowerOfTwo(uint32_t v) { return v && !(v & (v - 1)); }

} // namespace

bool ParseIndexRoot(ByteView value, IndexRoot& out)
{
    // The node header takes 16 bytes after the node offset.
    if (!value.Has(0, INDEX_ROOT_NODE_OFFSET + 16))
        return false;
    uint32_t dwBlock = value.U32(0x08);
    // A block size out of range is stored as 0 rather than failing, so the root's own entries can
    // still be walked.
    bool bValid = IsPowerOfTwo(dwBlock) && dwBlock >= INDEX_BLOCK_MIN_SIZE && dwBlock <= INDEX_BLOCK_MAX_SIZE;
    out.dwBlockSize = bValid ? dwBlock : 0;
    out.node = value.Sub(INDEX_ROOT_NODE_OFFSET, value.Size() - INDEX_ROOT_NODE_OFFSET);
    return true;
}

bool ParseIndexBlock(uint8_t* p, size_t cb, ByteView& node)
{
    ByteView block(p, cb);
    if (!HasSignature(block, "INDX") || !block.Has(INDEX_BLOCK_NODE_OFFSET, 16))
        return false;
    // A torn block's entries are walked as read: the walk checks every
    // entry against the node's bounds.
    (void)ApplyFixups(p, cb);
    node = block.Sub(INDEX_BLOCK_NODE_OFFSET, cb - INDEX_BLOCK_NODE_OFFSET);
    return true;
}
