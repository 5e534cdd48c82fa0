// One 32-byte FAT directory entry: short names, long-name slots, deleted
// marks and dates, decoded into the records the engine reports.
#pragma once

#include <cstdint>
#include <string>

#include "CString.h"
#include "FileInfo.h"
#include "../util/ByteView.h"
#include "FatBootSector.h"

const size_t DIR_ENTRY_SIZE = 32;
const int MAX_LONG_NAME = 255;
const uint8_t MAX_LONG_NAME_SLOTS = 20; // 255 characters, 13 a slot

// The fields of a 32-byte short-name entry (or of a long-name slot, whose
// attribute byte says so), read in this one place.
struct ShortEntryFields {
    uint8_t byFirst = 0;         // 0x00: the end mark; 0xE5: deleted
    uint8_t byAttr = 0;          // 0x0F: a long-name slot
    uint8_t byCase = 0;          // 0x08 lower-case base, 0x10 lower-case extension
    uint8_t byHundredths = 0;    // of the creation time's two seconds
    uint16_t wCreateTime = 0;
    uint16_t wCreateDate = 0;
    uint16_t wAccessDate = 0;
    uint16_t wWriteTime = 0;
    uint16_t wWriteDate = 0;
    uint32_t dwFirstCluster = 0; // the high word (FAT32) and the low word
    uint32_t dwSize = 0;

    bool IsEndMark() const { return byFirst == 0x00; }
    bool IsDeleted() const { return byFirst == 0xE5; }
    bool IsLongNameSlot() const { return (byAttr & 0x0F) == 0x0F; }
    bool IsVolumeLabel() const { return (byAttr & 0x18) == 0x08 || (byAttr & 0x18) == 0x18; }
    bool IsDirectory() const { return (byAttr & 0x18) == 0x10; }
};

// The entry's fields; all 0 when the view holds fewer than 32 bytes.
inline ShortEntryFields ReadShortEntry(ByteView entry)
{
    ShortEntryFields f;
    if (!entry.Has(0, 32))
        return f;
    f.byFirst = entry.U8(0);
    f.byAttr = entry.U8(11);
    f.byCase = entry.U8(12);
    f.byHundredths = entry.U8(13);
    f.wCreateTime = entry.U16(14);
    f.wCreateDate = entry.U16(16);
    f.wAccessDate = entry.U16(18);
    f.dwFirstCluster = (uint32_t(entry.U16(20)) << 16) | entry.U16(26);
    f.wWriteTime = entry.U16(22);
    f.wWriteDate = entry.U16(24);
    f.dwSize = entry.U32(28);
    return f;
}

// What a walk carries from one entry to the next, for the length of one walk.
// A long name is gathered from one run of slots: slots of one checksum, side
// by side, the last right before the short entry they name. The run goes on
// from one cluster into the next that the walk reads, as a name may cross a
// folder's clusters.
struct FatWalkState {
    CString strLongName;        // the run's characters, reading order
    bool bLongComplete = false; // the run holds a whole name (AppendLongNameSlot)
    bool bLongDeleted = false;  // the run's slots are deleted: their order numbers are gone
    uint8_t byChecksum = 0;     // the run's checksum
    uint8_t bySlots = 0;        // slots in the run
    uint8_t byNextOrder = 0;    // present slots: the order the run's next slot bears, 0 after order 1
    bool bLongWhole = false;    // the run began where its name begins
    bool bAfterEntry = false;   // the walk's last entry was an entry, not a slot: a run begins there
    DWORD dwFound = 0;                   // first cluster of the entry that bears pszSearch
    const CString* pDirPath = nullptr;   // null: names are reported bare
    const WCHAR* pszSearch = nullptr;    // null: report every entry
    bool bHasDirClusters = false;        // the unformat sweep's two directory clusters
    DWORD dwParentCluster = 0;
    DWORD dwDirCluster = 0;
    DWORD dwRecordFlags = 0;             // FatRecordFlags of every record reported
    FileInfoFatCallback pfnCallback = nullptr;
    void* pCtx = nullptr;

    void ClearLongName()
    {
        strLongName.Empty();
        bLongComplete = false;
        bLongDeleted = false;
        bLongWhole = false;
        bySlots = 0;
        byNextOrder = 0;
    }
};

enum {
    PARSE_END_OF_DIRECTORY = -1,
    PARSE_NEXT = 0,
    PARSE_FOUND = 1,
};

// One entry (32 bytes): -1 ends the directory, 1 the searched name was found, else 0.
int ParseDirEntry(ByteView entry, FatWalkState& state);

// Builds the record under strName, the entry's shown name (FatShownName),
// and calls the callback when there is one; always true.
bool ReportFatEntry(ByteView entry, const CString& strName, const FatWalkState& state, DWORD dwFirstCluster);

// The entry's 8.3 name as stored (at most 12 bytes); a deleted mark shows
// as "_", and a first byte 0x05 as the 0xE5 it stands for.
std::string FormatShortName(ByteView entry);
// True when pszName is the short name that the listing shows for the entry
// (FatShownName without a long name), ignoring the case of A to Z.
bool MatchShortName(const WCHAR* pszName, ByteView entry);
// Puts the slot's characters in front of the run's when it goes on with the
// run, else begins a run with it; true when the run then holds a whole name:
// present slots from the one flagged last (0x40) down to order 1, or deleted
// slots from the one that holds the name's end, or that came right after
// another entry of the walk (a name of 13, 26... characters holds no end).
bool AppendLongNameSlot(ByteView slot, FatWalkState& state);
uint8_t ShortNameChecksum(ByteView entry);
// The first cluster that the entry names: its high word (FAT32) and low word.
DWORD EntryFirstCluster(ByteView entry);

// The first short-name entry among directory slots: neither free nor a
// long-name slot. False when an end mark or the slots' end comes first.
bool FirstShortEntry(ByteView slots, ByteView& entry);
// Whether directory slots hold a file's entry, present or deleted, before
// any end mark.
bool HoldsFileEntry(ByteView slots);

// Whether directory slots hold, before any end mark, a short entry (not
// "." or "..") whose last write has a date and time: every FAT writer sets
// them, and the tail of a file or random bytes give them only by chance.
bool HoldsDatedEntry(ByteView slots);

// Whether 32 bytes may be a slot of a directory of this volume, for a walk
// that reads on where no FAT chain leads: a free slot (all zeros), a
// long-name slot, or a short entry of a file or folder, present or deleted,
// whose fields all hold values that a FAT writer puts there. File data
// (text, pictures, zeros after other bytes) fails it.
// bRoot: a root's slot, which may also be the volume label's entry.
bool IsPlausibleDirEntry(ByteView entry, const ClusterLayout& layout, bool bRoot = false);

// The short name as Windows shows it: OEM characters, lower-case flags applied.
CString DisplayShortName(ByteView entry);
// The one name under which an entry is listed and searched for: the long
// name gathered for it (pLongName), or else its shown short name, made safe.
CString FatShownName(ByteView entry, const CString* pLongName);
