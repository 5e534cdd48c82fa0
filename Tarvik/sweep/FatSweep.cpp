#include "FatSweep.h"

bool ScanFormatted(const FatVolumeRef&, ULONGLONG, FileInfoFatCallback, void*) { return false; }
