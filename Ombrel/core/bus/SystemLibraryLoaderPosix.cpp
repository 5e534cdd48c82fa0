// The program's libraries are Windows libraries: natively nothing loads.
#include "LibraryBinding.h"

namespace {

void* NoLoad(const WCHAR*) { return nullptr; }
void* NoFunction(void*, const char*) { return nullptr; }
void NoFree(void*) {}

} // namespace

const LibraryLoader& SystemLibraryLoader()
{
    static const LibraryLoader s_loader = {NoLoad, NoFunction, NoFree};
    return s_loader;
}
