// Test builds only: what a Wine test cannot arrange from outside (an
// unreadable module path, a process below high integrity, no one to press
// OK on a message box) is asked of the environment, and the start-up
// writes what it did into a trace file. A release build has none of it.
#pragma once

#include <windows.h>

#ifdef OMBREL_TEST_SEAMS

// The environment variable is set to "1".
bool SeamFlag(const WCHAR* pszName);
// Appends one line to the file named by OMBREL_TEST_TRACE, when it is set.
void SeamTrace(const WCHAR* pszFormat, ...);
// Appends cchText characters of the text, as UTF-8, to the file. A file
// that another process holds is tried again briefly; a line that could not
// be written is named in the trace (the debugger output when it was a
// trace line).
void SeamAppendText(const WCHAR* pszFile, const WCHAR* pszText, int cchText);

#else

inline bool SeamFlag(const WCHAR*) { return false; }
inline void SeamTrace(const WCHAR*, ...) {}

#endif

const WCHAR SEAM_NO_MODULE_PATH[] = L"OMBREL_TEST_NO_MODULE_PATH";
const WCHAR SEAM_NOT_ELEVATED[] = L"OMBREL_TEST_NOT_ELEVATED";
const WCHAR SEAM_NO_MESSAGE_BOX[] = L"OMBREL_TEST_NO_MESSAGE_BOX";
