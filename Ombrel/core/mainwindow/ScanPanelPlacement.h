// Where the two scan panels sit on the drive page: a first place when they
// are created, then, from the main window's second WM_SIZE on, 230 pixels
// from the right edge of its client area, one under the other.
#pragma once

#include "BkTypes.h"

const int QUICK_SCAN_PANEL = 1;
const int FORMAT_SCAN_PANEL = 2;

// The rectangle a panel gets when it is created.
KRect CreatedPanelRect(int nPanel);

// The rectangles of both panels for a client area; false (nothing placed)
// for the first WM_SIZE, which arrives while the window is being created
// and before the panels exist. nSizeCount counts the earlier WM_SIZE
// messages.
bool PlaceScanPanels(int nSizeCount, const KRect& rcClient, KRect& rcQuick, KRect& rcFormat);
