// The order of the file list by a column: name, path, size, date or first
// cluster; texts by their code units (no locale, case counting), sizes by
// all 64 bits. Equal keys keep their order in either direction.
#pragma once

#include <vector>

#include "FileInfoItem.h"

// Negative, 0 or positive as a's key of the column lies before, with or
// after b's; every other column compares equal.
int CompareSortKeys(const _FileInfoItem& a, const _FileInfoItem& b, int nColumn);
// Sorts the first nCount items (clamped to the vector) by the column.
void SortShownItems(std::vector<_FileInfoItem>& vecItems, int nCount, int nColumn, bool bAscending);
// The direction of the nth click on any column header: odd ascending.
inline bool SortAscendingForClick(int nClicks) { return (nClicks % 2) != 0; }
