/*
 * Places the scan panels by fixed offsets: a place per panel at creation, then both panels 230
 * pixels in from the client's right edge, at 200 and 265 below its top.
 */
#include "ScanPanelPlacement.h"

namespace {

const int PANEL_WIDTH = 204;
const int PANEL_HEIGHT = 55;
const int PANEL_RIGHT_MARGIN = 230;
const int QUICK_PANEL_TOP = 200;
const int FORMAT_PANEL_TOP = 265;

KRect SizedRect(int x, int y, int cx, int cy) { return MakeRect(x, y, x + cx, y + cy); }

} // namespace

KRect CreatedPanelRect(int nPanel)
{
    // Any value other than QUICK_SCAN_PANEL gets the format panel's place.
    return nPanel == QUICK_SCAN_PANEL ? SizedRect(600, 200, 180, 60) : SizedRect(600, 400, 180, 55);
}

bool PlaceScanPanels(int nSizeCount, const KRect& rcClient, KRect& rcQuick, KRect& rcFormat)
{
    if (nSizeCount <= 0)
        return false;
    // A client area 1000 wide with top 0 puts the quick panel at 770,200 to 974,255 and the format
    // panel at 770,265 to 974,320.
    int x = rcClient.right - PANEL_RIGHT_MARGIN;
    rcQuick = SizedRect(x, rcClient.top + QUICK_PANEL_TOP, PANEL_WIDTH, PANEL_HEIGHT);
    rcFormat = SizedRect(x, rcClient.top + FORMAT_PANEL_TOP, PANEL_WIDTH, PANEL_HEIGHT);
    return true;
}
