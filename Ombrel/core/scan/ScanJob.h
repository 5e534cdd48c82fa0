// What a scan start takes on the user-interface thread before its worker
// starts: the job's snapshot, the drive root as the engine and the volume
// query want it, the size an Unformatting Scan sweeps, and the generation
// that tells the latest scan's hand-over from a late one.
#pragma once

#include "CString.h"
#include "TvTypes.h"

// Taken on the user-interface thread before the worker starts.
struct ScanJob {
    CString strRoot;       // the drive's root as listed ("E:\")
    CString strFileSystem; // the drive's file-system name, compared exactly
    int nMode = 0;         // SCAN_MODE_QUICK or SCAN_MODE_FORMAT
    ULONGLONG ullTotalBytes = 0; // the volume's size, for the sweep of an Unformatting Scan
    unsigned nGeneration = 0;
};

// The drive root without trailing backslashes: "E:\" gives "E:".
CString ScanRootOf(const CString& strRoot);
// The root for a volume query: "E:\" (a bare "E:" names the current
// directory of that drive).
CString VolumeQueryRoot(const CString& strRoot);
// The byte count an Unformatting Scan sweeps: the volume query's total,
// else the drive list's total; 0 when neither knows (nothing is swept).
ULONGLONG FormatScanTotal(bool bQueryAnswered, ULONGLONG ullQueriedTotal, double dTotalGB);

// Each scan start gets a new generation; a hand-over is taken only from
// the scan started last (an older one can arrive late, for example inside
// the next confirmation box's message loop).
class CScanGenerations {
public:
    unsigned Begin() { return ++m_nCurrent; }
    bool IsCurrent(unsigned nGeneration) const { return nGeneration != 0 && nGeneration == m_nCurrent; }

private:
    unsigned m_nCurrent = 0;
};
