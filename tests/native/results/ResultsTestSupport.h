// Records and texts for the tables of the results rules.
#pragma once

#include <string>

#include "CString.h"
#include "FileInfoItem.h"
#include "FileSystemCodes.h"

inline CString Wide(const char* psz)
{
    return CString::FromUtf8(psz);
}

inline std::string Utf8(const CString& str)
{
    return str.ToUtf8();
}

// The name is the text after the last backslash, or the whole path when there is none:
// "E:\\Photos\\Beach.jpg" gives "Beach.jpg". The defaults make a deleted one-byte file.
inline _FileInfoItem MakeItem(const char* pszPath, unsigned long long ullSize = 1, int nKind = FILE_KIND_FILE,
                              int nState = FILE_STATE_DELETED)
{
    _FileInfoItem item;
    item.strPath = Wide(pszPath);
    int i = item.strPath.ReverseFind('\\');
    item.strName = i < 0 ? item.strPath : item.strPath.Mid(i + 1);
    item.ullFileSize = ullSize;
    item.nKind = nKind;
    item.nState = nState;
    return item;
}
