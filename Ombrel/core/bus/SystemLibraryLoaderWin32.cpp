// The system's library loader on Windows.
#include "LibraryBinding.h"

namespace {

// LoadLibraryW's module handle is carried as void*, so the loader table needs no Windows types.
void* Win32Load(const WCHAR* pszPath) { return LoadLibraryW(pszPath); }
void* Win32FindFunction(void* hLibrary, const char* pszName)
{
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(hLibrary), pszName));
}
void Win32Free(void* hLibrary) { FreeLibrary(static_cast<HMODULE>(hLibrary)); }

} // namespace

// Built once on the first call, so every caller shares one table.
const LibraryLoader& SystemLibraryLoader()
{
    static const LibraryLoader s_loader = {Win32Load, Win32FindFunction, Win32Free};
    return s_loader;
}
