// What the find of the results page matches: the file-type groups by the
// last four characters of a record's path, or a typed part of its name.
#pragma once

#include "CString.h"
#include "FileInfoItem.h"

const int FIND_GROUP_COUNT = 12; // entries 0 to 11 of the file filter
const int FIND_TYPE_CUSTOM = 12;

// The last four characters of the path (the whole path when shorter).
CString FindEnding(const CString& strPath);
// One record against the chosen entry: a group compares its endings with
// the record's ending, "Custom" looks for the text anywhere in the name;
// both ignore the case of A to Z. An empty "Custom" text matches all, an
// entry outside 0 to 12 nothing.
bool FindMatches(int nFileType, const CString& strPattern, const _FileInfoItem& item);
// FindMatches, and the record is not of 0 bytes when those are left out.
bool FindAccepts(int nFileType, const CString& strPattern, bool bSkipEmpty, const _FileInfoItem& item);
// The text occurs in strText, ignoring the case of A to Z; "" occurs in all.
bool ContainsIgnoringAsciiCase(const CString& strText, const CString& strPart);
