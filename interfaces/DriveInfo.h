// One USB drive as the drive-information library reports it. Vectors of
// these cross from Pelnor to the program as they lie in memory: the program
// only reads and copies them inside the reply's handler.
#pragma once

#include <vector>

#include "CString.h"
#include "TvTypes.h"

struct DriveInfo {
    int32_t nReserved = 0;
    CString strRoot;       // "E:\"
    CString strType;       // "Removable Storage Device" or "Fixed Storage Device"
    double dTotalGB = 0;
    double dFreeGB = 0;    // free to the calling user
    double dUsedGB = 0;
    CString strFileSystem; // as the volume query reports it
    BYTE bReserved = 0;
    double dUsedRatio = 0; // 0 to 1
};

typedef std::vector<DriveInfo> DriveInfoArray;
