// Everything that happens before and after the main window's modal run.
#pragma once

#include <windows.h>

#include "CString.h"
#include "CommandLineOptions.h"

extern const WCHAR SINGLE_INSTANCE_MAPPING[];
extern const WCHAR LOCAL_ENGINE_MAPPING[];

// Exit codes of the entry.
const int EXIT_MODULE_FAILED = -1;
const int EXIT_NO_COMMAND_LINE = -2;
const int EXIT_RELAUNCHED = -3;

// The module, its path and folder, and "Install Path" on the first run.
HRESULT InitModule(HINSTANCE hInstance);
BOOL IsProcessNotElevated();
// FALSE: this process ends.
BOOL RelaunchElevatedIfNeeded();
BOOL RunAsAdmin(const CCommandLineOptions& options, const WCHAR* pszProgramPath);
// "RICHED20.DLL" from the system folder, once.
void LoadRichEdit();
// The main window's modal result, or 0.
int RunApplication();
// FALSE: another instance runs (its window has been brought up) or the
// check failed; this process ends.
BOOL CheckSingleInstance();
void LoadSkinResources();
void SetDefaultUiFont();
void AllowDropFromLowerIntegrity();
