// POSIX side of the device layer: a drive letter stands for an image file
// that the driver or a test names; output paths use "\" or "/".
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "OemCodePage.h"
#include "SectorRead.h"
#include "TvDevice.h"

namespace {

struct CPosixFile {
    int fd;
    uint32_t dwDeviceSector; // what the stand-in device takes a read in
    uint32_t dwSector;       // what reads align to
};

struct CDriveImage {
    std::string strPath;
    uint32_t dwSectorSize;
};

std::atomic<uint64_t> s_ullImageReads{0};

std::map<char, CDriveImage>& DriveImages()
{
    static std::map<char, CDriveImage> s_map;
    return s_map;
}

char UpperDrive(WCHAR ch)
{
    if (ch >= 'a' && ch <= 'z')
        return char(ch - 'a' + 'A');
    return char(ch);
}

// An output path as the host names it: "\\" separates like "/".
std::string HostPath(const WCHAR* pszPath)
{
    std::string path = CString(pszPath).ToUtf8();
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return path;
}

// A raw device refuses reads that are not whole sectors; the image does
// too, so that the native tests see every read the way a device would.
bool ReadDevice(void* pDevice, uint64_t ullOffset, void* pBuffer, size_t cb)
{
    const CPosixFile& f = *static_cast<CPosixFile*>(pDevice);
    if (ullOffset % f.dwDeviceSector || cb % f.dwDeviceSector)
        return false;
    ++s_ullImageReads;
    char* p = static_cast<char*>(pBuffer);
    while (cb > 0) {
        ssize_t n = pread(f.fd, p, cb, off_t(ullOffset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        cb -= size_t(n);
        ullOffset += uint64_t(n);
    }
    return true;
}

} // namespace

void TvMapDriveImage(char chDrive, const char* pszImagePath, uint32_t dwSectorSize)
{
    DriveImages()[UpperDrive(WCHAR(chDrive))] = CDriveImage{pszImagePath, AlignmentOf(dwSectorSize, 0)};
}

uint64_t TvImageReadCount() { return s_ullImageReads.load(); }

TvHandle TvOpenVolume(const WCHAR* pszDevicePath)
{
    // "\\.\X:" or "\\?\X:": the letter is the fifth character.
    if (!pszDevicePath || CString::Length(pszDevicePath) < 6 || pszDevicePath[5] != ':')
        return nullptr;
    auto it = DriveImages().find(UpperDrive(pszDevicePath[4]));
    if (it == DriveImages().end())
        return nullptr;
    int fd = open(it->second.strPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    uint32_t dwSector = it->second.dwSectorSize;
    return new CPosixFile{fd, dwSector, dwSector};
}

void TvSetSectorSize(TvHandle h, uint32_t dwBytes)
{
    if (h) {
        CPosixFile& f = *static_cast<CPosixFile*>(h);
        f.dwSector = AlignmentOf(f.dwDeviceSector, dwBytes);
    }
}

bool TvReadAt(TvHandle h, uint64_t ullOffset, void* pBuffer, size_t cb)
{
    if (!h)
        return false;
    CPosixFile* pFile = static_cast<CPosixFile*>(h);
    return ReadBySectors(ReadDevice, pFile, pFile->dwSector, ullOffset, pBuffer, cb);
}

void TvCloseHandle(TvHandle h)
{
    if (!h)
        return;
    close(static_cast<CPosixFile*>(h)->fd);
    delete static_cast<CPosixFile*>(h);
}

TvHandle TvCreateNewFile(const WCHAR* pszPath, TvShare)
{
    if (!pszPath)
        return nullptr;
    int fd = open(HostPath(pszPath).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return nullptr;
    return new CPosixFile{fd, DEFAULT_SECTOR_SIZE, DEFAULT_SECTOR_SIZE};
}

bool TvWriteAll(TvHandle h, const void* pBuffer, size_t cb)
{
    if (!h)
        return false;
    int fd = static_cast<CPosixFile*>(h)->fd;
    const char* p = static_cast<const char*>(pBuffer);
    // Zeros become a hole: the bytes read back the same, and a test that
    // copies a file of several GiB from a sparse image stays quick.
    bool bZero = cb > 0;
    for (size_t i = 0; i < cb && bZero; ++i)
        bZero = p[i] == 0;
    if (bZero)
        return lseek(fd, off_t(cb), SEEK_CUR) >= 0;
    while (cb > 0) {
        ssize_t n = write(fd, p, cb);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        cb -= size_t(n);
    }
    return true;
}

bool TvFinishFile(TvHandle h, uint64_t ullSize)
{
    if (!h)
        return false;
    int fd = static_cast<CPosixFile*>(h)->fd;
    return ftruncate(fd, off_t(ullSize)) == 0 && fsync(fd) == 0;
}

bool TvDeleteFile(const WCHAR* pszPath)
{
    return pszPath && unlink(HostPath(pszPath).c_str()) == 0;
}

void TvDebugOutput(const WCHAR* pszText)
{
    // The debugger's stand-in: standard error, only when asked for.
    if (pszText && getenv("TARVIK_DEBUG_OUTPUT"))
        fputs(CString(pszText).ToUtf8().c_str(), stderr);
}

bool TvMapAnonymous(size_t cb, TvMappedView& view)
{
    view = TvMappedView{nullptr, nullptr, 0};
    void* p = mmap(nullptr, cb ? cb : 1, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        return false;
    view = TvMappedView{nullptr, p, cb};
    return true;
}

void TvUnmapAnonymous(TvMappedView& view)
{
    if (view.pView)
        munmap(view.pView, view.cb ? view.cb : 1);
    view = TvMappedView{nullptr, nullptr, 0};
}

CString TvOemToWide(const char* pch, size_t cb)
{
    CString out;
    for (size_t i = 0; i < cb; ++i) {
        unsigned char c = static_cast<unsigned char>(pch[i]);
        out += WCHAR(c < 0x80 ? c : g_awOem437High[c - 0x80]);
    }
    return out;
}

bool TvWideToOem(const WCHAR* psz, char* pOut, size_t cbOut)
{
    if (!psz || !pOut || cbOut == 0)
        return false;
    size_t n = 0;
    for (; psz[n]; ++n) {
        if (n + 1 >= cbOut) {
            pOut[n] = 0;
            return false;
        }
        uint16_t w = uint16_t(psz[n]);
        char c = '?';
        if (w < 0x80) {
            c = char(w);
        } else {
            for (int k = 0; k < 128; ++k)
                if (g_awOem437High[k] == w) {
                    c = char(0x80 + k);
                    break;
                }
        }
        pOut[n] = c;
    }
    pOut[n] = 0;
    return true;
}
