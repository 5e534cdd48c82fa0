/*
 * Supplies the loader that the library-binding functions use by default. On Windows these are the
 * system's load, lookup and free calls; natively they are functions that find nothing.
 */
#include "LibraryBinding.h"

namespace {

#ifdef _WIN32
void* Win32Load(const WCHAR* pszPath) { return LoadLibraryW(pszPath); }
void* Win32FindFunction(void* hLibrary, const char* pszName)
{
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(hLibrary), pszName));
}
void Win32Free(void* hLibrary) { FreeLibrary(static_cast<HMODULE>(hLibrary)); }
#else
// The program's libraries are Windows libraries; natively nothing loads.
void* NoLoad(const WCHAR*) { return nullptr; }
void* NoFunction(void*, const char*) { return nullptr; }
void NoFree(void*) {}
#endif

} // namespace

const LibraryLoader& SystemLibraryLoader()
{
#ifdef _WIN32
    // A function-local static, built once on the first call, so every caller shares one table.
    static const LibraryLoader s_loader = {Win32Load, Win32FindFunction, Win32Free};
#else
    static const LibraryLoader s_loader = {NoLoad, NoFunction, NoFree};
#endif
    return s_loader;
}
