#include "ScanDescent.h"

bool CScanDescent::CanEnter(ULONGLONG ullId) const
{
    if (int(m_vecPath.size()) >= MAX_DESCENT_DEPTH)
        return false;
    for (ULONGLONG v : m_vecPath)
        if (v == ullId)
            return false;
    return true;
}

bool CScanDescent::DescendFat(const EngineFunctions& fns, const _FileInfoFat& info, FileInfoFatCallback pfn,
                              void* pCtx)
{
    if (info.dwKind != FILE_KIND_DIRECTORY || !fns.pfnTvFatDirectory || !fns.pfnTvSearchCluster ||
        !CanEnter(info.dwFirstCluster) || !fns.pfnTvFatDirectory(info.dwFirstCluster))
        return false;
    m_vecPath.push_back(info.dwFirstCluster);
    fns.pfnTvSearchCluster(info.strPath, nullptr, info.dwFirstCluster, nullptr, pfn, pCtx);
    m_vecPath.pop_back();
    return true;
}

bool CScanDescent::DescendNtfs(const EngineFunctions& fns, const _FileInfoNtfs& info, FileInfoNtfsCallback pfn,
                               void* pCtx)
{
    if (info.dwKind != FILE_KIND_DIRECTORY || !fns.pfnTvFindMftnumByFileName || !CanEnter(info.ullMftNumber))
        return false;
    m_vecPath.push_back(info.ullMftNumber);
    fns.pfnTvFindMftnumByFileName(info.strPath, nullptr, info.ullMftNumber, nullptr, pfn, pCtx);
    m_vecPath.pop_back();
    return true;
}
