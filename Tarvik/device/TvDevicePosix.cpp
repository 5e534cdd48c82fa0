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

#include "DeviceFile.h"
#include "OemCodePage.h"
#include "SectorRead.h"
#include "TvDevice.h"

namespace {

struct CPosixFile : CDeviceFile {
    CPosixFile(int fdOpen, uint32_t dwSectorSize) : CDeviceFile(dwSectorSize), fd(fdOpen) {}
    int fd;
};

TvHandle NewFile(int fd, uint32_t dwSector) { return static_cast<CDeviceFile*>(new CPosixFile(fd, dwSector)); }

CPosixFile& FileOf(TvHandle h) { return *static_cast<CPosixFile*>(DeviceFileOf(h)); }

// Moves all of cb bytes through fnPart, which makes one pread or write of
// what is left after the bytes done; a call that a signal cut short is made
// again. False when a call fails or moves nothing.
template <typename PartFn>
bool TransferAll(size_t cb, PartFn fnPart)
{
    size_t cbDone = 0;
    while (cbDone < cb) {
        ssize_t n = fnPart(cbDone);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        cbDone += size_t(n);
    }
    return true;
}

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

} // namespace

// A raw device refuses reads that are not whole sectors; the image does
// too, so that the native tests see every read the way a device would.
bool ReadDeviceSectors(void* pDevice, uint64_t ullOffset, void* pBuffer, size_t cb)
{
    const CPosixFile& f = FileOf(pDevice);
    if (ullOffset % f.dwDeviceSector || cb % f.dwDeviceSector)
        return false;
    ++s_ullImageReads;
    char* p = static_cast<char*>(pBuffer);
    return TransferAll(cb, [&](size_t cbDone) {
        return pread(f.fd, p + cbDone, cb - cbDone, off_t(ullOffset + cbDone));
    });
}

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
    return NewFile(fd, it->second.dwSectorSize);
}

void TvCloseHandle(TvHandle h)
{
    if (!h)
        return;
    close(FileOf(h).fd);
    delete &FileOf(h);
}

TvHandle TvCreateNewFile(const WCHAR* pszPath, TvShare)
{
    if (!pszPath)
        return nullptr;
    int fd = open(HostPath(pszPath).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return nullptr;
    return NewFile(fd, DEFAULT_SECTOR_SIZE);
}

bool TvWriteAll(TvHandle h, const void* pBuffer, size_t cb)
{
    if (!h)
        return false;
    int fd = FileOf(h).fd;
    const char* p = static_cast<const char*>(pBuffer);
    // Zeros become a hole: the bytes read back the same, and a test that
    // copies a file of several GiB from a sparse image stays quick.
    bool bZero = cb > 0;
    for (size_t i = 0; i < cb && bZero; ++i)
        bZero = p[i] == 0;
    if (bZero)
        return lseek(fd, off_t(cb), SEEK_CUR) >= 0;
    return TransferAll(cb, [&](size_t cbDone) { return write(fd, p + cbDone, cb - cbDone); });
}

bool TvFinishFile(TvHandle h, uint64_t ullSize)
{
    if (!h)
        return false;
    int fd = FileOf(h).fd;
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

CString TvLowerCase(const CString& str)
{
    CString out;
    for (int i = 0; i < str.GetLength(); ++i)
        out += WCHAR(Oem437Lower(uint16_t(str[i])));
    return out;
}
