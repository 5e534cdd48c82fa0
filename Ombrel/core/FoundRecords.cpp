/*
 * Turns FAT and NTFS scan records into one _FileInfoItem shape. The name is the text after the
 * last backslash. The date becomes "Y-MM-DD HH:MM:SS" text, taken from the record's fields for FAT
 * and converted from a FILETIME for NTFS.
 */
#include "FoundRecords.h"

#include <cstdio>

namespace {

CString AsciiText(const char* psz)
{
    // Widens each byte to a WCHAR and stops at 63 characters; the formatted dates are shorter.
    WCHAR buf[64];
    int n = 0;
    while (psz[n] && n < 63) {
        buf[n] = WCHAR(psz[n]);
        ++n;
    }
    return CString(buf, n);
}

} // namespace

CString NameOfPath(const CString& strPath)
{
    // "C:\a\b.txt" gives "b.txt"; a path without a backslash is its own name, and a trailing
    // backslash gives an empty name.
    int i = strPath.ReverseFind('\\');
    return i < 0 ? strPath : strPath.Mid(i + 1);
}

CString FormatRecordDate(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond)
{
    char sz[64];
    snprintf(sz, sizeof(sz), "%d-%02d-%02d %02d:%02d:%02d", nYear, nMonth, nDay, nHour, nMinute, nSecond);
    return AsciiText(sz);
}

CString FileTimeDateText(FILETIME ft)
{
    ULONGLONG t = (ULONGLONG(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    // A time with the top bit set gives an empty date text.
    if (t >= (1ULL << 63))
        return CString();
    // 100-ns ticks to whole seconds, truncating; nRest is the time of day.
    long long nSeconds = (long long)(t / 10000000ULL);
    long long nDays = nSeconds / 86400;
    long long nRest = nSeconds % 86400;
    // Days since 1970-01-01, then the civil date of the proleptic Gregorian
    // calendar, as the system's own conversion gives it.
    long long z = nDays - 134774 + 719468;
    // An era is a 400-year cycle of 146097 days. Traced for ft = 0: z = 584694, era 4, doe 306,
    // yoe 0, doy 306, mp 10, day 1. Since mp 10 and 11 are January and February of the next year,
    // month 1 and year 1601.
    long long era = (z >= 0 ? z : z - 146096) / 146097;
    long long doe = z - era * 146097;
    long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long long mp = (5 * doy + 2) / 153;
    int nDay = int(doy - (153 * mp + 2) / 5 + 1);
    int nMonth = int(mp < 10 ? mp + 3 : mp - 9);
    int nYear = int(yoe + era * 400 + (nMonth <= 2 ? 1 : 0));
    return FormatRecordDate(nYear, nMonth, nDay, int(nRest / 3600), int(nRest % 3600 / 60), int(nRest % 60));
}

_FileInfoItem ConvertFatFileInfo(const _FileInfoFat& info, const CString& strFileSystem)
{
    _FileInfoItem item;
    item.strPath = info.strPath;
    item.strName = NameOfPath(info.strPath);
    item.nFirstCluster = info.dwFirstCluster;
    item.nParentCluster = info.dwParentCluster;
    item.nDirCluster = info.dwDirCluster;
    // The record's fields are formatted as they are, without range checks.
    item.strDate = FormatRecordDate(info.wYear, info.byMonth, info.byDay, info.byHour, info.byMinute, info.bySecond);
    item.ullFileSize = info.ullSize;
    item.nState = int(info.dwState);
    item.nKind = int(info.dwKind);
    item.dwAttributes = info.dwAttributes;
    item.strFileSystem = strFileSystem;
    return item;
}

_FileInfoItem ConvertNtfsFileInfo(const _FileInfoNtfs& info)
{
    _FileInfoItem item;
    item.ullMftNumber = info.ullMftNumber;
    item.ullParentMftNumber = info.ullParentMftNumber;
    item.strPath = info.strPath;
    item.strName = NameOfPath(info.strPath);
    item.strDate = FileTimeDateText(info.ftTime);
    item.ullFileSize = info.ullSize;
    item.nState = int(info.dwState);
    item.nKind = int(info.dwKind);
    item.dwAttributes = info.dwAttributes;
    // NTFS records leave the cluster fields at their defaults, and FAT records leave the MFT
    // numbers at theirs; only FAT takes the file-system name from the caller.
    item.strFileSystem = W("NTFS");
    return item;
}
