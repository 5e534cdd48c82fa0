// The unformat sweep: reads the volume from its start and reports the
// entries of directory clusters that the tree no longer reaches.
#pragma once

#include "../fat/FatVolume.h"

bool ScanFormatted(const FatVolumeRef& v, ULONGLONG ullBytes, FileInfoFatCallback pfn, void* pCtx);
