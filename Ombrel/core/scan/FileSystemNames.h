// The file-system names a drive reports ("FAT", "FAT32", "exFAT", "NTFS",
// compared exactly) and what each means for the engine. Every choice of an
// engine call by a drive's file system starts here: the scan worker, the
// drive page, the recovery and tvdump.
#pragma once

#include "CString.h"
#include "FileSystemCodes.h"

// The code InitTvEngine reads the volume by: FS_FAT16, FS_FAT32, FS_EXFAT
// or FS_NTFS; 0 for any other name, which gets no engine call.
int FileSystemCodeOf(const CString& strFileSystem);

// TvScanFatDisk's file-system argument for a code of the FAT family: 16
// for FAT, else 32 (exFAT too; the code given to InitTvEngine decides how
// the volume is read).
int FatScanArgument(int nCode);

// An Unformatting Scan runs on FAT and FAT32 only.
bool FormatScanRunsOn(int nCode);
