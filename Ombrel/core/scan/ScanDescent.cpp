/*
 * Keeps the stack of folders being listed, so that the engine's callbacks can recurse into
 * subfolders. DescendFat and DescendNtfs push the folder before the engine call that reports its
 * contents and pop it afterwards. As a result, CanEnter and IsLive called inside those callbacks
 * see the enclosing path.
 */
#include "ScanDescent.h"

bool CScanDescent::CanEnter(ULONGLONG ullId) const
{
    // Once 256 folders are on the path, no deeper folder is entered.
    if (int(m_vecPath.size()) >= MAX_DESCENT_DEPTH)
        return false;
    for (const Folder& f : m_vecPath)
        if (f.ullId == ullId)
            return false;
    return true;
}

bool CScanDescent::IsLive(DWORD dwState) const
{
    // Liveness is inherited: a present record inside a folder that is not live is not live either.
    // At the root (an empty path) only the record's own state and the outside flag count.
    return !m_bOutside && dwState == FILE_STATE_PRESENT && (m_vecPath.empty() || m_vecPath.back().bLive);
}

void CScanDescent::Enter(ULONGLONG ullId, DWORD dwState)
{
    m_vecPath.push_back({ullId, IsLive(dwState)});
}

bool CScanDescent::DescendFat(const EngineFunctions& fns, const _FileInfoFat& info, FileInfoFatCallback pfn,
                              void* pCtx)
{
    // TvFatDirectory is asked only after the path check has passed, so a cluster already on the
    // path never reaches the engine.
    if (info.dwKind != FILE_KIND_DIRECTORY || !fns.pfnTvFatDirectory || !fns.pfnTvSearchCluster ||
        !CanEnter(info.dwFirstCluster) || !fns.pfnTvFatDirectory(info.dwFirstCluster))
        return false;
    Enter(info.dwFirstCluster, info.dwState);
    if (fns.pfnTvSearchClusterEx)
        fns.pfnTvSearchClusterEx(info.strPath, nullptr, info.dwFirstCluster, info.dwState, nullptr, pfn, pCtx);
    else
        fns.pfnTvSearchCluster(info.strPath, nullptr, info.dwFirstCluster, nullptr, pfn, pCtx);
    m_vecPath.pop_back();
    return true;
}

bool CScanDescent::DescendNtfs(const EngineFunctions& fns, const _FileInfoNtfs& info, FileInfoNtfsCallback pfn,
                               void* pCtx)
{
    if (info.dwKind != FILE_KIND_DIRECTORY || !fns.pfnTvFindMftnumByFileName || !CanEnter(info.ullMftNumber))
        return false;
    Enter(info.ullMftNumber, info.dwState);
    fns.pfnTvFindMftnumByFileName(info.strPath, nullptr, info.ullMftNumber, nullptr, pfn, pCtx);
    m_vecPath.pop_back();
    return true;
}
