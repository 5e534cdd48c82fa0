/*
 * Maps a drive's file-system name, compared exactly, to an engine code, and from that code the FAT
 * scan argument and whether an Unformatting Scan runs.
 */
#include "FileSystemNames.h"

int FileSystemCodeOf(const CString& strFileSystem)
{
    if (strFileSystem == W("FAT"))
        return FS_FAT16;
    if (strFileSystem == W("FAT32"))
        return FS_FAT32;
    if (strFileSystem == W("exFAT"))
        return FS_EXFAT;
    if (strFileSystem == W("NTFS"))
        return FS_NTFS;
    return 0;
}

int FatScanArgument(int nCode)
{
    return nCode == FS_FAT16 ? FS_FAT16 : FS_FAT32;
}

bool FormatScanRunsOn(int nCode)
{
    return nCode == FS_FAT16 || nCode == FS_FAT32;
}
