// What a recovery does, decided before its worker starts: the records of
// the ticked files or of the one chosen row (taken on the window's thread,
// so the worker never reads the list), the engine call per file system,
// and the summary of the files that could not be brought back.
#pragma once

#include <vector>

#include "CString.h"
#include "FileInfo.h"
#include "FileInfoItem.h"

enum RecoverCall {
    RECOVER_CALL_NONE = 0,
    RECOVER_CALL_FAT = 1,  // first cluster and size
    RECOVER_CALL_NTFS = 2, // MFT number
};

// By the scanned drive's file-system name, compared exactly.
RecoverCall RecoverCallFor(const CString& strFileSystem);

struct RecoveryEntry {
    bool bHasRecord = false; // false: the row showed no record
    _FileInfoItem item;
};

class CRecoveryPlan {
public:
    // The rows' records in row order; folder rows are left out (a folder's
    // files are chosen by their own rows), a row without a record stays as
    // a file that cannot be recovered.
    static CRecoveryPlan FromRows(const std::vector<int>& vecRows, const std::vector<_FileInfoItem>& vecShown);
    // The files' records, in their order (the ticked files, CTickedFiles).
    static CRecoveryPlan FromFiles(const std::vector<const _FileInfoItem*>& vecFiles);
    size_t Count() const { return m_vecEntries.size(); }
    bool IsEmpty() const { return m_vecEntries.empty(); }
    const RecoveryEntry& At(size_t i) const { return m_vecEntries[i]; }

private:
    std::vector<RecoveryEntry> m_vecEntries;
};

// Counts what a recovery did; a file the engine refused, a missing record
// and a file not reached because of a stop all count as not recovered.
class CRecoveryTally {
public:
    explicit CRecoveryTally(int nTotal) : m_nTotal(nTotal) {}
    void AddRecovered() { ++m_nRecovered; }
    // The name a file not recovered is shown by (a row without a record has
    // none and is only counted), and why, where the engine said.
    void AddNotRecovered(const CString& strName, RecoverFailure eWhy = RECOVER_FAILURE_UNKNOWN)
    {
        m_vecNotRecovered.push_back(strName);
        m_vecWhy.push_back(eWhy);
    }
    int Total() const { return m_nTotal; }
    int FailedCount() const { return m_nTotal - m_nRecovered; }
    const std::vector<CString>& NotRecovered() const { return m_vecNotRecovered; }
    // The reason of each file of NotRecovered(), in the same order.
    const std::vector<RecoverFailure>& WhyNotRecovered() const { return m_vecWhy; }

private:
    int m_nTotal;
    int m_nRecovered = 0;
    std::vector<CString> m_vecNotRecovered;
    std::vector<RecoverFailure> m_vecWhy;
};

// The names a summary lists before it only counts the rest.
const size_t SUMMARY_NAMES_SHOWN = 5;

// "" when every file came back, else "n of m files could not be
// recovered." and, after an empty line, the first SUMMARY_NAMES_SHOWN of
// vecNames one a line, then "and k more." for the failed files not named.
CString RecoverySummary(int nFailed, int nTotal, const std::vector<CString>& vecNames = {});
CString RecoverySummary(const CRecoveryTally& tally);
