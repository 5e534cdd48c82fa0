// One exFAT directory entry set (a file entry, its stream extension and its
// name entries) decoded into the record the engine reports.
#pragma once

#include <cstdint>

#include "CString.h"
#include "FileInfo.h"
#include "../util/ByteView.h"

const size_t EXFAT_ENTRY_SIZE = 32;
// A directory holds at most 256 MiB of entries; a longer chain is damaged.
const uint64_t EXFAT_MAX_DIRECTORY_BYTES = 256ull << 20;
const int EXFAT_NAME_CHARS_PER_ENTRY = 15;
const int EXFAT_MAX_NAME = 255;

enum : uint8_t {
    EXFAT_TYPE_FILE = 0x85,
    EXFAT_TYPE_FILE_DELETED = 0x05,
    EXFAT_TYPE_STREAM = 0xC0,
    EXFAT_TYPE_STREAM_DELETED = 0x40,
    EXFAT_TYPE_NAME = 0xC1,
    EXFAT_TYPE_NAME_DELETED = 0x41,
};

// GeneralSecondaryFlags of a stream extension: the file's clusters are
// contiguous from its first one, and their FAT entries mean nothing.
const uint8_t EXFAT_STREAM_NO_FAT_CHAIN = 0x02;

enum {
    ENTRY_SET_NO_STREAM = -2,
    ENTRY_SET_OTHER = 0,
    ENTRY_SET_FOUND = 1,
};

inline bool IsExFatFileEntry(uint8_t byType) { return byType == EXFAT_TYPE_FILE || byType == EXFAT_TYPE_FILE_DELETED; }

// The name of a set: the name entries' characters up to each one's first
// NUL, cut to NameLength.
CString ExFatSetName(ByteView set);
// The name as a listing shows it and a search finds it: ExFatSetName made
// safe (SafeName.h).
CString ExFatShownName(ByteView set);

// Fills a record from a set (file entry first; the view holds as many of
// its secondary entries as could be read), the stream extension's NoFatChain
// in its dwReserved. False without a stream extension.
bool DecodeEntrySet(ByteView set, const CString& strDirPath, _FileInfoFat& info);

// Searches and reports one set: 1 when its shown name equals pszName (A to Z
// folded) and *pdwFound takes its first cluster, 0 otherwise, -2 when the
// entry after the file entry is no stream extension. The callback, when
// given, receives the record; pdwPair, when given, its first two words.
int ParseEntrySet(ByteView set, const CString& strDirPath, DWORD* pdwFound, const WCHAR* pszName,
                  const DWORD* pdwPair, FileInfoFatCallback pfn, void* pCtx);
