// What one row of the file list shows for a found-file record: the five
// column texts and the row's icon kind.
#pragma once

#include "CString.h"
#include "FileInfoItem.h"
#include "ListRules.h" // the icon kinds

const int FILE_LIST_COLUMNS = 5;

// "N/A" for 0, else "%.02f B", "%.02f KB" or "%.02f MB" of the whole
// 64-bit size.
CString FormatSizeText(ULONGLONG ullSize);
// The first cluster as an unsigned number: it is never shown negative.
CString FormatFirstCluster(DWORD nCluster);
// The icon kind of a record by the scan that found it.
int RowIconKind(int nScanMode, const _FileInfoItem& item);

struct FileRowTexts {
    CString strColumn[FILE_LIST_COLUMNS];
};
// Name, path, size text, date, first cluster.
FileRowTexts MakeFileRowTexts(const _FileInfoItem& item);

// A plain ASCII text (formatted numbers) as a wide string.
CString WidenAscii(const char* psz);
