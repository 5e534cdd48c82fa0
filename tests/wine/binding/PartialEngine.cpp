// A library that exports some of the engine's functions and no
// GetKestrinComponentPtr: what the binding does with an incomplete library.
#define PARTIAL_EXPORT extern "C" __declspec(dllexport)

PARTIAL_EXPORT int InitTvEngine() { return 0; }
PARTIAL_EXPORT int TvScanFatDisk() { return 0; }
PARTIAL_EXPORT int TvScanNtfsDisk() { return 0; }
PARTIAL_EXPORT int TvFatDirectory() { return 0; }
PARTIAL_EXPORT int TvSearchCluster() { return 0; }
PARTIAL_EXPORT int TvNtfsRecoverData() { return 0; }
PARTIAL_EXPORT int TvFatRecoverData() { return 0; }
PARTIAL_EXPORT int TvScanNtfsEx() { return 0; }
PARTIAL_EXPORT int TvFindMftnumByFileName() { return 0; }
