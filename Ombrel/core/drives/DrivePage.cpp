/*
 * Formats drive rows and finds drives by their root. Before a scan it checks that the chosen drive
 * is still the same volume, and for the selected drive it answers whether there is a disk and
 * whether an Unformatting Scan is allowed, by file-system code.
 */
#include "DrivePage.h"

#include <cstdio>

#include "FileSystemNames.h"

CString GigabytesText(double dGB)
{
    // Wide enough for any double in fixed notation, so nothing is cut.
    char szText[400] = {};
    // "%.02f" rounds to two decimals: 7.5 gives "7.50 GB".
    std::snprintf(szText, sizeof(szText), "%.02f GB", dGB);
    return CString::FromUtf8(szText);
}

DriveRowTexts MakeDriveRowTexts(const DriveInfo& drive)
{
    DriveRowTexts texts;
    texts.strRoot = drive.strRoot;
    texts.strCapacity = GigabytesText(drive.dTotalGB);
    texts.strFree = GigabytesText(drive.dFreeGB);
    texts.strFileSystem = drive.strFileSystem;
    return texts;
}

int FindDriveByRoot(const DriveInfoArray& vecDrives, const CString& strRoot)
{
    for (size_t i = 0; i < vecDrives.size(); ++i)
        if (vecDrives[i].strRoot == strRoot)
            return int(i);
    return -1;
}

DriveInfoArray DriveToScan(const DriveInfoArray& vecChosen, const DriveInfoArray& vecDrives)
{
    DriveInfoArray vecScan;
    if (vecChosen.empty())
        return vecScan;
    const DriveInfo& chosen = vecChosen.front();
    // Only the first chosen record is used; any further ones are ignored.
    int nIndex = FindDriveByRoot(vecDrives, chosen.strRoot);
    if (nIndex < 0)
        return vecScan;
    const DriveInfo& now = vecDrives[size_t(nIndex)];
    // Both the file system and the exact capacity (compared as doubles) must match, so a stick of
    // another size under the same letter gives an empty result.
    if (now.strFileSystem == chosen.strFileSystem && now.dTotalGB == chosen.dTotalGB)
        vecScan.push_back(now);
    return vecScan;
}

bool IsFormatScanAllowed(const CString& strFileSystem)
{
    int nCode = FileSystemCodeOf(strFileSystem);
    return nCode != FS_NTFS && nCode != FS_EXFAT;
}

void AnswerHaveDisk(const DriveInfoArray& vecSelected, BOOL& bHaveDisk, BOOL& bFormatScanAllowed)
{
    if (vecSelected.empty()) {
        bHaveDisk = FALSE;
        return;
    }
    bHaveDisk = TRUE;
    // The file system of the first selected record alone decides the second answer.
    bFormatScanAllowed = IsFormatScanAllowed(vecSelected.front().strFileSystem) ? TRUE : FALSE;
}
