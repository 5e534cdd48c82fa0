// The one rule by which a scan enters folders from inside the engine's own
// callbacks: a folder whose first cluster (FAT family) or MFT number (NTFS)
// is already on the current descent path is not entered again, and the
// descent stops at a fixed depth. A damaged volume can otherwise make a
// folder contain itself and recurse without end. The program's scan worker,
// tvdump and the fuzz targets all descend through this class. It is also
// the one judge of whether a record is live: listed present, by the walk of
// the live tree, in a folder reached through present folders only from the
// root.
#pragma once

#include <vector>

#include "EngineFunctions.h"
#include "FileInfo.h"

class CScanDescent {
public:
    static constexpr int MAX_DESCENT_DEPTH = 256;

    // True when a folder of this cluster or MFT number may be entered now.
    bool CanEnter(ULONGLONG ullId) const;

    // Lists the folder of a FAT-family record through TvSearchCluster (told
    // the record's state through TvSearchClusterEx where the engine has
    // it), with pfn as its callback, when the rule allows it and
    // TvFatDirectory confirms the cluster. True when the folder was entered.
    bool DescendFat(const EngineFunctions& fns, const _FileInfoFat& info, FileInfoFatCallback pfn, void* pCtx);
    // Lists the folder of an NTFS record through TvFindMftnumByFileName when
    // the rule allows it. True when the folder was entered.
    bool DescendNtfs(const EngineFunctions& fns, const _FileInfoNtfs& info, FileInfoNtfsCallback pfn, void* pCtx);

    // Whether a record of this state, reported in the folder being listed
    // now, is live: present, in a live folder (the root is one), and listed
    // by the walk of the live tree.
    bool IsLive(DWORD dwState) const;
    // What is reported from now on comes from outside the live tree (the
    // unformat sweep, the MFT scan): none of it is live.
    void LeaveLiveTree() { m_bOutside = true; }

private:
    void Enter(ULONGLONG ullId, DWORD dwState);

    struct Folder {
        ULONGLONG ullId;
        bool bLive;
    };
    std::vector<Folder> m_vecPath; // the folders being listed, outermost first
    bool m_bOutside = false;
};
