// Whether a scan read all it meant to read, and what the program tells the
// user when it did not: a drive pulled out during a scan, or gone before
// it, leaves results that are not the whole drive's, and the results page
// alone cannot show that.
#pragma once

#include "CString.h"

enum ScanReach {
    SCAN_REACH_WHOLE = 0,   // every read the scan made succeeded (or none was asked for)
    SCAN_REACH_NOT_OPENED,  // the engine could not open the volume: nothing was read
    SCAN_REACH_READ_FAILED, // a read of the volume failed: what was found before it is kept
    SCAN_REACH_ROOT_UNREAD, // NTFS: the root folder's record cannot be read as a folder's: no present file is listed
};

// From what the engine said: whether it was asked to open the volume and
// did, whether a read of the volume failed afterwards, and whether the
// root folder of an NTFS volume could not be listed (its deleted files
// are found all the same, by the MFT scan).
ScanReach ScanReachOf(bool bInitCalled, bool bOpened, bool bReadFailed, bool bRootUnread = false);

// The notice shown with the results of a scan that fell short; empty for a
// whole one.
CString ScanReachNotice(ScanReach eReach);
