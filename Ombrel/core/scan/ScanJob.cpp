/*
 * Normalizes drive roots for the engine and for the volume query, and picks the byte count an
 * Unformatting Scan sweeps.
 */
#include "ScanJob.h"

CString ScanRootOf(const CString& strRoot)
{
    int n = strRoot.GetLength();
    while (n > 0 && strRoot[n - 1] == '\\')
        --n;
    return strRoot.Left(n);
}

CString VolumeQueryRoot(const CString& strRoot)
{
    return ScanRootOf(strRoot) + W("\\");
}

ULONGLONG FormatScanTotal(bool bQueryAnswered, ULONGLONG ullQueriedTotal, double dTotalGB)
{
    if (bQueryAnswered && ullQueriedTotal != 0)
        return ullQueriedTotal;
    // A total that is not positive (NaN included) or is too large for 64 bits gives 0; 1.5 GiB
    // gives 1610612736 bytes.
    if (!(dTotalGB > 0) || dTotalGB >= 17179869184.0) // 2^34 GiB = 2^64 bytes
        return 0;
    return ULONGLONG(dTotalGB * 1073741824.0 + 0.5);
}
