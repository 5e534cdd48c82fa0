// The folder below a drive's root where a scan places what it found without
// a folder it can name: the files of a directory that a format cut off from
// the tree, or of an NTFS folder whose record is gone or cannot be trusted.
#pragma once

#include "TvTypes.h"

const WCHAR LOST_FOLDER_NAME[] = W("Unknow Folder");
