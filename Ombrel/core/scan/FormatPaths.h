// Places the records of an Unformatting Scan under folders: the root
// listing's deleted records keep their paths, the entries of a lost
// directory at the top go below "Unknow Folder" (one that lay in the root,
// or whose folder entry no record holds: it lay in a folder still present,
// or its slot was taken again), and any deeper entry goes below each folder
// placed before it that is its directory. A directory is taken up after the
// one that holds its folder entry, wherever the two lie on the volume.
// Folders only serve to place other records; the files and the kept root
// records are the result, in the order they came.
#pragma once

#include <vector>

#include "FileInfoItem.h"

// A reused cluster would otherwise double the copies at every level.
const size_t MAX_PLACEMENTS_PER_RECORD = 32;
// Levels below "Unknow Folder", as deep as a Quick Scan descends: a chain of
// directory clusters that name each other, each placed below the last,
// would otherwise make paths, and the memory they take, grow with the
// square of the records.
const unsigned MAX_PLACEMENT_DEPTH = 256;

// strRoot: the drive root without trailing backslash ("E:"); items: the
// records of the root listing, then those of the sweep.
std::vector<_FileInfoItem> RebuildFormatPaths(const CString& strRoot, const std::vector<_FileInfoItem>& items);
