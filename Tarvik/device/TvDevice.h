// The engine's few system calls: raw volume reads, output files, debugger
// lines and the OEM code page. One side for Win32, one for POSIX; the rest
// of the engine is portable and sees only these.
#pragma once

#include <cstddef>
#include <cstdint>

#include "CString.h"

// An open volume or output file; null when nothing is open.
typedef void* TvHandle;

// Opens a device ("\\.\E:") for reading, sharing reads and writes, and
// takes its sector size from the device's geometry (512 when it has none).
// Null when it cannot be opened.
TvHandle TvOpenVolume(const WCHAR* pszDevicePath);

// The sector size that the volume's boot sector gives. Reads align to it, or
// to the device's own sector when that is larger.
void TvSetSectorSize(TvHandle h, uint32_t dwBytes);

// Reads exactly cb bytes at byte offset ullOffset. Requests that are not
// whole sectors go through a bounce buffer; a short read is a failure.
bool TvReadAt(TvHandle h, uint64_t ullOffset, void* pBuffer, size_t cb);
// A read through the handle has failed since it was opened: the device was
// removed, or ends before its volume does.
bool TvReadHasFailed(TvHandle h);

// A null handle is left alone. CDeviceHandle (DeviceHandle.h) owns a handle
// and calls this.
void TvCloseHandle(TvHandle h);

enum TvShare {
    TV_SHARE_NONE,       // no other opener while the file is written
    TV_SHARE_READ_WRITE, // others may read and write it meanwhile
};

// Creates an output file only when no file of that name exists.
TvHandle TvCreateNewFile(const WCHAR* pszPath, TvShare eShare);
// Writes all of cb bytes; a short write is a failure.
bool TvWriteAll(TvHandle h, const void* pBuffer, size_t cb);
// Sets the file's size to ullSize and flushes it to the disk.
bool TvFinishFile(TvHandle h, uint64_t ullSize);
// Removes a closed output file.
bool TvDeleteFile(const WCHAR* pszPath);

void TvDebugOutput(const WCHAR* pszText);

// A zero-filled anonymous mapping backed by the paging file, for large
// scratch buffers that should not come from the heap.
struct TvMappedView {
    void* hMapping;
    void* pView;
    size_t cb;
};
bool TvMapAnonymous(size_t cb, TvMappedView& view);
// Unmaps the view and closes the mapping; an empty view is left alone.
void TvUnmapAnonymous(TvMappedView& view);

// FAT short names from the OEM code page.
CString TvOemToWide(const char* pch, size_t cb);
// The lower case that Windows shows for a short name whose case flag is
// set: every letter that has one, taken after the conversion from the OEM
// code page (a double-byte code page's bytes are never lowered).
CString TvLowerCase(const CString& str);

#ifndef _WIN32
// POSIX only: which image file stands for a drive letter's device, and the
// device's sector size. Like a raw device, the image then takes only reads
// of whole sectors.
void TvMapDriveImage(char chDrive, const char* pszImagePath, uint32_t dwSectorSize = 512);
// POSIX only: the reads of a mapped image made so far, so that a test can
// tell that a walk read nothing further.
uint64_t TvImageReadCount();
#endif
