#include "CNtfs.h"

#include <cstring>

CNtfs::CNtfs() : hVolume(nullptr), dwMftRecordSize(0), pMftRecord(nullptr)
{
    std::memset(byBootSector, 0, sizeof(byBootSector));
}

CNtfs::~CNtfs()
{
    if (hVolume)
        TvCloseHandle(hVolume);
    delete[] pMftRecord;
}

bool CNtfs::Open(const WCHAR* pszPath) { return OpenVolume(pszPath, byBootSector, hVolume); }

bool CNtfs::LoadMft() { return false; }

bool CNtfs::ScanIndexPath(const CString&, const WCHAR*, FileInfoNtfsCallback, void*) { return false; }

bool CNtfs::FindByFileName(const CString&, const WCHAR*, ULONGLONG, ULONGLONG*, FileInfoNtfsCallback, void*)
{
    return false;
}

bool CNtfs::ScanMft(const CString&, FileInfoNtfsCallback, void*, MftScanProgressCallback) { return false; }

bool CNtfs::RecoverFile(const WCHAR*, ULONGLONG, RecoverProgressCallback, void*) { return false; }
