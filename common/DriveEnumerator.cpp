/*
 * Finds the drive letters whose roots are removable and whose device answers the storage query
 * with the USB bus type, then fills one record per root. Every system call goes through the
 * DriveQueries table, so tests drive the same path with fake functions. In test builds, a drive
 * for which the query gives no bus type can still count as USB through the environment's list.
 */
#include "DriveEnumerator.h"

#include "FillDriveInfo.h"
#include "TestDriveSeam.h"

namespace {

DWORD ReadLe32(const BYTE* p)
{
    return DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16) | (DWORD(p[3]) << 24);
}

void WriteLe32(BYTE* p, DWORD v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = BYTE(v >> (8 * i));
}

} // namespace

bool CDriveEnumerator::IsUsbDevice(WCHAR chLetter)
{
    // Builds the device path of the volume: the "\\?\" prefix, then the letter and ":", with no
    // trailing separator; the zero-filled array supplies the terminator.
    WCHAR szDevice[300] = {};
    const WCHAR szPrefix[] = W("\\\\?\\");
    int n = 0;
    for (; szPrefix[n]; ++n)
        szDevice[n] = szPrefix[n];
    szDevice[n++] = chLetter;
    szDevice[n++] = ':';

    bool bAnswered = false; // the storage query gave a bus type
    bool bUsb = false;
    DeviceHandle hDevice = m_queries.pfnOpenDevice(szDevice);
    if (hDevice != INVALID_DEVICE_HANDLE) {
        BYTE abDescriptor[STORAGE_DESCRIPTOR_BYTES] = {};
        // The descriptor's Size field is set to the buffer's size before the query; a reply is
        // used only when it reaches past the 32-bit bus field and fits the buffer.
        WriteLe32(abDescriptor + STORAGE_DESCRIPTOR_SIZE_OFFSET, STORAGE_DESCRIPTOR_BYTES);
        DWORD cbReturned = 0;
        if (m_queries.pfnQueryStorageDeviceDescriptor(hDevice, abDescriptor, STORAGE_DESCRIPTOR_BYTES, &cbReturned) &&
            cbReturned >= STORAGE_DESCRIPTOR_BUS_OFFSET + 4 && cbReturned <= STORAGE_DESCRIPTOR_BYTES) {
            bAnswered = true;
            bUsb = ReadLe32(abDescriptor + STORAGE_DESCRIPTOR_BUS_OFFSET) == STORAGE_BUS_TYPE_USB;
        }
        m_queries.pfnCloseDevice(hDevice);
    }
#ifdef OMBREL_TEST_SEAMS
    TestDrive testDrive;
    if (!bAnswered && FindTestDrive(chLetter, testDrive))
        bUsb = true;
#else
    (void)bAnswered;
#endif
    return bUsb;
}

bool CDriveEnumerator::EnumUsbRemovableDrives()
{
    vecRoots.clear();
    DWORD dwMask = m_queries.pfnGetLogicalDrives();
    for (int i = 0; i < 26; ++i) {
        if (!(dwMask & (DWORD(1) << i)))
            continue;
        WCHAR chLetter = WCHAR('A' + i);
        if (chLetter == 'A' || chLetter == 'B')
            continue;
        const WCHAR szRoot[4] = {chLetter, ':', '\\', 0};
        if (m_queries.pfnGetDriveType(szRoot) != DRIVE_TYPE_REMOVABLE)
            continue;
        if (IsUsbDevice(chLetter))
            vecRoots.push_back(CString(szRoot));
    }
    return true;
}

void BuildDriveInfoList(DriveInfoArray* pOut, const DriveQueries& queries)
{
    CDriveEnumerator enumerator(queries);
    enumerator.EnumUsbRemovableDrives();
    for (const CString& strRoot : enumerator.vecRoots) {
        // A fresh record per drive, so nothing of one drive shows in the next.
        DriveInfo record;
        FillDriveInfo(record, strRoot, queries);
        pOut->push_back(record);
    }
}
