/*
 * Tests BkResizeEdges, which returns the edge flags of a rectangle whose border band, as wide as
 * the given width, holds the point; near a corner both flags are combined.
 */
#include <gtest/gtest.h>

#include "BkFrame.h"

TEST(BkFrame, PointsNearTheBorderGrabTheirEdges)
{
    // With a border of 5, x from 100 to 104 grabs the left edge and x from 495 to 499 the right;
    // 500 already lies outside, so right and bottom are exclusive.
    const KRect rc = MakeRect(100, 200, 500, 400);
    struct {
        int x, y;
        unsigned nEdges;
    } cases[] = {
        { 100, 300, BKEDGE_LEFT },           { 104, 300, BKEDGE_LEFT },
        { 105, 300, 0 },                     { 300, 300, 0 },
        { 499, 300, BKEDGE_RIGHT },          { 495, 300, BKEDGE_RIGHT },
        { 494, 300, 0 },                     { 300, 200, BKEDGE_TOP },
        { 300, 399, BKEDGE_BOTTOM },         { 101, 201, BKEDGE_LEFT | BKEDGE_TOP },
        { 498, 202, BKEDGE_RIGHT | BKEDGE_TOP }, { 102, 398, BKEDGE_LEFT | BKEDGE_BOTTOM },
        { 499, 399, BKEDGE_RIGHT | BKEDGE_BOTTOM },
        { 99, 300, 0 },                      { 500, 300, 0 }, // outside
    };
    for (const auto& c : cases)
        EXPECT_EQ(BkResizeEdges(rc, KPoint{ c.x, c.y }, 5), c.nEdges) << c.x << "," << c.y;
    // A window no larger than its borders has no edges to grab.
    EXPECT_EQ(BkResizeEdges(MakeRect(0, 0, 10, 100), KPoint{ 0, 50 }, 5), 0u);
    // A border width of 0 leaves no band, so no point grabs an edge.
    EXPECT_EQ(BkResizeEdges(rc, KPoint{ 100, 300 }, 0), 0u);
}
