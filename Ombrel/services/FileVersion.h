// The version text of a file from its version resource.
#pragma once

#include <windows.h>

#include "CString.h"

// "%i.%i.%i.%i" of the fixed file version; "0.0.0.0" for a file without one.
CString GetFileVersionString(const CString& strPath);
