/*
 * Tests SortShownItems, which sorts the first n items by a column in either direction, and
 * SortAscendingForClick, which turns a click count into a direction. The tests use column 0 for
 * name, 1 for path, 2 for size, 3 for date and 4 for first cluster. Column 9 leaves the order
 * unchanged.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ResultsTestSupport.h"
#include "SortKeys.h"

namespace {

// Collects the names in vector order, so one EXPECT_EQ checks a whole ordering.
std::vector<std::string> Names(const std::vector<_FileInfoItem>& vec)
{
    std::vector<std::string> v;
    for (const _FileInfoItem& item : vec)
        v.push_back(Utf8(item.strName));
    return v;
}

typedef std::vector<std::string> Names_t;

// The order compares code units without folding case, so 'A' (0x41) comes before 'a' (0x61).
TEST(SortKeys, NamesByCodeUnitsBothWays)
{
    std::vector<_FileInfoItem> vec = {MakeItem("E:\\b.txt"), MakeItem("E:\\A.txt"), MakeItem("E:\\a.txt")};
    SortShownItems(vec, 3, 0, true);
    EXPECT_EQ((Names_t{"A.txt", "a.txt", "b.txt"}), Names(vec));
    SortShownItems(vec, 3, 0, false);
    EXPECT_EQ((Names_t{"b.txt", "a.txt", "A.txt"}), Names(vec));
}

TEST(SortKeys, SizesByAllSixtyFourBits)
{
    // 4ULL << 30 is 0x100000000, whose low 32 bits are zero. A 32-bit key would therefore put
    // "four" before "small".
    std::vector<_FileInfoItem> vec = {MakeItem("E:\\five", 5ULL << 30), MakeItem("E:\\two", 2ULL << 30),
                                      MakeItem("E:\\small", 100), MakeItem("E:\\four", 4ULL << 30)};
    SortShownItems(vec, 4, 2, true);
    EXPECT_EQ((Names_t{"small", "two", "four", "five"}), Names(vec));
    SortShownItems(vec, 4, 2, false);
    EXPECT_EQ((Names_t{"five", "four", "two", "small"}), Names(vec));
}

// p and r share one date, as do q and s. Ascending gives q s p r and descending gives p r q s, so
// each pair keeps its input order and descending is not the reverse of ascending.
TEST(SortKeys, EqualKeysKeepTheirOrderInEitherDirection)
{
    std::vector<_FileInfoItem> vec;
    const char* apsz[] = {"E:\\p", "E:\\q", "E:\\r", "E:\\s"};
    const char* apszDate[] = {"2024-01-01 00:00:00", "2023-01-01 00:00:00", "2024-01-01 00:00:00",
                              "2023-01-01 00:00:00"};
    for (int i = 0; i < 4; ++i) {
        vec.push_back(MakeItem(apsz[i]));
        vec.back().strDate = Wide(apszDate[i]);
    }
    SortShownItems(vec, 4, 3, true);
    EXPECT_EQ((Names_t{"q", "s", "p", "r"}), Names(vec));
    SortShownItems(vec, 4, 3, false);
    EXPECT_EQ((Names_t{"p", "r", "q", "s"}), Names(vec));
    SortShownItems(vec, 4, 9, true); // no key: nothing moves
    EXPECT_EQ((Names_t{"p", "r", "q", "s"}), Names(vec));
}

TEST(SortKeys, PathsAndClustersAndPartialCounts)
{
    std::vector<_FileInfoItem> vec = {MakeItem("E:\\b\\x"), MakeItem("E:\\a\\y"), MakeItem("E:\\c\\z")};
    // Read as a signed int, this value would be negative and sort first. Expecting it last shows
    // the comparison is unsigned.
    vec[0].nFirstCluster = 0x80000000u; // above the signed range
    vec[1].nFirstCluster = 7;
    vec[2].nFirstCluster = 3;
    SortShownItems(vec, 3, 4, true);
    EXPECT_EQ((Names_t{"z", "y", "x"}), Names(vec));
    SortShownItems(vec, 3, 1, true);
    EXPECT_EQ((Names_t{"y", "x", "z"}), Names(vec));
    // Sorting the whole list descending would give z y x. Here z stays last because only the first
    // two items are sorted.
    SortShownItems(vec, 2, 0, false); // only the first two
    EXPECT_EQ((Names_t{"y", "x", "z"}), Names(vec));
    // A count larger than the vector covers all three items.
    SortShownItems(vec, 99, 0, true); // more than there are
    EXPECT_EQ((Names_t{"x", "y", "z"}), Names(vec));
}

TEST(SortKeys, DirectionAlternatesWithEveryClick)
{
    // Odd click counts sort ascending and even counts sort descending.
    EXPECT_TRUE(SortAscendingForClick(1));
    EXPECT_FALSE(SortAscendingForClick(2));
    EXPECT_TRUE(SortAscendingForClick(3));
}

} // namespace
