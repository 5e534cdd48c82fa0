// The folder of the program file, without a trailing backslash: the
// libraries, language files, settings and statistics are found through it.
#pragma once

#include "CString.h"
#include "TvTypes.h"

// The module path cut before its last separator, trailing separators
// dropped first; empty when it holds none.
CString ProgramFolderFromModulePath(const CString& strPath, WCHAR chSeparator = '\\');

// The program file's folder, read now; empty when its path cannot be read
// whole. Each platform has its side (ProgramFolderWin32.cpp,
// ProgramFolderPosix.cpp).
CString ReadProgramFolder();

// Read once and kept; empty (and read again next time) when the program's
// path cannot be read whole.
BOOL GetProgramFolder(CString& strFolder);
