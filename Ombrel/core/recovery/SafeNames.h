// Names for recovered files. The names come from the scanned volume, which
// may be damaged or crafted, and the program runs elevated: a name is made
// harmless before it is joined to the folder the user chose, and an
// existing file there is never replaced.
#pragma once

#include <functional>

#include "CString.h"

const int SAFE_NAME_MAX = 255;
// Paths of this length and above need the "\\?\" form on Windows.
const int SHORT_PATH_LIMIT = 260;

// \ / : * ? " < > | and characters below 0x20 become "_"; trailing dots
// and spaces go; "", "." and ".." become "unnamed"; a device name (CON,
// PRN, AUX, NUL, CONIN$, CONOUT$, COM and LPT with 0-9 or a superscript
// 1-3, in any case, with any extension, dots or spaces) gets a "_" in
// front; at most SAFE_NAME_MAX characters, keeping a short extension.
CString MakeSafeFileName(const CString& strName);
// strFolder + "\" + strName; false when the name could leave the folder.
bool JoinInsideFolder(const CString& strFolder, const CString& strName, CString& strPath);
// "name.ext", then "name (2).ext", "name (3).ext"…: the first name that
// fTaken denies; a numbered name keeps within SAFE_NAME_MAX. False when
// none up to a bound is free.
bool ChooseFreeName(const CString& strSafeName, const std::function<bool(const CString&)>& fTaken, CString& strName);
// The same in strFolder: the first path that fExists denies.
bool ChooseFreePath(const CString& strFolder, const CString& strSafeName,
                    const std::function<bool(const CString&)>& fExists, CString& strPath);
// An absolute path as the platform takes it: unchanged while shorter than
// SHORT_PATH_LIMIT, else in the "\\?\" form ("\\?\UNC\" for a share).
// False for a long path that has no such form (a relative one).
bool ToPlatformPath(const CString& strPath, CString& strOut);
