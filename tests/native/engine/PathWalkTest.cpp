// The walk that every file system resolves a stored path with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "util/PathWalk.h"

namespace {

// Collects each name ForEachPathName yields, in UTF-8; the callback returns true for every name,
// so all of them are collected.
std::vector<std::string> NamesOf(const WCHAR* pszPath)
{
    std::vector<std::string> names;
    ForEachPathName(pszPath, [&](const CString& strName) {
        names.push_back(strName.ToUtf8());
        return true;
    });
    return names;
}

} // namespace

TEST(PathWalk, TheNamesAfterTheDriveComeInOrder)
{
    struct NamesCase {
        const WCHAR* pszPath;
        std::vector<std::string> names;
    };
    // Null, empty and drive-only paths yield no names. Doubled, leading and trailing backslashes
    // give no empty names, so the last case yields only docs and old.
    const NamesCase aCases[] = {
        {nullptr, {}},
        {W(""), {}},
        {W("E:"), {}},
        {W("E:\\"), {}},
        {W("E:\\docs"), {"docs"}},
        {W("E:\\docs\\sub deep\\x.txt"), {"docs", "sub deep", "x.txt"}},
        {W("\\\\E:\\\\docs\\\\\\old\\"), {"docs", "old"}},
    };
    for (const NamesCase& c : aCases)
        EXPECT_EQ(NamesOf(c.pszPath), c.names) << (c.pszPath ? CString(c.pszPath).ToUtf8() : "(null)");
}

TEST(PathWalk, AWalkEndsAtTheFirstNameThatIsNotFound)
{
    // Directories are numbers here; each holds its names at ten times itself.
    auto fnFind = [](int nDir, const CString& strName, int& nFound) {
        if (strName == W("missing"))
            return false;
        // A found name maps to ten times its directory plus its length, so E:\ab\cde goes 1, then
        // 12, then 123.
        nFound = nDir * 10 + strName.GetLength();
        return true;
    };
    int nDir = 1;
    EXPECT_TRUE(WalkPath(W("E:\\ab\\cde"), nDir, fnFind));
    EXPECT_EQ(nDir, 123);
    nDir = 1;
    // The walk fails at missing and leaves nDir at the last directory reached, 12.
    EXPECT_FALSE(WalkPath(W("E:\\ab\\missing\\cde"), nDir, fnFind));
    EXPECT_EQ(nDir, 12);
    nDir = 1;
    // A drive alone holds no names, so the walk succeeds with nDir still 1.
    EXPECT_TRUE(WalkPath(W("E:"), nDir, fnFind));
    EXPECT_EQ(nDir, 1);
}
