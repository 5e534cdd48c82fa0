/*
 * Makes a copy's output file and removes it on destruction unless Finish succeeded.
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
    if (!m_h || m_bWhole)
        return;
    // The output is closed first, then removed by the path kept at creation.
    m_h.Reset();
    TvDeleteFile(m_strPath);
}

bool CCopyOutput::Finish(uint64_t ullSize)
{
    m_bWhole = TvFinishFile(m_h.Get(), ullSize);
    return m_bWhole;
}
