#include "CopyOutput.h"

CCopyOutput::CCopyOutput(const WCHAR* pszPath, TvShare eShare) : m_h(TvCreateNewFile(pszPath, eShare))
{
    // Kept only for a file this copy made.
    if (m_h)
        m_strPath = pszPath;
}

void CCopyOutput::Discard()
{
    if (!m_h)
        return;
    m_h.Reset();
    TvDeleteFile(m_strPath);
}
