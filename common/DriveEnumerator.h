// Lists the USB removable drives, A: and B: left out, in letter order.
#pragma once

#include <vector>

#include "CString.h"
#include "DriveInfo.h"
#include "DriveQueries.h"

class CDriveEnumerator {
public:
    explicit CDriveEnumerator(const DriveQueries& queries = SystemDriveQueries()) : m_queries(queries) {}

    // Replaces vecRoots with the roots ("E:\") of the drives found; always true.
    bool EnumUsbRemovableDrives();

    std::vector<CString> vecRoots;

private:
    bool IsUsbDevice(WCHAR chLetter);

    const DriveQueries& m_queries;
};

// Appends one record per USB removable drive.
void BuildDriveInfoList(DriveInfoArray* pOut, const DriveQueries& queries = SystemDriveQueries());
