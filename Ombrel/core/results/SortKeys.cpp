/*
 * Orders the shown file records by one column; SortShownItems runs CompareSortKeys inside a stable
 * sort in either direction.
 */
#include "SortKeys.h"

#include <algorithm>

namespace {

// When one text is a prefix of the other, the shorter comes first, and case counts: "B" (66) sorts
// before "a" (97).
int CompareCodeUnits(const CString& a, const CString& b)
{
    int n = std::min(a.GetLength(), b.GetLength());
    for (int i = 0; i < n; ++i)
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    return a.GetLength() == b.GetLength() ? 0 : (a.GetLength() < b.GetLength() ? -1 : 1);
}

template <class T> int CompareNumbers(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

int CompareSortKeys(const _FileInfoItem& a, const _FileInfoItem& b, int nColumn)
{
    switch (nColumn) {
    case 0:
        return CompareCodeUnits(a.strName, b.strName);
    case 1:
        return CompareCodeUnits(a.strPath, b.strPath);
    case 2:
        return CompareNumbers(a.ullFileSize, b.ullFileSize);
    case 3:
        // Dates compare as text, so an empty date, as FileTimeDateText gives for an out-of-range
        // time, sorts before every filled one.
        return CompareCodeUnits(a.strDate, b.strDate);
    case 4:
        return CompareNumbers(a.nFirstCluster, b.nFirstCluster);
    }
    return 0;
}

void SortShownItems(std::vector<_FileInfoItem>& vecItems, int nCount, int nColumn, bool bAscending)
{
    if (nCount < 2)
        return;
    size_t n = std::min(size_t(nCount), vecItems.size());
    auto itEnd = vecItems.begin() + std::ptrdiff_t(n);
    if (bAscending)
        std::stable_sort(vecItems.begin(), itEnd, [nColumn](const _FileInfoItem& a, const _FileInfoItem& b) {
            return CompareSortKeys(a, b, nColumn) < 0;
        });
    else
        std::stable_sort(vecItems.begin(), itEnd, [nColumn](const _FileInfoItem& a, const _FileInfoItem& b) {
            return CompareSortKeys(a, b, nColumn) > 0;
        });
}
