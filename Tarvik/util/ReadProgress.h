// The progress callback of a walk that reads a whole volume or MFT (the
// unformat sweep, the MFT scan), whether or not it finds anything: asked
// before each read, its answer 0 ends the walk there. Callers that pass
// none, or always answer 1, see the walk run to its end as before.
#pragma once

#include <cstdint>

#include "FileInfo.h"

class CReadProgress {
public:
    // The sweep's and the MFT scan's callbacks have one shape.
    typedef DWORD (*Callback)(void* pCtx, ULONGLONG ullTotal, ULONGLONG ullLeft);

    CReadProgress(Callback pfn, void* pCtx) : m_pfn(pfn), m_pCtx(pCtx) {}
    // Reports where the walk stands; false once the caller answered 0.
    bool GoOn(uint64_t ullTotal, uint64_t ullLeft)
    {
        if (!m_bStopAsked && m_pfn && m_pfn(m_pCtx, ullTotal, ullLeft) == 0)
            m_bStopAsked = true;
        return !m_bStopAsked;
    }
    bool StopAsked() const { return m_bStopAsked; }

private:
    Callback m_pfn;
    void* m_pCtx;
    bool m_bStopAsked = false;
};
