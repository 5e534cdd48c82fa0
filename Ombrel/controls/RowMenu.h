// Tracks the report list's row menu and returns the chosen command id (0:
// dismissed). Test builds may answer in its place, since an automated run
// has nobody to pick a menu entry; a release build always tracks the menu.
#pragma once

#include <windows.h>

UINT TrackRowMenu(HMENU hMenu, int x, int y, HWND hOwner);

#ifdef OMBREL_TEST_SEAMS
typedef UINT (*PFN_TRACK_ROW_MENU)(HMENU hMenu, int x, int y, HWND hOwner);
// Null puts the real menu back.
void SetTrackRowMenuForTest(PFN_TRACK_ROW_MENU pfn);
#endif
