// NTFS volumes: index listing with descent, name search, MFT scan, copies.
#include "FuzzVolume.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p, size_t cb)
{
    if (cb < 512)
        return 0;
    fuzzvol::Scratch().Load(p, cb);
    fuzzvol::RunNtfs();
    return 0;
}
