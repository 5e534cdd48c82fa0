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

// The program's own reason beside the engine's (RecoverFailure): no name
// could be made for the file in the target folder (none is free there, or
// its path cannot be written).
const RecoverFailure RECOVER_FAILURE_NO_TARGET_NAME = RecoverFailure(0x100);

// Counts what a recovery did. A file the engine refused and a missing
// record count as not recovered; a file that a stop left untaken, or whose
// copy it cut short, was not tried: it is neither recovered nor a failure.
class CRecoveryTally {
public:
    explicit CRecoveryTally(int nTotal) : m_nTotal(nTotal) {}
    void AddRecovered() { ++m_nRecovered; }
    // The name a file not recovered is shown by (a row without a record has
    // none and is only counted), and why, where the engine or the program
    // knows.
    void AddNotRecovered(const CString& strName, RecoverFailure eWhy = RECOVER_FAILURE_UNKNOWN)
    {
        m_vecNotRecovered.push_back(strName);
        m_vecWhy.push_back(eWhy);
    }
    void AddNotTried() { ++m_nNotTried; }
    int Total() const { return m_nTotal; }
    int Recovered() const { return m_nRecovered; }
    int NotTried() const { return m_nNotTried; }
    int FailedCount() const { return m_nTotal - m_nRecovered - m_nNotTried; }
    const std::vector<CString>& NotRecovered() const { return m_vecNotRecovered; }
    // The reason of each file of NotRecovered(), in the same order.
    const std::vector<RecoverFailure>& WhyNotRecovered() const { return m_vecWhy; }

private:
    int m_nTotal;
    int m_nRecovered = 0;
    int m_nNotTried = 0;
    std::vector<CString> m_vecNotRecovered;
    std::vector<RecoverFailure> m_vecWhy;
};

// The names each reason lists before it only counts the rest.
const size_t SUMMARY_NAMES_SHOWN = 5;

// What the user reads at the end of a recovery; "" when every file came
// back. A stopped run says so and how many files came back; a whole one how
// many could not be recovered. Then, after an empty line each, the files
// not recovered grouped by their reason: the reason in a user's words, and
// the first SUMMARY_NAMES_SHOWN names one a line, then "and k more.". Files
// a stop left untried are not named.
CString RecoverySummary(const CRecoveryTally& tally, bool bStopped);

// The words a reason is given in, as the heading of its files.
CString NotRecoveredReason(RecoverFailure eWhy);
