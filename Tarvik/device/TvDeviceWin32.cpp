// Win32 side of the device layer.
#include "TvDevice.h"

#include <winioctl.h>

#include <new>
#include <vector>

#include "DeviceFile.h"
#include "SectorRead.h"

namespace {

// An open volume or output file.
struct CWinFile : CDeviceFile {
    // From here the object owns the system handle: TvCloseHandle closes it and then deletes the
    // object.
    CWinFile(HANDLE hOpen, uint32_t dwSectorSize) : CDeviceFile(dwSectorSize), h(hOpen) {}
    HANDLE h;
};

// Every TvHandle from this side is made by Wrap, so the cast from the CDeviceFile base back to
// CWinFile holds.
CWinFile& FileOf(TvHandle h) { return *static_cast<CWinFile*>(DeviceFileOf(h)); }
HANDLE ToHandle(TvHandle h) { return FileOf(h).h; }

TvHandle Wrap(HANDLE h, uint32_t dwSector)
{
    // An invalid handle becomes a null TvHandle. When the wrapper cannot be allocated, the system
    // handle is closed, so the caller only has to check for null.
    if (h == INVALID_HANDLE_VALUE)
        return nullptr;
    CWinFile* p = new (std::nothrow) CWinFile(h, dwSector);
    if (!p) {
        CloseHandle(h);
        return nullptr;
    }
    return static_cast<CDeviceFile*>(p);
}

// The device's own sector size; 512 when it reports no geometry (an image
// file under Wine, for one).
uint32_t DeviceSectorSize(HANDLE h)
{
    DISK_GEOMETRY geometry = {};
    DWORD cbReturned = 0;
    // The default size is used when the control call fails or returns less than a whole
    // DISK_GEOMETRY.
    if (!DeviceIoControl(h, IOCTL_DISK_GET_DRIVE_GEOMETRY, nullptr, 0, &geometry, sizeof(geometry), &cbReturned,
                         nullptr) ||
        cbReturned < sizeof(geometry))
        return DEFAULT_SECTOR_SIZE;
    // Passing 0 for the volume's side leaves only the reported size to weigh; a size that is no
    // power of two from 512 to 4096 counts for nothing.
    return AlignmentOf(geometry.BytesPerSector, 0);
}

} // namespace

bool ReadDeviceSectors(void* pDevice, uint64_t ullOffset, void* pBuffer, size_t cb)
{
    OVERLAPPED ov = {};
    // The offset is split into the two 32-bit halves of OVERLAPPED; 0x100000200 gives Offset 0x200
    // and OffsetHigh 1. The handle is not opened for overlapped I/O, so the read is positioned and
    // synchronous.
    ov.Offset = DWORD(ullOffset & 0xFFFFFFFFu);
    ov.OffsetHigh = DWORD(ullOffset >> 32);
    DWORD cbRead = 0;
    if (!ReadFile(ToHandle(pDevice), pBuffer, DWORD(cb), &cbRead, &ov))
        return false;
    // A read that returns fewer bytes than asked, as at the end of the device, is a failure.
    return cbRead == cb;
}

