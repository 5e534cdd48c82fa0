#include "MftRecord.h"

bool ApplyFixups(uint8_t* p, size_t cb)
{
    ByteView v(p, cb);
    uint16_t wOffset, wCount, wSequence;
    if (!v.Le16(0x04, wOffset) || !v.Le16(0x06, wCount) || wCount == 0 || !v.Has(wOffset, size_t(wCount) * 2) ||
        !v.Le16(wOffset, wSequence))
        return false;
    bool bClean = true;
    for (size_t i = 1; i < wCount; ++i) {
        size_t off = NTFS_FIXUP_STRIDE * i - 2;
        if (!v.Has(off, 2))
            break;
        if (v.U16(off) != wSequence) {
            bClean = false;
            continue;
        }
        p[off] = p[wOffset + 2 * i];
        p[off + 1] = p[wOffset + 2 * i + 1];
    }
    return bClean;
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
    if (!HasSignature(record, "FILE") || !record.Le16(0x16, out.wFlags) || !record.Le16(0x14, out.wFirstAttribute))
        return false;
    return true;
}
