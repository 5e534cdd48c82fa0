/*
 * Creates a copy's output file and deletes it on destruction unless Finish succeeded. It also maps
 * each CopyResult to the RecoverFailure reason its caller reports.
 */
#include "CopyOutput.h"

CCopyOutput::CCopyOutput(const WCHAR* pszPath, TvShare eShare) : m_h(TvCreateNewFile(pszPath, eShare))
{
    // Kept only for a file this copy made.
    if (m_h)
        m_strPath = pszPath;
}

CCopyOutput::~CCopyOutput()
{
    // No handle means no file was made; a finished file is kept.
    if (!m_h || m_bWhole)
        return;
    m_h.Reset();
    TvDeleteFile(m_strPath);
}

bool CCopyOutput::Finish(uint64_t ullSize)
{
    // A failed finish leaves m_bWhole false, so the destructor still removes the file.
    m_bWhole = TvFinishFile(m_h.Get(), ullSize);
    return m_bWhole;
}

DWORD FailureOf(CopyResult eResult)
{
    switch (eResult) {
    case COPY_OVERWRITTEN:
        return RECOVER_FAILURE_OVERWRITTEN;
    case COPY_READ_FAILED:
        return RECOVER_FAILURE_READ;
    case COPY_WRITE_FAILED:
        return RECOVER_FAILURE_WRITE;
    case COPY_PRESENT:
        return RECOVER_FAILURE_PRESENT;
    case COPY_LAYOUT_UNKNOWN:
        return RECOVER_FAILURE_LAYOUT_UNKNOWN;
    case COPY_DAMAGED:
        return RECOVER_FAILURE_DAMAGED;
    case COPY_COMPRESSED:
        return RECOVER_FAILURE_COMPRESSED;
    case COPY_ENCRYPTED:
        return RECOVER_FAILURE_ENCRYPTED;
    case COPY_RUNS_OVER_FOUND:
        return RECOVER_FAILURE_RUNS_OVER_FOUND;
    // Neither names a reason: COPY_DONE is no failure and COPY_FAILED gives none, so both end as
    // RECOVER_FAILURE_UNKNOWN.
    case COPY_FAILED:
    case COPY_DONE:
        break;
    }
    return RECOVER_FAILURE_UNKNOWN;
}
