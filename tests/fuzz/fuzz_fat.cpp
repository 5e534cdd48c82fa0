// FAT12/16/32 volumes: the code follows the boot sector as the program's
// drive list would give it (no 16-bit FAT size: FAT32).
#include "FuzzVolume.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p, size_t cb)
{
    if (cb < 512)
        return 0;
    fuzzvol::Scratch().Load(p, cb);
    bool bFat32 = (p[0x16] | (p[0x17] << 8)) == 0;
    fuzzvol::RunFat(bFat32 ? FS_FAT32 : FS_FAT16);
    return 0;
}
