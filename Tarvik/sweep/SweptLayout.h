// The lost folders of one layout (the volume's own, or the one it had before
// a format) as the unformat sweep reads them, and the clusters of entries
// that none of them reaches: a deleted folder's further clusters lie past
// the data of the files copied into it before they were taken, where no
// read-on from its first cluster comes, and a folder whose "." cluster was
// taken again leaves only such clusters. The folders and these orphan
// clusters go to the one set of lost folders (fat/LostFolders.h), which
// ties each orphan to the folder the growth rule gives it, its entries
// reported as that folder's; the rest are reported as lost directories of
// their own, below no folder.
#pragma once

#include <cstdint>
#include <deque>
#include <set>
#include <vector>

#include "../fat/DirEntry.h"
#include "../fat/FatVolume.h"
#include "../fat/LostFolders.h"
#include "../fat/ScanFindings.h"
#include "../util/ReadProgress.h"

class CSweptLayout {
public:
    // layout: where the layout's clusters lie; use: which are in use now;
    // dwRecordFlags on every record reported; findings: shared by the
    // layouts of one sweep, noted as it goes. bKnown false: a layout that
    // is not known, where the entries' first clusters say nothing of where
    // their data lies and nothing is tied: each folder is read on into the
    // clusters behind it while they go on with its entries.
    CSweptLayout(const FatVolumeRef& v, const ClusterLayout& layout, IClusterUse& use, DWORD dwRecordFlags,
                 CScanFindings& findings, FileInfoFatCallback pfn, void* pCtx, bool bKnown = true);
    CSweptLayout(const CSweptLayout&) = delete;
    CSweptLayout& operator=(const CSweptLayout&) = delete;

    // The cluster of this layout that begins at byte ullPos and fits whole
    // in the volume, or 0.
    uint32_t ClusterAt(uint64_t ullPos) const;

    // Reports the entries of a lost folder that begins at cluster dwAt and
    // names dwOwn its own, when cluster dwCheck is free now; each record
    // carries dwOwn and the cluster its ".." names. Its chain is gone: a
    // read that ends with no end mark leaves the folder open, and what goes
    // on with it is tied among the orphans (ReportOrphans), the cluster right
    // behind it too, where no other folder could own it. cluster: a buffer
    // of the layout's cluster size. False when the volume cannot be read.
    bool ExamineFolder(uint32_t dwCheck, uint32_t dwAt, uint32_t dwOwn, CByteBuffer& cluster);
    // The root the volume had before its format, where it survived: a
    // FAT32 one whose first cluster is dwRoot, free now and holding a
    // root's entries (read on as a lost folder's, in the root); or the
    // FAT12/16 region of bytes at ullPos. Its entries are reported
    // flagged FAT_RECORD_OLD_ROOT, with parent 0 and dwRoot (or 0) as
    // their own directory. False when the volume cannot be read.
    bool ExamineRoot(uint32_t dwRoot, CByteBuffer& cluster);
    void ReportRootRegion(uint64_t ullPos, ByteView region);

    // A deleted folder of this layout listed where the sweep does not read
    // (in the volume's tree), whose first cluster holds no folder now.
    void AddKnownByEntry(uint32_t dwFirst) { m_vecFolderEntries.push_back(dwFirst); }

    // A cluster whose first step the sweep's read found to go on with a
    // directory, to be judged as an orphan once every folder is read.
    void NoteOrphanCandidate(uint32_t c) { m_vecOrphanCandidates.push_back(c); }
    // Judges the noted clusters: those free now, that no folder's read
    // reached and that go on with a directory. Each is tied to the open
    // folder that the growth rule gives it, if any, and its entries are
    // reported with that folder's two clusters; those tied to none that
    // hold a file's entry are reported with parent 0 and the orphan itself
    // as their own directory. progress is asked before every read and tie
    // (ullBytes: the bytes swept). False when the volume cannot be read;
    // bStopped once the caller ended the sweep.
    bool ReportOrphans(CByteBuffer& cluster, CReadProgress& progress, uint64_t ullBytes, bool& bStopped);

private:
    // The context of a folder's walk state.
    struct SweptFolder {
        CSweptLayout* pLayout;
        LostFolder* pFolder;
    };
    class COrphans;

    // A folder's entry (pCtx: the SweptFolder), and an entry of an orphan
    // that belongs to none (pCtx: the layout).
    static DWORD OnEntry(_FileInfoFat info, void* pCtx);
    static DWORD OnLostEntry(_FileInfoFat info, void* pCtx);
    DWORD Report(const _FileInfoFat& info);
    // A lost folder whose first cluster dwAt was read into cluster, its
    // entries reported with dwFlags: the folder when its read goes on past
    // that cluster, else null.
    LostFolder* TakeFolder(uint32_t dwAt, uint32_t dwOwn, DWORD dwParent, DWORD dwFlags, CByteBuffer& cluster);
    bool Fits(uint64_t c) const;
    bool ReadCluster(uint32_t c, CByteBuffer& cluster);
    // Reads cluster dwAt into cluster (bRead) when it fits in the volume and
    // cluster dwCheck is free now. False when the volume cannot be read.
    bool ReadIfFree(uint32_t dwCheck, uint32_t dwAt, CByteBuffer& cluster, bool& bRead);

    const FatVolumeRef& m_v;
    ClusterLayout m_layout;
    IClusterUse& m_use;
    DWORD m_dwRecordFlags;
    CScanFindings& m_findings;
    bool m_bKnown;
    FileInfoFatCallback m_pfn;
    void* m_pCtx;
    CLostFolders m_folders;
    std::deque<SweptFolder> m_sweptFolders;
    std::set<uint32_t> m_setOwnSeen; // own clusters of the folders read
    std::vector<uint32_t> m_vecOrphanCandidates;
    std::vector<uint32_t> m_vecFolderEntries; // first clusters of the folders listed
};
