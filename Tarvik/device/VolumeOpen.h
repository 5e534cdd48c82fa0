// Opening a volume by drive path: the one body that the FAT16, FAT32 and
// NTFS objects share.
#pragma once

#include "CString.h"
#include "DeviceHandle.h"

const size_t BOOT_SECTOR_SIZE = 512;

// Opens "\\.\" + the first two characters of pszPath, reads its first 512
// bytes into pbyBootSector (zeros where nothing was read) and keeps the
// handle in hVolume, closing the one held before. A failed open keeps none.
bool OpenVolume(const WCHAR* pszPath, BYTE* pbyBootSector, CDeviceHandle& hVolume);

// "\\.\X:" for a path that begins with "X:".
CString DevicePathOf(const WCHAR* pszPath);
