// The engine library's functions as bound by name. An empty entry means the
// function is not available: callers make no call through it.
#pragma once

#include "TarvikApi.h"

struct EngineFunctions {
    PFN_InitTvEngine pfnInitTvEngine = nullptr;
    PFN_TvScanFatDisk pfnTvScanFatDisk = nullptr;
    PFN_TvScanFatFormatDisk pfnTvScanFatFormatDisk = nullptr;
    PFN_TvScanNtfsDisk pfnTvScanNtfsDisk = nullptr;
    PFN_TvFatDirectory pfnTvFatDirectory = nullptr;
    PFN_TvSearchCluster pfnTvSearchCluster = nullptr;
    PFN_TvNtfsRecoverData pfnTvNtfsRecoverData = nullptr;
    PFN_TvFatRecoverData pfnTvFatRecoverData = nullptr;
    PFN_TvScanNtfsEx pfnTvScanNtfsEx = nullptr;
    PFN_TvFindMftnumByFileName pfnTvFindMftnumByFileName = nullptr;
    PFN_TvInitFatEx pfnTvInitFatEx = nullptr;
    // Optional: the sweep that its caller can end early; an engine without
    // it sweeps through TvScanFatFormatDisk, to the volume's end.
    PFN_TvScanFatFormatDiskEx pfnTvScanFatFormatDiskEx = nullptr;
    // Optional: the copies told whether a record is live, which refuse the
    // data that another file holds now; an engine without them copies
    // through the two above.
    PFN_TvFatRecoverDataEx pfnTvFatRecoverDataEx = nullptr;
    PFN_TvNtfsRecoverDataEx pfnTvNtfsRecoverDataEx = nullptr;
    // Optional: the folder listing told the record's state, which lists
    // nothing below a deleted folder whose first cluster is in use now; an
    // engine without it lists through TvSearchCluster.
    PFN_TvSearchClusterEx pfnTvSearchClusterEx = nullptr;
    // Optional: whether a read of the scanned volume failed; an engine
    // without it never says a scan fell short.
    PFN_TvVolumeReadFailed pfnTvVolumeReadFailed = nullptr;
};
