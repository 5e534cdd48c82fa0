/*
 * Checks CFatTable::EndsChain at each FAT width. A 12-bit entry ends a chain at 0, 1 and from
 * 0xFF7 up, a 16-bit one from 0xFFF7, and a 32-bit one from 0x0FFFFFF7. A value that ends a
 * narrower width, such as 0xFF7, does not end a wider one.
 */
#include <gtest/gtest.h>

#include "fat/FatTable.h"

TEST(FatTable, EndsChainByWidth)
{
    struct Case {
        FatWidth eWidth;
        uint32_t dwEntry;
        bool bEnds;
    } cases[] = {
        {FAT_WIDTH_12, 0, true},         {FAT_WIDTH_12, 1, true},          {FAT_WIDTH_12, 2, false},
        {FAT_WIDTH_12, 0xFF6, false},    {FAT_WIDTH_12, 0xFF7, true},      {FAT_WIDTH_12, 0xFFF, true},
        {FAT_WIDTH_16, 0xFF7, false},    {FAT_WIDTH_16, 0xFFF6, false},    {FAT_WIDTH_16, 0xFFF7, true},
        {FAT_WIDTH_16, 0xFFFF, true},    {FAT_WIDTH_32, 0xFFFF, false},    {FAT_WIDTH_32, 0x0FFFFFF6, false},
        {FAT_WIDTH_32, 0x0FFFFFF7, true}, {FAT_WIDTH_32, 0x0FFFFFFF, true},
    };
    for (const Case& c : cases) {
        // Only the width is set, so these results depend on nothing else in the geometry.
        FatGeometry g = {};
        g.eWidth = c.eWidth;
        EXPECT_EQ(CFatTable::EndsChain(g, c.dwEntry), c.bEnds) << c.eWidth << " " << std::hex << c.dwEntry;
    }
}
