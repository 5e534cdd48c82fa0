// The one walk from a volume's root down a stored path ("E:\docs\old": the
// drive, then one folder name a level). Each file system gives only how it
// finds one name in one directory, and says itself what a name that is not
// found means for its caller.
#pragma once

#include <functional>

#include "CString.h"

// Calls fnPiece with each name of the path after its drive, in order, until
// it answers false; a run of "\" counts as one, and a path that names only
// its drive (or is empty or null) has no names. False when fnPiece did.
bool ForEachPathName(const WCHAR* pszPath, const std::function<bool(const CString&)>& fnPiece);

// Walks pszPath down from the directory that dir names. fnFind(dir, name,
// found) looks for one name in one directory: false when the name is not
// there or the directory cannot be read. True when every name was found,
// dir then naming the folder at the path's end; false at the first name
// that was not, dir then naming the last folder found.
template <typename Directory, typename FindFn>
bool WalkPath(const WCHAR* pszPath, Directory& dir, FindFn fnFind)
{
    return ForEachPathName(pszPath, [&](const CString& strName) {
        Directory found = Directory();
        if (!fnFind(dir, strName, found))
            return false;
        dir = found;
        return true;
    });
}
