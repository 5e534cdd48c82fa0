// Binding of the two libraries from the program folder: the drive-information
// library joins the bus, the engine's functions are fetched by name. Neither
// library is ever unloaded once bound.
#pragma once

#include "CLeader.h"
#include "EngineFunctions.h"
#include "TvTypes.h"

// How libraries are loaded: the system's loader by default, a fake in tests.
struct LibraryLoader {
    void* (*pfnLoad)(const WCHAR* pszPath);
    void* (*pfnFindFunction)(void* hLibrary, const char* pszName);
    void (*pfnFree)(void* hLibrary);
};

// Win32's LoadLibraryW, GetProcAddress and FreeLibrary; natively loads nothing.
const LibraryLoader& SystemLibraryLoader();

// "X:\..." or "\\server\...": the only paths a library is loaded from, so
// that an unknown program folder never sends the loader searching.
bool IsFullLibraryPath(const WCHAR* pszPath);

// 1 when the library's GetKestrinComponentPtr reported success; a library
// without it is freed again.
int LoadComponentLibrary(CLeader* pLeader, const WCHAR* pszPath,
                         const LibraryLoader& loader = SystemLibraryLoader());

// Fetches the engine's functions from the library at pszPath into engine;
// missing ones stay empty. 1 when all but the two sweeps (TvScanFatFormatDisk
// and TvScanFatFormatDiskEx) were found.
int BindEngineLibrary(EngineFunctions& engine, const WCHAR* pszPath,
                      const LibraryLoader& loader = SystemLibraryLoader());
bool EngineBindingComplete(const EngineFunctions& engine);

// The program folder's "\Pelnor.dll" and "\Tarvik.dll".
int LoadDriveInfoLibrary(CLeader* pLeader);
int LoadEngineLibrary(CLeader* pLeader);
