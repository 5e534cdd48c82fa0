// Names in Chinese, Japanese and Korean on a stick, as the program shows
// them under a Wine prefix that the tools made (tools/wine-prefix takes the
// glyphs Wine's fonts lack from a CJK font).
#include "JourneyFixture.h"

using namespace journey;

// The stick's deleted files are each "photo", two characters and ".jpg",
// in the three languages: the scan lists them, they come back whole under
// their names, and the file list draws each name with glyphs of its own.
// Drawn as boxes, the three names would look the same.
TEST_F(Journey, CjkNamesShowAsCharacters)
{
    ASSERT_TRUE(Start());
    QuickScanAndRecoverTheDeletedFiles(true);
    CResultsPage page(program);
    auto rows = program.ListRows(page.hFiles, 1);
    ASSERT_EQ(3u, rows.size());
    program.SelectRow(page.hFiles, -1);
    ::RedrawWindow(page.hFiles, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    std::vector<std::vector<BYTE>> inks;
    for (size_t r = 0; r < rows.size(); ++r) {
        inks.push_back(FirstCellInk(page.hFiles, int(r)));
        EXPECT_NE(std::count(inks.back().begin(), inks.back().end(), 1), 0) << Narrow(rows[r][0]);
    }
    for (size_t a = 0; a < inks.size(); ++a)
        for (size_t b = a + 1; b < inks.size(); ++b)
            EXPECT_NE(inks[a], inks[b]) << Narrow(rows[a][0]) << " and " << Narrow(rows[b][0]) << " are drawn alike";
}
