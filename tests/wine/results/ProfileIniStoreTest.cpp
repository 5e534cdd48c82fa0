// The file-type switches read through the platform's profile functions:
// the same table of cases as the store in memory, and the current
// directory's "Wyk.ini" rather than any other.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "FileTypeCases.h"
#include "ProfileIniStore.h"

namespace {

// A fresh folder under the temporary folder, removed with its files.
class CTempFolder {
public:
    CTempFolder()
    {
        WCHAR szDir[MAX_PATH] = {}, szFile[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, szDir);
        ::GetTempFileNameW(szDir, L"ini", 0, szFile);
        ::DeleteFileW(szFile);
        ::CreateDirectoryW(szFile, nullptr);
        m_str = szFile;
    }
    ~CTempFolder()
    {
        ::DeleteFileW((m_str + L"\\Wyk.ini").c_str());
        ::DeleteFileW((m_str + L"\\other.ini").c_str());
        ::RemoveDirectoryW(m_str.c_str());
    }
    const std::wstring& Path() const { return m_str; }

private:
    std::wstring m_str;
};

TEST(ProfileIniStore, SameCasesAsTheStoreInMemory)
{
    CTempFolder folder;
    CProfileIniStore store((folder.Path() + L"\\other.ini").c_str());
    RunFileTypeCases(store);
}

TEST(ProfileIniStore, FileTypesAreReadFromTheCurrentDirectory)
{
    CTempFolder folder;
    WCHAR szOld[MAX_PATH] = {};
    ::GetCurrentDirectoryW(MAX_PATH, szOld);
    ASSERT_TRUE(::WritePrivateProfileStringW(L"CONFIG", L"8004", L"1", (folder.Path() + L"\\Wyk.ini").c_str()));
    ASSERT_TRUE(::SetCurrentDirectoryW(folder.Path().c_str()));
    CProfileIniStore store(FILE_TYPE_INI_FILE);
    bool bOn = IsFileTypeOn(store, 8004);
    bool bOtherOn = IsFileTypeOn(store, 8005);
    ::SetCurrentDirectoryW(szOld);
    EXPECT_TRUE(bOn);
    EXPECT_FALSE(bOtherOn);
    // From another directory the same relative name finds nothing.
    CProfileIniStore storeElsewhere(FILE_TYPE_INI_FILE);
    EXPECT_FALSE(IsFileTypeOn(storeElsewhere, 8004));
}

} // namespace
