// The engine's functions as linked into a program that calls the engine
// directly (tvdump, the fuzz targets), in the shape the program binds them
// by name, so that such programs can share the scan's own code.
#pragma once

#include "EngineFunctions.h"

inline EngineFunctions LinkedEngineFunctions()
{
    EngineFunctions fns;
    fns.pfnInitTvEngine = InitTvEngine;
    fns.pfnTvScanFatDisk = TvScanFatDisk;
    fns.pfnTvScanFatFormatDisk = TvScanFatFormatDisk;
    fns.pfnTvScanNtfsDisk = TvScanNtfsDisk;
    fns.pfnTvFatDirectory = TvFatDirectory;
    fns.pfnTvSearchCluster = TvSearchCluster;
    fns.pfnTvNtfsRecoverData = TvNtfsRecoverData;
    fns.pfnTvFatRecoverData = TvFatRecoverData;
    fns.pfnTvScanNtfsEx = TvScanNtfsEx;
    fns.pfnTvFindMftnumByFileName = TvFindMftnumByFileName;
    fns.pfnTvInitFatEx = TvInitFatEx;
    fns.pfnTvScanFatFormatDiskEx = TvScanFatFormatDiskEx;
    fns.pfnTvFatRecoverDataEx = TvFatRecoverDataEx;
    fns.pfnTvNtfsRecoverDataEx = TvNtfsRecoverDataEx;
    fns.pfnTvSearchClusterEx = TvSearchClusterEx;
    fns.pfnTvVolumeReadFailed = TvVolumeReadFailed;
    return fns;
}
