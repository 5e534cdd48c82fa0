// A FILE record of the MFT (and the update-sequence fixups that FILE records
// and INDX blocks share).
#pragma once

#include <cstddef>
#include <cstdint>

#include "../util/ByteView.h"

// The fixup stride is 512 bytes whatever the volume's sector size.
const size_t NTFS_FIXUP_STRIDE = 512;

const uint16_t MFT_RECORD_IN_USE = 0x0001;
const uint16_t MFT_RECORD_DIRECTORY = 0x0002;

// Puts back the last word of every 512-byte stride that lies wholly in the
// buffer and that the update-sequence array covers; a stride whose word
// differs from the sequence number keeps it. Returns how many bytes from the
// start lie before the first stride that was not put back (cb when every
// stride was; 0 when the array does not fit). A torn write leaves the strides
// it missed holding another write's bytes, which cannot be told from this
// one's: a record is used only up to there.
size_t ApplyFixups(uint8_t* p, size_t cb);

struct MftRecordHeader {
    uint16_t wSequence;
    uint16_t wFlags;
    uint16_t wFirstAttribute;
    uint64_t ullBaseReference; // 0 for a base record; an extension record's base, with its sequence number

    bool IsExtension() const { return (ullBaseReference & 0x0000FFFFFFFFFFFFull) != 0; }
};

// False unless the record begins with "FILE".
bool ParseMftRecordHeader(ByteView record, MftRecordHeader& out);

// Whether a file reference's sequence number (bits 48-63) names the record
// whose header this is, rather than an earlier or later file of the same
// record: the same number, or for a record not in use also the one before
// it, since freeing a record counts its number up (past 0).
bool SequenceNames(uint16_t wReferenceSequence, const MftRecordHeader& record);

// True when bytes begins with the four characters of pszMagic.
bool HasSignature(ByteView bytes, const char* pszMagic);