TvHandle TvOpenVolume(const WCHAR* pszDevicePath)
{
    // The share mode lets other openers keep reading and writing the volume meanwhile.
    HANDLE h = CreateFileW(pszDevicePath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return nullptr;
    // The device's sector is read before the handle is wrapped; TvSetSectorSize may raise the
    // alignment later from the boot sector.
    return Wrap(h, DeviceSectorSize(h));
}

void TvCloseHandle(TvHandle h)
{
    if (h) {
        CloseHandle(ToHandle(h));
        delete &FileOf(h);
    }
}

TvHandle TvCreateNewFile(const WCHAR* pszPath, TvShare eShare)
{
    if (!pszPath)
        return nullptr;
    // TV_SHARE_NONE maps to share mode 0. CREATE_NEW fails when the file already exists, and Wrap
    // then returns null.
    DWORD dwShare = eShare == TV_SHARE_READ_WRITE ? FILE_SHARE_READ | FILE_SHARE_WRITE : 0;
    HANDLE h = CreateFileW(pszPath, GENERIC_WRITE, dwShare, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    return Wrap(h, DEFAULT_SECTOR_SIZE);
}

bool TvWriteAll(TvHandle h, const void* pBuffer, size_t cb)
{
    if (!h)
        return false;
    const char* p = static_cast<const char*>(pBuffer);
    while (cb > 0) {
        // WriteFile takes a DWORD count, so the buffer goes out in pieces of at most 1 GiB: 2.5
        // GiB is written as 1, 1 and 0.5 GiB. A short piece returns false with the earlier pieces
        // already written.
        DWORD cbPart = DWORD(cb > 0x40000000u ? 0x40000000u : cb);
        DWORD cbWritten = 0;
        if (!WriteFile(ToHandle(h), p, cbPart, &cbWritten, nullptr) || cbWritten != cbPart)
            return false;
        p += cbPart;
        cb -= cbPart;
    }
    return true;
}

bool TvFinishFile(TvHandle h, uint64_t ullSize)
{
    if (!h)
        return false;
    LARGE_INTEGER li;
    li.QuadPart = LONGLONG(ullSize);
    // Putting the pointer at ullSize and setting the end there both cuts and extends the file. The
    // flush runs only when both steps succeed.
    return SetFilePointerEx(ToHandle(h), li, nullptr, FILE_BEGIN) && SetEndOfFile(ToHandle(h)) &&
           FlushFileBuffers(ToHandle(h));
}

bool TvDeleteFile(const WCHAR* pszPath)
{
    return pszPath && DeleteFileW(pszPath);
}

void TvDebugOutput(const WCHAR* pszText)
{
    if (pszText)
        OutputDebugStringW(pszText);
}

bool TvMapAnonymous(size_t cb, TvMappedView& view)
{
    view = TvMappedView{nullptr, nullptr, 0};
    // A request of zero bytes maps one byte, since a paging-file mapping of size 0 is refused;
    // view.cb still records 0.
    uint64_t ullSize = cb ? cb : 1;
    HANDLE hMapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, DWORD(ullSize >> 32),
                                         DWORD(ullSize & 0xFFFFFFFFu), nullptr);
    if (!hMapping)
        return false;
    void* p = MapViewOfFile(hMapping, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, size_t(ullSize));
    // A failed view closes the mapping, so a false return leaves nothing open and the view empty.
    if (!p) {
        CloseHandle(hMapping);
        return false;
    }
    view = TvMappedView{hMapping, p, cb};
    return true;
}

void TvUnmapAnonymous(TvMappedView& view)
{
    if (view.pView)
        UnmapViewOfFile(view.pView);
    if (view.hMapping)
        CloseHandle(static_cast<HANDLE>(view.hMapping));
    view = TvMappedView{nullptr, nullptr, 0};
}

CString TvOemToWide(const char* pch, size_t cb)
{
    if (!pch || cb == 0)
        return CString();
    std::vector<WCHAR> buf(cb + 1);
    // The conversion gives at most one wide character per byte, so cb characters of room suffice;
    // n is 0 when it fails.
    int n = MultiByteToWideChar(CP_OEMCP, 0, pch, int(cb), buf.data(), int(cb));
    return n > 0 ? CString(buf.data(), n) : CString();
}

CString TvLowerCase(const CString& str)
{
    int n = str.GetLength();
    if (n == 0)
        return str;
    // The invariant locale: a name shows the same on every user's system.
    std::vector<WCHAR> buf(n);
    // Any count other than n returns the input unchanged.
    int nGot = LCMapStringW(LOCALE_INVARIANT, LCMAP_LOWERCASE, str.GetString(), n, buf.data(), n);
    return nGot == n ? CString(buf.data(), n) : str;
}
