/*
 * Turns the engine's FAT and NTFS file records into the _FileInfoItem shown in the results. The
 * name is taken from the path's last component, and dates are written as "year-mm-dd hh:mm:ss"
 * text. NTFS FILETIME counts are first turned into calendar fields by integer arithmetic.
 */
#include "FoundRecords.h"

#include <cstdio>

namespace {

CString AsciiText(const char* psz)
{
    WCHAR buf[64];
    int n = 0;
    // At most 63 characters are widened byte by byte, which leaves room for any date text made
    // here.
    while (psz[n] && n < 63) {
        buf[n] = WCHAR(psz[n]);
        ++n;
    }
    return CString(buf, n);
}

} // namespace

CString NameOfPath(const CString& strPath)
{
    int i = strPath.ReverseFind('\\');
    return i < 0 ? strPath : strPath.Mid(i + 1);
}

CString FormatRecordDate(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond)
{
    char sz[64];
    snprintf(sz, sizeof(sz), "%d-%02d-%02d %02d:%02d:%02d", nYear, nMonth, nDay, nHour, nMinute, nSecond);
    return AsciiText(sz);
}

bool FileTimeToFields(FILETIME ft, int& nYear, int& nMonth, int& nDay, int& nHour, int& nMinute, int& nSecond)
{
    ULONGLONG t = (ULONGLONG(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    // Values from 2^63 up are refused so the signed day count cannot overflow; FileTimeDateText
    // then returns an empty date.
    if (t >= (1ULL << 63))
        return false;
    long long nSeconds = (long long)(t / 10000000ULL);
    long long nDays = nSeconds / 86400;
    long long nRest = nSeconds % 86400;
    nHour = int(nRest / 3600);
    nMinute = int(nRest % 3600 / 60);
    nSecond = int(nRest % 60);
    // Days since 1970-01-01, then the civil date of the proleptic Gregorian
    // calendar.
    long long z = nDays - 134774 + 719468;
    // 146097 is the number of days in 400 Gregorian years. Worked case for a FILETIME of 0: nDays
    // 0 gives z 584694, era 4, doe 306, yoe 0, doy 306 and mp 10, hence day 1, month 1 and year
    // 1601.
    long long era = (z >= 0 ? z : z - 146096) / 146097;
    long long doe = z - era * 146097;
    long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long long mp = (5 * doy + 2) / 153;
    nDay = int(doy - (153 * mp + 2) / 5 + 1);
    nMonth = int(mp < 10 ? mp + 3 : mp - 9);
    nYear = int(yoe + era * 400 + (nMonth <= 2 ? 1 : 0));
    return true;
}

CString FileTimeDateText(FILETIME ft)
{
    int y, mo, d, h, mi, s;
    if (!FileTimeToFields(ft, y, mo, d, h, mi, s))
        return CString();
    return FormatRecordDate(y, mo, d, h, mi, s);
}

_FileInfoItem ConvertFatFileInfo(const _FileInfoFat& info, const CString& strFileSystem)
{
    _FileInfoItem item;
    item.strPath = info.strPath;
    item.strName = NameOfPath(info.strPath);
    item.nFirstCluster = info.dwFirstCluster;
    item.nParentCluster = info.dwParentCluster;
    item.nDirCluster = info.dwDirCluster;
    item.strDate = FormatRecordDate(info.wYear, info.byMonth, info.byDay, info.byHour, info.byMinute, info.bySecond);
    item.ullFileSize = info.ullSize;
    item.nState = int(info.dwState);
    item.nKind = int(info.dwKind);
    item.dwAttributes = info.dwAttributes;
    // The engine's reserved field carries the record flags that FormatPaths reads, such as
    // FAT_RECORD_OLD_LAYOUT and FAT_RECORD_OLD_ROOT.
    item.dwRecordFlags = info.dwReserved;
    item.strFileSystem = strFileSystem;
    return item;
}

_FileInfoItem ConvertNtfsFileInfo(const _FileInfoNtfs& info)
{
    // NTFS records fill the MFT numbers instead of any cluster field, and their file system is
    // always set to "NTFS".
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
    item.strFileSystem = W("NTFS");
    return item;
}
