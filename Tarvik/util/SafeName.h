// The one rule by which every file system's names are reported: the caller
// builds folders and output paths from them, so a name may not carry a
// separator or a control character.
#pragma once

#include "CString.h"

// The name with "_" in place of each "\", "/" and control character.
CString SafeName(const CString& strName);
