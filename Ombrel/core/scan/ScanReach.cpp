/*
 * Ranks what the engine reported into one ScanReach and maps each shortfall to the notice shown
 * with the results.
 */
#include "ScanReach.h"

#include "FileListRules.h"

ScanReach ScanReachOf(bool bInitCalled, bool bOpened, bool bReadFailed, bool bRootUnread)
{
    // The order of the tests sets precedence: a volume that never opened outranks a failed read,
    // which outranks an unread root. When no opening was attempted, the scan counts as whole.
    if (bInitCalled && !bOpened)
        return SCAN_REACH_NOT_OPENED;
    if (bOpened && bReadFailed)
        return SCAN_REACH_READ_FAILED;
    return bOpened && bRootUnread ? SCAN_REACH_ROOT_UNREAD : SCAN_REACH_WHOLE;
}

CString ScanReachNotice(ScanReach eReach)
{
    switch (eReach) {
    case SCAN_REACH_NOT_OPENED:
        return WidenAscii("The scan is incomplete: the drive could not be read (was it removed?), "
                          "so nothing could be found on it.");
    case SCAN_REACH_READ_FAILED:
        return WidenAscii("The scan is incomplete: part of the drive could not be read (was it removed?). "
                          "Only what was found before that is shown.");
    case SCAN_REACH_ROOT_UNREAD:
        return WidenAscii("The scan is incomplete: the drive's root folder could not be read, so the files still on it "
                          "are not listed. The deleted files found are shown.");
    case SCAN_REACH_WHOLE:
        break;
    }
    // SCAN_REACH_WHOLE and any value outside the enum give an empty notice.
    return CString();
}
