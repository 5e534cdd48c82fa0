#include "CExFat.h"

#include <cstring>

CExFat::CExFat() : hVolume(nullptr), dwBytesPerSector(0), dwSectorsPerCluster(0)
{
    std::memset(byBootSector, 0, sizeof(byBootSector));
}

CExFat::~CExFat()
{
    if (hVolume)
        TvCloseHandle(hVolume);
}

bool CExFat::OpenExFatVolume(const WCHAR*) { return false; }

bool CExFat::ScanPath(const CString&, FileInfoFatCallback, void*) { return false; }

bool CExFat::SearchCluster(const CString&, const WCHAR*, DWORD, DWORD*, FileInfoFatCallback, void*) { return false; }

bool CExFat::RecoverFile(const WCHAR*, DWORD, ULONGLONG, RecoverProgressCallback, void*) { return false; }
