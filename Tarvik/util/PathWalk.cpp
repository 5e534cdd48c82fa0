/*
 * Splits a stored path at each "\" and hands every non-empty piece but the first, taken as the
 * drive, to the callback, stopping when it answers false.
 */
#include "PathWalk.h"

bool ForEachPathName(const WCHAR* pszPath, const std::function<bool(const CString&)>& fnPiece)
{
    CString strPath(pszPath);
    const int nLength = strPath.GetLength();
    bool bDriveSkipped = false;
    for (int i = 0; i < nLength;) {
        int j = strPath.Find('\\', i);
        if (j < 0)
            j = nLength;
        if (j > i) {
            if (bDriveSkipped && !fnPiece(strPath.Mid(i, j - i)))
                return false;
            bDriveSkipped = true;
        }
        i = j + 1;
    }
    return true;
}
