// Shared by the whole-volume fuzz targets: the input becomes the image
// behind drive letter F:, and the engine is driven the way the program's
// scan and recovery workers drive it, through the program's own descent.
#pragma once

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FileSystemCodes.h"
#include "LinkedEngine.h"
#include "ScanDescent.h"
#include "TarvikApi.h"
#include "device/TvDevice.h"

namespace fuzzvol {

const size_t MAX_COPIES = 4;
const ULONGLONG SWEEP_BYTES = 256 * 1024;

struct CFound {
    bool bNtfs;
    DWORD dwCluster;
    ULONGLONG ullMft;
    ULONGLONG ullSize;
    DWORD dwFlags; // FAT family: the record's own, with FAT_COPY_LIVE for a live one
    bool bLive;    // NTFS: listed present in present folders
};

struct CContext {
    EngineFunctions fns = LinkedEngineFunctions();
    CScanDescent descent;
    std::vector<CFound> vecFiles;
    size_t nMaxFiles = MAX_COPIES;
    bool bDescend = true;
};

inline DWORD OnFat(_FileInfoFat info, void* pCtx)
{
    CContext& ctx = *static_cast<CContext*>(pCtx);
    if (info.dwKind != FILE_KIND_DIRECTORY) {
        if (ctx.vecFiles.size() < ctx.nMaxFiles)
            ctx.vecFiles.push_back({false, info.dwFirstCluster, 0, info.ullSize,
                                    info.dwReserved | (ctx.descent.IsLive(info.dwState) ? FAT_COPY_LIVE : 0), false});
    } else if (ctx.bDescend) {
        ctx.descent.DescendFat(ctx.fns, info, OnFat, pCtx);
    }
    return 1;
}

inline DWORD OnNtfs(_FileInfoNtfs info, void* pCtx)
{
    CContext& ctx = *static_cast<CContext*>(pCtx);
    if (info.dwKind != FILE_KIND_DIRECTORY) {
        if (ctx.vecFiles.size() < MAX_COPIES)
            ctx.vecFiles.push_back({true, 0, info.ullMftNumber, info.ullSize, 0, ctx.descent.IsLive(info.dwState)});
    } else if (ctx.bDescend) {
        ctx.descent.DescendNtfs(ctx.fns, info, OnNtfs, pCtx);
    }
    return 1;
}

inline DWORD OnProgress(ULONGLONG, void*) { return 1; }

// The image file (a memfd) and the scratch folder for copies, made once.
struct CScratch {
    int fd = -1;
    std::string strDir;
    CScratch()
    {
        fd = memfd_create("fuzz-volume", 0);
        if (fd < 0)
            abort();
        std::string strImage = "/proc/self/fd/" + std::to_string(fd);
        TvMapDriveImage('F', strImage.c_str());
        // In memory: every copy ends with a flush to the disk.
        char szDir[] = "/dev/shm/tvfuzz-XXXXXX";
        if (!mkdtemp(szDir))
            abort();
        strDir = szDir;
    }
    ~CScratch() { rmdir(strDir.c_str()); }
    void Load(const uint8_t* p, size_t cb)
    {
        if (ftruncate(fd, 0) != 0 || ftruncate(fd, off_t(cb)) != 0)
            abort();
        for (size_t done = 0; done < cb;) {
            ssize_t n = pwrite(fd, p + done, cb - done, off_t(done));
            if (n <= 0)
                abort();
            done += size_t(n);
        }
    }
    std::string OutPath(size_t i) const { return strDir + "/out" + std::to_string(i); }
};

inline CScratch& Scratch()
{
    static CScratch s;
    return s;
}

// FAT family: each file as its record says, live or not; with bBothChainFlags
// (exFAT) once more with the other NoFatChain, so that each file listed
// reaches both plans of its copy.
inline void Copy(const CContext& ctx, bool bBothChainFlags = false)
{
    CScratch& s = Scratch();
    for (size_t i = 0; i < ctx.vecFiles.size(); ++i) {
        const CFound& f = ctx.vecFiles[i];
        std::string strOut = s.OutPath(i);
        unlink(strOut.c_str());
        CString strPath = CString::FromUtf8(strOut.c_str());
        if (f.bNtfs) {
            // As the program copies them: the MFT scan's records are judged
            // by what other files claim of their clusters.
            TvNtfsRecoverDataEx(strPath, f.ullMft, f.bLive, OnProgress, nullptr, nullptr);
        } else {
            TvFatRecoverDataEx(strPath, f.dwCluster, f.ullSize, f.dwFlags, OnProgress, nullptr, nullptr);
            if (bBothChainFlags) {
                unlink(strOut.c_str());
                TvFatRecoverDataEx(strPath, f.dwCluster, f.ullSize, f.dwFlags ^ FAT_RECORD_NO_FAT_CHAIN, OnProgress,
                                   nullptr, nullptr);
            }
        }
        unlink(strOut.c_str());
    }
}

// The FAT road: the code the program would pass, then listing, a name search,
// a few copies, the sweep over the first bytes and copies of what it found
// (by the layout before a format, where it worked one out).
inline void RunFat(int nCode)
{
    if (!InitTvEngine(nCode, W("F:")))
        return;
    CContext ctx;
    // exFAT lists its root only; the deleted files of its seeds lie past the
    // first few.
    if (nCode == FS_EXFAT)
        ctx.nMaxFiles = 2 * MAX_COPIES;
    TvScanFatDisk(OnFat, &ctx, nCode == FS_FAT16 ? FS_FAT16 : FS_FAT32, W("F:"));
    DWORD dwFound = 0;
    TvSearchCluster(CString(W("F:")), W("HELLO.TXT"), 0, &dwFound, nullptr, nullptr);
    if (dwFound)
        TvFatDirectory(dwFound);
    Copy(ctx, nCode == FS_EXFAT);
    if (nCode != FS_EXFAT) {
        CContext sweep;
        sweep.bDescend = false;
        // The sweep's records are not live.
        sweep.descent.LeaveLiveTree();
        TvScanFatFormatDisk(SWEEP_BYTES, OnFat, &sweep);
        Copy(sweep);
    }
}

inline void RunNtfs()
{
    if (!InitTvEngine(FS_NTFS, W("F:")))
        return;
    CContext ctx;
    TvScanNtfsEx(W("F:"), OnNtfs, &ctx);
    ULONGLONG ullFound = 0;
    TvFindMftnumByFileName(CString(W("F:")), W("small.txt"), 5, &ullFound, nullptr, nullptr);
    CContext deleted;
    deleted.bDescend = false;
    deleted.descent.LeaveLiveTree();
    TvScanNtfsDisk(OnNtfs, &deleted, W("F:"), nullptr);
    for (const CFound& f : deleted.vecFiles)
        if (ctx.vecFiles.size() < MAX_COPIES * 2)
            ctx.vecFiles.push_back(f);
    Copy(ctx);
}

} // namespace fuzzvol
