/*
 * Test builds only: reads the environment variable's list of test drives anew at each lookup and
 * parses its ";"-separated entries into letter, file system and size.
 */
#ifdef OMBREL_TEST_SEAMS

#include "TestDriveSeam.h"

#include <cstdlib>

namespace {

WCHAR UpperLetter(WCHAR ch) { return (ch >= 'a' && ch <= 'z') ? WCHAR(ch - ('a' - 'A')) : ch; }

CString ReadTestDriveList()
{
#ifdef _WIN32
    // The environment of the process, not the C runtime's copy of it, so that
    // a list set after the library was loaded is seen.
    WCHAR szList[1024] = {};
    DWORD cch = GetEnvironmentVariableW(L"OMBREL_TEST_USB_DRIVES", szList, 1024);
    // A return of 0 means the variable is unset, and one of 1024 or more means the value did not
    // fit, the call then giving the size needed; both give an empty list.
    return (cch > 0 && cch < 1024) ? CString(szList) : CString();
#else
    return CString::FromUtf8(std::getenv("OMBREL_TEST_USB_DRIVES"));
#endif
}

} // namespace

std::vector<TestDrive> ParseTestDrives(const WCHAR* pszList)
{
    std::vector<TestDrive> drives;
    if (!pszList)
        return drives;
    const WCHAR* p = pszList;
    while (*p) {
        const WCHAR* pEnd = p;
        while (*pEnd && *pEnd != ';')
            ++pEnd;
        // letter [":" file system [":" total bytes]]
        WCHAR ch = UpperLetter(*p);
        // Empty entries and those not starting with a letter are skipped. The size stops at its
        // first non-digit, so "e:exFAT:2048x;7" gives E: with exFAT and 2048 bytes, and "7" gives
        // nothing.
        if (pEnd > p && ch >= 'A' && ch <= 'Z') {
            TestDrive drive;
            drive.chLetter = ch;
            const WCHAR* q = p + 1;
            if (q < pEnd && *q == ':') {
                const WCHAR* pName = ++q;
                while (q < pEnd && *q != ':')
                    ++q;
                drive.strFileSystem = CString(pName, int(q - pName));
                if (q < pEnd && *q == ':')
                    for (++q; q < pEnd && *q >= '0' && *q <= '9'; ++q)
                        drive.ullTotalBytes = drive.ullTotalBytes * 10 + ULONGLONG(*q - '0');
            }
            drives.push_back(drive);
        }
        p = *pEnd ? pEnd + 1 : pEnd;
    }
    return drives;
}

bool FindTestDrive(WCHAR chLetter, TestDrive& drive)
{
    CString strList = ReadTestDriveList();
    for (const TestDrive& d : ParseTestDrives(strList)) {
        if (d.chLetter == UpperLetter(chLetter)) {
            drive = d;
            return true;
        }
    }
    return false;
}

#endif
