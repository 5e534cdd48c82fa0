// Engine records of either family turned into found-file records, with the
// record's date as text.
#pragma once

#include "FileInfo.h"
#include "FileInfoItem.h"

// The text after the last "\" of a path; the whole path when it has none.
CString NameOfPath(const CString& strPath);

// "%d-%02d-%02d %02d:%02d:%02d": year, month, day, hour, minute, second.
CString FormatRecordDate(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond);

// A FILETIME (100 ns steps since 1601-01-01, UTC) as calendar fields in
// UTC, as the system's conversion gives them. Values of 2^63 and above name
// no time: false, and the fields are left alone.
bool FileTimeToFields(FILETIME ft, int& nYear, int& nMonth, int& nDay, int& nHour, int& nMinute, int& nSecond);
// That time as the record's date text; empty for a value of 2^63 and above.
CString FileTimeDateText(FILETIME ft);

// strFileSystem: the name of the scanned drive's file system.
_FileInfoItem ConvertFatFileInfo(const _FileInfoFat& info, const CString& strFileSystem);
_FileInfoItem ConvertNtfsFileInfo(const _FileInfoNtfs& info);
