/*
 * Works on raw FILE records and INDX blocks: it undoes update-sequence fixups, checks signatures,
 * reads a FILE record's header fields and matches reference sequence numbers.
 */
#include "MftRecord.h"

size_t ApplyFixups(uint8_t* p, size_t cb)
{
    ByteView v(p, cb);
    uint16_t wOffset, wCount, wSequence;
    if (!v.Le16(0x04, wOffset) || !v.Le16(0x06, wCount) || wCount == 0 || !v.Has(wOffset, size_t(wCount) * 2) ||
        !v.Le16(wOffset, wSequence))
        return 0;
    size_t cbIntact = 0;
    bool bClean = true;
    for (size_t i = 1; i < wCount; ++i) {
        // Stride i ends at 512·i, so its last word is at 512·i − 2. For a 1024-byte record with
        // wCount 3, the words at 510 and 1022 come back from wOffset+2 and wOffset+4.
        size_t off = NTFS_FIXUP_STRIDE * i - 2;
        if (!v.Has(off, 2))
            break;
        if (v.U16(off) != wSequence) {
            bClean = false;
            // A mismatched stride is skipped, but later strides are still restored; bClean keeps
            // cbIntact at the end of the last stride before the first mismatch.
            continue;
        }
        p[off] = p[wOffset + 2 * i];
        p[off + 1] = p[wOffset + 2 * i + 1];
        if (bClean)
            cbIntact = off + 2;
    }
    // Bytes past the strides the array covers are guarded by nothing.
    return cbIntact;
}

bool HasSignature(ByteView bytes, const char* pszMagic)
{
    if (!bytes.Has(0, 4))
        return false;
    for (int i = 0; i < 4; ++i)
        if (bytes.Data()[i] != uint8_t(pszMagic[i]))
            return false;
    return true;
}

bool ParseMftRecordHeader(ByteView record, MftRecordHeader& out)
{
    return HasSignature(record, "FILE") && record.Le16(0x10, out.wSequence) && record.Le16(0x16, out.wFlags) &&
           record.Le16(0x14, out.wFirstAttribute) && record.Le64(0x20, out.ullBaseReference);
}

bool SequenceNames(uint16_t wReferenceSequence, const MftRecordHeader& record)
{
    if (wReferenceSequence == record.wSequence)
        return true;
    // Counting up wraps from 0xFFFF to 1, passing over 0.
    const uint16_t wNext = wReferenceSequence == 0xFFFF ? 1 : uint16_t(wReferenceSequence + 1);
    return !(record.wFlags & MFT_RECORD_IN_USE) && wNext == record.wSequence;
}
