// What the drive page decides without a window: the texts of a drive row,
// which record a selected row stands for, the answer to
// "Cmd_Om_ISHAVEDISK", and which drive a confirmed scan runs on.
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

// The drive a scan's Yes runs on (none or one record): the drive chosen at
// the panel's click, as the drives known now describe it. The list may have
// been refilled while the question was open (a stick plugged in or pulled);
// the chosen drive is found by its root, and counts as gone when no drive
// has that root any more or the one there now is another volume (another
// file system or capacity: a different stick in the same letter). Gone:
// nothing is scanned.
DriveInfoArray DriveToScan(const DriveInfoArray& vecChosen, const DriveInfoArray& vecDrives);

// An Unformatting Scan is offered for every file system but "NTFS" and
// "exFAT", compared exactly.
bool IsFormatScanAllowed(const CString& strFileSystem);

// The answer for the selected drives (none or one): a drive is selected,
// and the Unformatting Scan is allowed for it. With no drive the second
// answer keeps its last value.
void AnswerHaveDisk(const DriveInfoArray& vecSelected, BOOL& bHaveDisk, BOOL& bFormatScanAllowed);
