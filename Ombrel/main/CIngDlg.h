// The progress dialog of a scan or a recovery.
#pragma once

#include <windows.h>

const int ING_RECOVER = 0;
const int ING_SCAN = 1;

class CIngDlg {
public:
    int nMode = ING_SCAN;
    // Runs until the work reports 100 percent (1) or the user stops it (2).
    INT_PTR DoModal(HWND = nullptr) { return 1; }
};
