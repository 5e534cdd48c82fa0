// The entry records that the engine hands to its callers by value, and the
// shapes of the engine's callbacks.
#pragma once

#include "CString.h"
#include "FileSystemCodes.h"
#include "TvTypes.h"

#pragma pack(push, 1)

// One FAT16, FAT32 or exFAT directory entry.
struct _FileInfoFat {
    DWORD dwParentCluster; // unformat sweep: first cluster named by ".." of the swept directory
    DWORD dwDirCluster;    // unformat sweep: the swept directory's own first cluster
    DWORD dwFirstCluster;
    DWORD dwState; // FILE_STATE_*
    DWORD dwKind;  // FILE_KIND_*
    DWORD dwAttributes;
    DWORD dwReserved; // FAT_RECORD_* flags: what a copy of the record must know
    ULONGLONG ullSize;
    BYTE bySecond;
    BYTE byMinute;
    BYTE byHour;
    BYTE byDay;
    BYTE byMonth;
    WORD wYear;
    CString strPath;
};

// One NTFS directory-index entry or MFT record not in use.
struct _FileInfoNtfs {
    ULONGLONG ullMftNumber;
    ULONGLONG ullParentMftNumber;
    DWORD dwState;
    DWORD dwKind;
    DWORD dwAttributes;
    DWORD dwReserved;
    ULONGLONG ullSize;
    FILETIME ftTime;
    CString strPath;
};

#pragma pack(pop)

static_assert(offsetof(_FileInfoFat, dwFirstCluster) == 8, "_FileInfoFat layout");
static_assert(offsetof(_FileInfoFat, ullSize) == 28, "_FileInfoFat layout");
static_assert(offsetof(_FileInfoFat, bySecond) == 36, "_FileInfoFat layout");
static_assert(offsetof(_FileInfoFat, wYear) == 41, "_FileInfoFat layout");
static_assert(offsetof(_FileInfoFat, strPath) == 43, "_FileInfoFat layout");
static_assert(sizeof(_FileInfoFat) == 43 + sizeof(void*), "_FileInfoFat layout");
static_assert(offsetof(_FileInfoNtfs, dwState) == 16, "_FileInfoNtfs layout");
static_assert(offsetof(_FileInfoNtfs, ullSize) == 32, "_FileInfoNtfs layout");
static_assert(offsetof(_FileInfoNtfs, ftTime) == 40, "_FileInfoNtfs layout");
static_assert(offsetof(_FileInfoNtfs, strPath) == 48, "_FileInfoNtfs layout");
static_assert(sizeof(_FileInfoNtfs) == 48 + sizeof(void*), "_FileInfoNtfs layout");

extern "C" {
typedef DWORD (*FileInfoFatCallback)(_FileInfoFat info, void* pCtx);
typedef DWORD (*FileInfoNtfsCallback)(_FileInfoNtfs info, void* pCtx);
// Called during the MFT scan at every 15000th record of a run and before
// each read of records, with the records the scan reads in all the runs of
// $MFT and those left from the record at hand; an answer of 0 ends the scan
// there.
typedef DWORD (*MftScanProgressCallback)(void* pCtx, ULONGLONG ullRecords, ULONGLONG ullRecordsLeft);
// Called during the unformat sweep before each read of the volume, with the
// bytes to sweep and those left from the read's position; an answer of 0
// ends the sweep there.
typedef DWORD (*SweepProgressCallback)(void* pCtx, ULONGLONG ullBytes, ULONGLONG ullBytesLeft);
// Called after each chunk of a recovery copy; an answer of 0 stops the copy
// before its next chunk, and its output file is removed.
typedef DWORD (*RecoverProgressCallback)(ULONGLONG ullBytesLeft, void* pCtx);
}

// What the engine notes in a FAT-family record's dwReserved, for its copy.
// The copy is given them back (TvFatRecoverDataEx).
enum FatRecordFlags : DWORD {
    // exFAT: the file's clusters are contiguous from its first one and its
    // FAT entries mean nothing (the stream extension's NoFatChain).
    FAT_RECORD_NO_FAT_CHAIN = 0x1,
    // Unformat sweep: the record's clusters are numbered by the layout the
    // volume had before its last format, not by the current one.
    FAT_RECORD_OLD_LAYOUT = 0x2,
    // Unformat sweep: an entry of the volume's root as it was before its
    // last format (its further clusters too, where the old root was a
    // FAT32 one).
    FAT_RECORD_OLD_ROOT = 0x4,
};
// A copy flag beside the record's own: the record is live (TarvikApi.h).
const DWORD FAT_COPY_LIVE = 0x80000000;

// Why a recovery copy gave no file, where the engine can tell.
enum RecoverFailure : DWORD {
    RECOVER_FAILURE_UNKNOWN = 0,
    // Another file holds clusters of its data now: nothing was written.
    RECOVER_FAILURE_OVERWRITTEN = 1,
    // The scanned volume could not be read (the drive was removed, say).
    RECOVER_FAILURE_READ = 2,
    // The output file could not be made or written (the target is full, say).
    RECOVER_FAILURE_WRITE = 3,
    // NTFS: the record is in use, and a present file is not copied.
    RECOVER_FAILURE_PRESENT = 4,
    // Found by the unformat sweep, whose folders agreed on no single layout
    // of the volume before its format: where its data lay is not known.
    RECOVER_FAILURE_LAYOUT_UNKNOWN = 5,
    // NTFS: its record on the volume is torn (its update-sequence words do
    // not match), so where its data lies cannot be trusted.
    RECOVER_FAILURE_DAMAGED = 6,
    // NTFS: its data is compressed, or encrypted, which the copy cannot undo.
    RECOVER_FAILURE_COMPRESSED = 7,
    RECOVER_FAILURE_ENCRYPTED = 8,
    // FAT family: its data would run over a folder or the start of another
    // file that the scans found, so one of the two was written over the
    // other, and which cannot be told: nothing was written.
    RECOVER_FAILURE_RUNS_OVER_FOUND = 9,
};
// The highest reason a copy gives: a larger value is none it knows.
const DWORD RECOVER_FAILURE_LAST = RECOVER_FAILURE_RUNS_OVER_FOUND;
