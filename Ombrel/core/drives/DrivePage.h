// What the drive page decides without a window: the texts of a drive row,
// which record a selected row stands for, and the answer to
// "Cmd_Om_ISHAVEDISK".
#pragma once

#include "CString.h"
#include "DriveInfo.h"

// A size in gibibytes as the drive list shows it: "%.02f GB" (7.46 GB).
CString GigabytesText(double dGB);

// The four cells of a drive row: root, capacity, free space, file system.
struct DriveRowTexts {
    CString strRoot;
    CString strCapacity;
    CString strFree;
    CString strFileSystem;
};
DriveRowTexts MakeDriveRowTexts(const DriveInfo& drive);

// The first record whose root equals the text exactly (case matters);
// -1 when none does.
int FindDriveByRoot(const DriveInfoArray& vecDrives, const CString& strRoot);

// An Unformatting Scan is offered for every file system but "NTFS" and
// "exFAT", compared exactly.
bool IsFormatScanAllowed(const CString& strFileSystem);

// The answer for the selected drives (none or one): a drive is selected,
// and the Unformatting Scan is allowed for it. With no drive the second
// answer keeps its last value.
void AnswerHaveDisk(const DriveInfoArray& vecSelected, BOOL& bHaveDisk, BOOL& bFormatScanAllowed);
