// What the FAT-family and NTFS copies share: how a copy ends, the output
// file, and the caller's progress callback, whose answer 0 stops a copy
// before its next chunk.
#pragma once

#include <cstddef>
#include <cstdint>

#include "DeviceHandle.h"
#include "FileInfo.h"

// How a copy ended. Every result but COPY_DONE leaves no output.
enum CopyResult {
    COPY_FAILED = 0,       // not copied, for a reason the copy does not name
    COPY_DONE = 1,         // the whole file is in the output
    COPY_OVERWRITTEN,      // another file holds its data now: no output was made
    COPY_READ_FAILED,      // the volume could not be read
    COPY_WRITE_FAILED,     // the output could not be made or written
    COPY_PRESENT,          // NTFS: a record in use, which is not copied
    COPY_LAYOUT_UNKNOWN,   // where the data lay is not known
    COPY_DAMAGED,          // NTFS: its record is torn
    COPY_COMPRESSED,       // NTFS: its data is compressed
    COPY_ENCRYPTED,        // NTFS: its data is encrypted
    COPY_RUNS_OVER_FOUND,  // its data would run over a folder or another file's start that a scan found
};

// The reason a copy's end gives its caller (RecoverFailure).
DWORD FailureOf(CopyResult eResult);

// The output file of one copy: created new (an existing file is never
// replaced) and closed however the copy ends. Whole files or none: unless
// Finish has set its size and put it on the disk, the file is removed when
// the copy ends, whether its caller stopped it or a read, a write or the
// target disk failed, so that no half file is left to pass for a recovered
// one.
class CCopyOutput {
public:
    CCopyOutput(const WCHAR* pszPath, TvShare eShare);
    ~CCopyOutput();
    CCopyOutput(const CCopyOutput&) = delete;
    CCopyOutput& operator=(const CCopyOutput&) = delete;

    bool Ok() const { return bool(m_h); }
    bool Write(const void* p, size_t cb) { return cb == 0 || TvWriteAll(m_h.Get(), p, cb); }
    // The size set and the data on the disk: the file is kept.
    bool Finish(uint64_t ullSize);

private:
    CDeviceHandle m_h;
    CString m_strPath;
    bool m_bWhole = false;
};

// The caller's progress callback (or none). Callers that always answer 1
// see every chunk copied as before.
class CCopyProgress {
public:
    CCopyProgress(RecoverProgressCallback pfn, void* pCtx) : m_pfn(pfn), m_pCtx(pCtx) {}
    // Reports the bytes still to copy; an answer of 0 is kept.
    void Report(uint64_t ullLeft)
    {
        if (m_pfn && m_pfn(ullLeft, m_pCtx) == 0)
            m_bStopAsked = true;
    }
    // The caller answered 0: no further chunk is taken. A 0 that comes with
    // the last chunk leaves nothing to stop, and the copy is complete.
    bool StopAsked() const { return m_bStopAsked; }

private:
    RecoverProgressCallback m_pfn;
    void* m_pCtx;
    bool m_bStopAsked = false;
};
