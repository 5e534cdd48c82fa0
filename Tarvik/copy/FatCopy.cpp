#include "FatCopy.h"

bool RecoverFatFile(const FatVolumeRef&, const WCHAR*, DWORD, ULONGLONG, RecoverProgressCallback, void*)
{
    return false;
}
