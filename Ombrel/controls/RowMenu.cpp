/*
 * With TPM_RETURNCMD, the chosen id is the return value and no WM_COMMAND reaches the owner. In
 * test-seam builds, a hook set by SetTrackRowMenuForTest answers first.
 */
#include "RowMenu.h"

namespace {

#ifdef OMBREL_TEST_SEAMS
PFN_TRACK_ROW_MENU s_pfnTrack = nullptr;
#endif

} // namespace

#ifdef OMBREL_TEST_SEAMS
void SetTrackRowMenuForTest(PFN_TRACK_ROW_MENU pfn)
{
    s_pfnTrack = pfn;
}
#endif

UINT TrackRowMenu(HMENU hMenu, int x, int y, HWND hOwner)
{
#ifdef OMBREL_TEST_SEAMS
    if (s_pfnTrack)
        return s_pfnTrack(hMenu, x, y, hOwner);
#endif
    return (UINT)::TrackPopupMenu(hMenu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, x, y, 0,
                                  hOwner, nullptr);
}
