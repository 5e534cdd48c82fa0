/*
 * ProgramFolderFromModulePath cuts a module path back to its folder with no trailing backslash,
 * giving "C:" for a drive's root and an empty string when there is no backslash. GetProgramFolder
 * returns TRUE and the same non-empty folder on every call.
 */
#include "ProgramFolder.h"

#include <gtest/gtest.h>

TEST(ProgramFolder, FolderOfAModulePath)
{
    struct Case {
        const WCHAR* pszPath;
        const WCHAR* pszFolder;
    } cases[] = {
        {W("C:\\Tools\\Ombrel.exe"), W("C:\\Tools")},
        {W("C:\\Ombrel.exe"), W("C:")}, // a drive's root: the libraries are looked for as C:\Pelnor.dll
        {W("C:\\Tools\\"), W("C:")},
        {W("\\\\server\\share\\Ombrel.exe"), W("\\\\server\\share")},
        {W("Ombrel.exe"), W("")},
        {W(""), W("")},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(ProgramFolderFromModulePath(c.pszPath) == c.pszFolder) << CString(c.pszPath).ToUtf8();
}

TEST(ProgramFolder, IsReadOnceAndKept)
{
    CString strFirst, strSecond;
    EXPECT_EQ(GetProgramFolder(strFirst), TRUE);
    EXPECT_FALSE(strFirst.IsEmpty());
    EXPECT_EQ(GetProgramFolder(strSecond), TRUE);
    EXPECT_TRUE(strFirst == strSecond);
}
