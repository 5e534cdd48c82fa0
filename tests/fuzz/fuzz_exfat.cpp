// exFAT volumes, read through the FAT road with the exFAT code.
#include "FuzzVolume.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p, size_t cb)
{
    if (cb < 512)
        return 0;
    fuzzvol::Scratch().Load(p, cb);
    fuzzvol::RunFat(FS_EXFAT);
    return 0;
}
