/*
 * Turns a found-file record into the file list's column texts and icon kind, widening ASCII printf
 * output into wide strings.
 */
#include "FileListRules.h"

#include <cstdio>

#include "FileSystemCodes.h"
#include "FoundRecords.h" // the name of a path
#include "ScanMode.h"

CString WidenAscii(const char* psz)
{
    // Widened in pieces of one buffer each: a text is one allocation, not
    // one per character.
    CString str;
    WCHAR sz[65];
    // A null pointer gives an empty text. Each byte maps to the code point of its unsigned value,
    // at most 64 per append.
    while (psz && *psz) {
        int n = 0;
        for (; psz[n] && n < 64; ++n)
            sz[n] = WCHAR(static_cast<unsigned char>(psz[n]));
        sz[n] = 0;
        str += sz;
        psz += n;
    }
    return str;
}

CString FormatSizeText(ULONGLONG ullSize)
{
    // 1536 gives "1.50 KB" and 1048576 gives "1.00 MB"; anything larger stays in MB.
    if (ullSize == 0)
        return WidenAscii("N/A");
    char sz[64];
    if (ullSize < 1024ULL)
        std::snprintf(sz, sizeof(sz), "%.02f B", double(ullSize));
    else if (ullSize < 1048576ULL)
        std::snprintf(sz, sizeof(sz), "%.02f KB", double(ullSize) / 1024.0);
    else
        std::snprintf(sz, sizeof(sz), "%.02f MB", double(ullSize) / 1048576.0);
    return WidenAscii(sz);
}

CString FormatFirstCluster(DWORD nCluster)
{
    char sz[16];
    // The unsigned cast with %u shows 4294967295 as it is.
    std::snprintf(sz, sizeof(sz), "%u", unsigned(nCluster));
    return WidenAscii(sz);
}

int RowIconKind(int nScanMode, const _FileInfoItem& item)
{
    bool bFolder = item.nKind == FILE_KIND_DIRECTORY;
    // Everything an Unformatting Scan finds was cut off by the format.
    bool bDeleted = nScanMode == SCAN_MODE_FORMAT || item.nState == FILE_STATE_DELETED;
    if (bFolder)
        return bDeleted ? ROW_ICON_DELETED_FOLDER : ROW_ICON_FOLDER;
    return bDeleted ? ROW_ICON_DELETED_FILE : ROW_ICON_FILE;
}

FileRowTexts MakeFileRowTexts(const _FileInfoItem& item)
{
    FileRowTexts row;
    // The name column comes from the path through NameOfPath, not from strName.
    row.strColumn[0] = NameOfPath(item.strPath);
    row.strColumn[1] = item.strPath;
    row.strColumn[2] = FormatSizeText(item.ullFileSize);
    row.strColumn[3] = item.strDate;
    row.strColumn[4] = FormatFirstCluster(item.nFirstCluster);
    return row;
}
