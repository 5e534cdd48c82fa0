/*
 * Builds what a recovery needs and the report it ends with. A file-system name picks the engine
 * call, rows or file pointers become a plan of copied records, and a tally of outcomes becomes the
 * summary text. RecoverySummary walks HEADING_ORDER and gathers the names whose reason HeadingOf
 * maps to each heading. AppendReason then writes that heading's words from NotRecoveredReason and
 * up to SUMMARY_NAMES_SHOWN names.
 */
#include "RecoveryPlan.h"

#include <cstdio>

#include "FileListRules.h"
#include "FileSystemNames.h"

RecoverCall RecoverCallFor(const CString& strFileSystem)
{
    // FAT16, FAT32 and exFAT share one call; any other code gives RECOVER_CALL_NONE.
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
        // A row out of range, such as -1 or one past the shown records, still adds an entry, with
        // bHasRecord false.
        if (nRow >= 0 && size_t(nRow) < vecShown.size()) {
            // A folder is left out only when its row has a record; the check needs the bounds test
            // above.
            if (vecShown[size_t(nRow)].nKind == FILE_KIND_DIRECTORY)
                continue;
            entry.bHasRecord = true;
            // The record is copied into the entry, so the plan does not refer back to vecShown.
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
        // Unlike FromRows, folders are not filtered here and every entry has a record.
        entry.item = *pItem;
        plan.m_vecEntries.push_back(entry);
    }
    return plan;
}

CString NotRecoveredReason(RecoverFailure eWhy)
{
    switch (eWhy) {
    case RECOVER_FAILURE_WRITE:
        return WidenAscii("The target folder is full or cannot be written to:");
    case RECOVER_FAILURE_READ:
        return WidenAscii("The drive could not be read (was it removed?):");
    case RECOVER_FAILURE_OVERWRITTEN:
        return WidenAscii("Overwritten by other files since they were deleted:");
    case RECOVER_FAILURE_PRESENT:
        return WidenAscii("Not deleted: these are still on the drive, and Windows can copy them as they are:");
    case RECOVER_FAILURE_LAYOUT_UNKNOWN:
        return WidenAscii("Found after a format, but where their data lay before it could not be worked out:");
    case RECOVER_FAILURE_DAMAGED:
        return WidenAscii("Their records on the drive are damaged, so where their data lies cannot be trusted:");
    case RECOVER_FAILURE_COMPRESSED:
        return WidenAscii("Compressed by Windows, which this program cannot undo:");
    case RECOVER_FAILURE_ENCRYPTED:
        return WidenAscii("Encrypted by Windows, which this program cannot undo:");
    case RECOVER_FAILURE_RUNS_OVER_FOUND:
        return WidenAscii("Their data would run over another file or folder the scan found, "
                          "so which of the two holds it cannot be told:");
    case RECOVER_FAILURE_UNKNOWN:
        break;
    }
    // This reason is not a case label of the switch. Every value named neither there nor here,
    // RECOVER_FAILURE_UNKNOWN included, gives the general text.
    if (eWhy == RECOVER_FAILURE_NO_TARGET_NAME)
        return WidenAscii("No name could be made for them in the target folder:");
    return WidenAscii("Could not be copied:");
}

namespace {

// The order the reasons are listed in: what the user can mend first, and
// last the reasons nobody named, under one heading.
const RecoverFailure HEADING_ORDER[] = {
    RECOVER_FAILURE_WRITE,          RECOVER_FAILURE_NO_TARGET_NAME, RECOVER_FAILURE_READ,
    RECOVER_FAILURE_PRESENT,        RECOVER_FAILURE_OVERWRITTEN,    RECOVER_FAILURE_LAYOUT_UNKNOWN,
    RECOVER_FAILURE_RUNS_OVER_FOUND, RECOVER_FAILURE_DAMAGED,       RECOVER_FAILURE_COMPRESSED,
    RECOVER_FAILURE_ENCRYPTED,      RECOVER_FAILURE_UNKNOWN,
};

// The heading a file's reason is listed under.
RecoverFailure HeadingOf(RecoverFailure eWhy)
{
    // A reason missing from HEADING_ORDER is grouped under RECOVER_FAILURE_UNKNOWN, so every file
    // is listed under some heading.
    for (RecoverFailure e : HEADING_ORDER)
        if (e == eWhy)
            return eWhy;
    return RECOVER_FAILURE_UNKNOWN;
}

// One reason's heading and its files, after an empty line.
void AppendReason(CString& strSummary, RecoverFailure eHeading, const std::vector<const CString*>& vecNames)
{
    // An empty group writes nothing, not even its blank line.
    if (vecNames.empty())
        return;
    strSummary += W("\n\n");
    strSummary += NotRecoveredReason(eHeading);
    // With 7 names and SUMMARY_NAMES_SHOWN 5, names 1 to 5 are listed, then "and 2 more.".
    size_t nShown = vecNames.size() < SUMMARY_NAMES_SHOWN ? vecNames.size() : SUMMARY_NAMES_SHOWN;
    for (size_t i = 0; i < nShown; ++i) {
        strSummary += W("\n");
        strSummary += *vecNames[i];
    }
    if (vecNames.size() > nShown) {
        char sz[48];
        std::snprintf(sz, sizeof(sz), "\nand %d more.", int(vecNames.size() - nShown));
        strSummary += WidenAscii(sz);
    }
}

} // namespace

CString RecoverySummary(const CRecoveryTally& tally, bool bStopped)
{
    // The failed count is Total minus Recovered minus NotTried: 10 files with 6 recovered and 3
    // untried give 1.
    const int nFailed = tally.FailedCount();
    if (nFailed <= 0 && !bStopped)
        return CString();
    char sz[160];
    // There are three openings: stopped with failures, stopped without, and a whole run with
    // failures. The last is reached only with nFailed above 0, because of the return before.
    if (bStopped && nFailed > 0)
        std::snprintf(sz, sizeof(sz),
                      "The recovery was stopped: %d of %d files were recovered, and %d of the files tried could not "
                      "be.",
                      tally.Recovered(), tally.Total(), nFailed);
    else if (bStopped)
        std::snprintf(sz, sizeof(sz), "The recovery was stopped: %d of %d files were recovered.", tally.Recovered(),
                      tally.Total());
    else
        std::snprintf(sz, sizeof(sz), "%d of %d files could not be recovered.", nFailed, tally.Total());
    CString strSummary = WidenAscii(sz);
    const std::vector<CString>& vecNames = tally.NotRecovered();
    const std::vector<RecoverFailure>& vecWhy = tally.WhyNotRecovered();
    // Headings follow HEADING_ORDER, not the order in which files failed, so each reason appears
    // once with all its files.
    for (RecoverFailure eHeading : HEADING_ORDER) {
        std::vector<const CString*> vecUnder;
        // The loop stops at the shorter of the two vectors, which AddNotRecovered keeps equal in
        // length.
        for (size_t i = 0; i < vecNames.size() && i < vecWhy.size(); ++i)
            if (HeadingOf(vecWhy[i]) == eHeading)
                vecUnder.push_back(&vecNames[i]);
        AppendReason(strSummary, eHeading, vecUnder);
    }
    return strSummary;
}
