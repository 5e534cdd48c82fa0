// Win32 side of the device layer.
#include <cstring>
#include <vector>

#include "TvDevice.h"

namespace {

const size_t SECTOR_ALIGN = 512;

HANDLE ToHandle(TvHandle h) { return static_cast<HANDLE>(h); }

bool ReadExact(HANDLE h, uint64_t ullOffset, void* pBuffer, DWORD cb)
{
    OVERLAPPED ov = {};
    ov.Offset = DWORD(ullOffset & 0xFFFFFFFFu);
    ov.OffsetHigh = DWORD(ullOffset >> 32);
    DWORD cbRead = 0;
    if (!ReadFile(h, pBuffer, cb, &cbRead, &ov))
        return false;
    return cbRead == cb;
}

} // namespace

TvHandle TvOpenVolume(const WCHAR* pszDevicePath)
{
    HANDLE h = CreateFileW(pszDevicePath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    return h == INVALID_HANDLE_VALUE ? nullptr : h;
}

bool TvReadAt(TvHandle h, uint64_t ullOffset, void* pBuffer, size_t cb)
{
    if (!h || !pBuffer)
        return false;
    char* pOut = static_cast<char*>(pBuffer);
    // Raw volumes take only sector-aligned reads: widen the request to whole
    // sectors and copy out the part asked for.
    bool bAligned = ullOffset % SECTOR_ALIGN == 0 && cb % SECTOR_ALIGN == 0;
    uint64_t ullStart = ullOffset - ullOffset % SECTOR_ALIGN;
    uint64_t ullEnd = ullOffset + cb;
    if (ullEnd % SECTOR_ALIGN)
        ullEnd += SECTOR_ALIGN - ullEnd % SECTOR_ALIGN;
    const uint64_t CHUNK = 16u << 20;
    std::vector<char> bounce;
    for (uint64_t ullPos = ullStart; ullPos < ullEnd;) {
        DWORD cbPart = DWORD(ullEnd - ullPos < CHUNK ? ullEnd - ullPos : CHUNK);
        if (bAligned) {
            if (!ReadExact(ToHandle(h), ullPos, pOut + (ullPos - ullOffset), cbPart))
                return false;
        } else {
            bounce.resize(cbPart);
            if (!ReadExact(ToHandle(h), ullPos, bounce.data(), cbPart))
                return false;
            uint64_t ullFrom = ullPos > ullOffset ? ullPos : ullOffset;
            uint64_t ullTo = ullPos + cbPart < ullOffset + cb ? ullPos + cbPart : ullOffset + cb;
            std::memcpy(pOut + (ullFrom - ullOffset), bounce.data() + (ullFrom - ullPos), size_t(ullTo - ullFrom));
        }
        ullPos += cbPart;
    }
    return true;
}

void TvCloseHandle(TvHandle h)
{
    if (h)
        CloseHandle(ToHandle(h));
}

TvHandle TvCreateNewFile(const WCHAR* pszPath)
{
    if (!pszPath)
        return nullptr;
    HANDLE h = CreateFileW(pszPath, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    return h == INVALID_HANDLE_VALUE ? nullptr : h;
}

bool TvWriteAll(TvHandle h, const void* pBuffer, size_t cb)
{
    if (!h)
        return false;
    const char* p = static_cast<const char*>(pBuffer);
    while (cb > 0) {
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
    return SetFilePointerEx(ToHandle(h), li, nullptr, FILE_BEGIN) && SetEndOfFile(ToHandle(h)) &&
           FlushFileBuffers(ToHandle(h));
}

void TvDebugOutput(const WCHAR* pszText)
{
    if (pszText)
        OutputDebugStringW(pszText);
}

bool TvMapAnonymous(size_t cb, TvMappedView& view)
{
    view = TvMappedView{nullptr, nullptr, 0};
    uint64_t ullSize = cb ? cb : 1;
    HANDLE hMapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, DWORD(ullSize >> 32),
                                         DWORD(ullSize & 0xFFFFFFFFu), nullptr);
    if (!hMapping)
        return false;
    void* p = MapViewOfFile(hMapping, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, size_t(ullSize));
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
    int n = MultiByteToWideChar(CP_OEMCP, 0, pch, int(cb), buf.data(), int(cb));
    return n > 0 ? CString(buf.data(), n) : CString();
}

bool TvWideToOem(const WCHAR* psz, char* pOut, size_t cbOut)
{
    if (!psz || !pOut || cbOut == 0)
        return false;
    int n = WideCharToMultiByte(CP_OEMCP, 0, psz, -1, pOut, int(cbOut), nullptr, nullptr);
    if (n <= 0) {
        pOut[0] = 0;
        return false;
    }
    return true;
}
