// The found-file record of the results: made from an engine record of
// either family, kept in the results, shown as one row of the file list.
#pragma once

#include "CString.h"
#include "TvTypes.h"

struct _FileInfoItem {
    DWORD nParentCluster = 0; // from the unformat sweep
    DWORD nDirCluster = 0;    // from the unformat sweep
    DWORD nFirstCluster = 0;  // 0 for NTFS
    ULONGLONG ullMftNumber = 0;
    ULONGLONG ullParentMftNumber = 0;
    ULONGLONG ullFileSize = 0;
    int nKind = 0;  // 1 directory, 2 file
    int nState = 0; // 1 deleted, 2 present
    DWORD dwAttributes = 0;
    CString strName;
    CString strFileSystem;
    CString strPath;
    CString strDate; // "%d-%02d-%02d %02d:%02d:%02d", year first
    CString strReserved1;
    CString strReserved2;
    // Given by the scan that makes the record, from 1; every copy of the
    // record keeps it (in both trees, in find results, after a sort, placed
    // under several folders): a file's tick is kept by it.
    DWORD nRecordId = 0;
    // Listed present, inside present folders, by the walk of the live tree:
    // its data is where its chain or runs say. Any other record (deleted,
    // inside a deleted folder, found by the unformat sweep) may have lost
    // clusters to another file since.
    bool bLive = false;
    // FAT family: the engine record's own flags (FatRecordFlags), handed
    // back to its copy.
    DWORD dwRecordFlags = 0;
};
