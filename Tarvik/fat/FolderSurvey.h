// The further clusters of the folders of a volume's tree whose reads end
// open (deleted folders, whose chains were cleared). Which cluster belongs
// to which folder depends on every other such folder of the volume, so it
// is worked out for the whole tree at once: the first time a listing ends
// open after the volume was opened, or a copy asks what the tree holds, by
// one walk of the directories that the scan reads anyway, and kept until
// the volume is opened again. The walk also notes what a copy of a deleted
// file must not run over: the free clusters of the deleted folders it
// reads and the starts of their files and of the deleted files it lists.
#pragma once

#include <unordered_map>
#include <vector>

#include "FatVolume.h"
#include "ScanFindings.h"

class CFolderSurvey : public IFurtherClusters {
public:
    // The volume was opened again: nothing worked out is kept.
    void Reset();
    std::vector<uint32_t> FurtherClusters(const FatVolumeRef& v, DWORD dwFirst, DWORD dwLast) override;
    // The deleted folders and files of the tree, by their bytes.
    const CScanFindings& Findings(const FatVolumeRef& v);
    // The first clusters of the deleted folders that the tree lists whose
    // first cluster holds no folder now.
    const std::vector<uint32_t>& KnownByEntry(const FatVolumeRef& v);

private:
    void WorkOut(const FatVolumeRef& v);

    struct Further {
        uint32_t dwChainLast; // where the folder's chain ended
        std::vector<uint32_t> vecClusters;
    };
    bool m_bDone = false;
    std::unordered_map<uint32_t, Further> m_mapFurther; // by the folder's first cluster
    CScanFindings m_findings;
    std::vector<uint32_t> m_vecKnownByEntry;
};
