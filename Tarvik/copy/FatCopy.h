// Copying one FAT16 or FAT32 file's data into an output file.
#pragma once

#include "../fat/FatVolume.h"

bool RecoverFatFile(const FatVolumeRef& v, const WCHAR* pszOutPath, DWORD dwFirstCluster, ULONGLONG ullSize,
                    RecoverProgressCallback pfn, void* pCtx);
