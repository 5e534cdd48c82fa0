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

// What a walk carries from one entry to the next, for the length of one walk.
struct FatWalkState {
    CString strLongName;        // slot characters since the last short entry, reading order
    bool bLongComplete = false; // the last slot seen completes a name (order 0x01 or 0x41)
    bool bChecksumKnown = false;
    bool bChecksumMixed = false; // slots of more than one checksum were gathered
    uint8_t byChecksum = 0;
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
        bChecksumKnown = false;
        bChecksumMixed = false;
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
// Puts the slot's characters in front of the accumulator; true when the slot completes a name.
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

// Whether 32 bytes may be a slot of a directory of this volume, for a walk
// that reads on where no FAT chain leads: a free slot (all zeros), a
// long-name slot, or a short entry of a file or folder, present or deleted,
// whose fields all hold values that a FAT writer puts there. File data
// (text, pictures, zeros after other bytes) fails it.
bool IsPlausibleDirEntry(ByteView entry, const FatGeometry& g);

// The short name as Windows shows it: OEM characters, lower-case flags applied.
CString DisplayShortName(ByteView entry);
// The one name under which an entry is listed and searched for: the long
// name gathered for it (pLongName), or else its shown short name, made safe.
CString FatShownName(ByteView entry, const CString* pLongName);
