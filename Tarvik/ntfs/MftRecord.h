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
// buffer. A stride whose word differs from the sequence number keeps it. False
// when the update-sequence array does not fit or a stride mismatched.
// The engine uses a record or block as read whatever this says: a torn write
// spoils the strides it missed, not the names and runs in the others, and
// every walk over the bytes stays inside them however they read.
bool ApplyFixups(uint8_t* p, size_t cb);

struct MftRecordHeader {
    uint16_t wFlags;
    uint16_t wFirstAttribute;
};

// False unless the record begins with "FILE".
bool ParseMftRecordHeader(ByteView record, MftRecordHeader& out);

// True when bytes begins with the four characters of pszMagic.
bool HasSignature(ByteView bytes, const char* pszMagic);
