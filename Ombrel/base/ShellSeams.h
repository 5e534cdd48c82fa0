// The shell calls that open other programs or ask the user for a folder.
// Test builds can answer them from the environment, since an automated run
// under Wine must neither launch Explorer or a browser nor wait for a
// person at the folder picker:
// - OMBREL_TEST_SHELL_LOG names a file; each open appends "verb<TAB>target"
//   (verb "" for the default verb) to it instead of running the shell.
// - OMBREL_TEST_PICK_FOLDER is the folder the picker answers; "" (set but
//   empty) answers Cancel. Several answers separated by "|" are given in
//   turn, the last one again and again.
// A release build has none of it.
#pragma once

#include <windows.h>

#include "CString.h"

// ShellExecuteW with the verb (null: the default verb) and the target.
void ShellOpen(HWND hOwner, const WCHAR* pszVerb, const WCHAR* pszTarget, int nShow);
// The shell's folder picker; false on Cancel or a pick that is no
// file-system folder. The picker's item list is freed.
bool BrowseForFolder(HWND hOwner, const WCHAR* pszTitle, CString& strFolder);
