#include "RecoveryPlan.h"

#include <cstdio>

#include "FileListRules.h"
#include "FileSystemNames.h"

RecoverCall RecoverCallFor(const CString& strFileSystem)
{
    switch (FileSystemCodeOf(strFileSystem)) {
    case FS_NTFS:
        return RECOVER_CALL_NTFS;
    case FS_FAT16:
    case FS_FAT32:
    case FS_EXFAT:
        return RECOVER_CALL_FAT;
    }
    return RECOVER_CALL_NONE;
}

CRecoveryPlan CRecoveryPlan::FromRows(const std::vector<int>& vecRows, const std::vector<_FileInfoItem>& vecShown)
{
    CRecoveryPlan plan;
    for (int nRow : vecRows) {
        RecoveryEntry entry;
        if (nRow >= 0 && size_t(nRow) < vecShown.size()) {
            if (vecShown[size_t(nRow)].nKind == FILE_KIND_DIRECTORY)
                continue;
            entry.bHasRecord = true;
            entry.item = vecShown[size_t(nRow)];
        }
        plan.m_vecEntries.push_back(entry);
    }
    return plan;
}

CRecoveryPlan CRecoveryPlan::FromFiles(const std::vector<const _FileInfoItem*>& vecFiles)
{
    CRecoveryPlan plan;
    plan.m_vecEntries.reserve(vecFiles.size());
    for (const _FileInfoItem* pItem : vecFiles) {
        RecoveryEntry entry;
        entry.bHasRecord = true;
        entry.item = *pItem;
        plan.m_vecEntries.push_back(entry);
    }
    return plan;
}

CString RecoverySummary(int nFailed, int nTotal, const std::vector<CString>& vecNames)
{
    if (nFailed <= 0)
        return CString();
    char sz[96];
    std::snprintf(sz, sizeof(sz), "%d of %d files could not be recovered.", nFailed, nTotal);
    CString strSummary = WidenAscii(sz);
    size_t nShown = vecNames.size() < SUMMARY_NAMES_SHOWN ? vecNames.size() : SUMMARY_NAMES_SHOWN;
    if (nShown > 0)
        strSummary += W("\n");
    for (size_t i = 0; i < nShown; ++i) {
        strSummary += W("\n");
        strSummary += vecNames[i];
    }
    // Files beyond the names shown, and those that had no name to show.
    if (nShown > 0 && size_t(nFailed) > nShown) {
        std::snprintf(sz, sizeof(sz), "\nand %d more.", nFailed - int(nShown));
        strSummary += WidenAscii(sz);
    }
    return strSummary;
}

CString RecoverySummary(const CRecoveryTally& tally)
{
    return RecoverySummary(tally.FailedCount(), tally.Total(), tally.NotRecovered());
}
