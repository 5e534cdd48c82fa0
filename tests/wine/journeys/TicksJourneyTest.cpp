// What the user ticks is what comes back: a tick belongs to the file, not
// to the row that shows it. On the demo stick (deleted files in Photos,
// Documents, the root and the deleted folder Old with Old\Letters), driven
// by clicks on the trees' labels and boxes and on the rows' boxes.
#include "JourneyFixture.h"

using namespace journey;

namespace {

const int BOX_UNCHECKED = 1, BOX_CHECKED = 2, BOX_PARTIAL = 3;

} // namespace

// A file ticked in each of two folders stays ticked while other folders
// are opened and while the all-files tree is shown; the box of the folder
// Old ticks both files below it; Recover, with yet another folder listed,
// brings back exactly those four files, byte for byte.
TEST_F(Journey, TicksInTwoFoldersAndATickedFolderComeBackExactly)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(WaitForResults(StartScan(program.QuickScanPanel())));
    CResultsPage page(program);
    auto tree = ReadTree(page.hTreeDeleted);
    const TreeRow* pRoot = FindTreeRow(tree, L"E:");
    const TreeRow* pPhotos = FindTreeRow(tree, L"E:\\Photos");
    const TreeRow* pDocuments = FindTreeRow(tree, L"E:\\Documents");
    const TreeRow* pOld = FindTreeRow(tree, L"E:\\Old");
    const TreeRow* pLetters = FindTreeRow(tree, L"E:\\Old\\Letters");
    ASSERT_TRUE(pRoot && pPhotos && pDocuments && pOld && pLetters);

    // The names of the rows listed whose boxes are checked, once the list
    // shows nWant of them.
    auto tickedRows = [&](int nWant) {
        for (int i = 0; i < 100 && CheckedRows(page.hFiles) != nWant; ++i)
            ::Sleep(20);
        std::vector<std::wstring> names;
        auto rows = program.ListRows(page.hFiles, 1);
        for (size_t r = 0; r < rows.size(); ++r)
            if ((::SendMessageW(page.hFiles, LVM_GETITEMSTATE, WPARAM(r), LVIS_STATEIMAGEMASK) >> 12) == BOX_CHECKED)
                names.push_back(rows[r][0]);
        std::sort(names.begin(), names.end());
        return names;
    };
    auto tickRow = [&](const TreeRow& folder, const std::wstring& strName) {
        ASSERT_TRUE(ClickFolder(page, folder));
        auto rows = program.ListRows(page.hFiles, 1);
        for (size_t r = 0; r < rows.size(); ++r)
            if (rows[r][0] == strName)
                ClickRowBox(page.hFiles, int(r));
        EXPECT_EQ(std::vector<std::wstring>{strName}, tickedRows(1)) << Narrow(folder.strPath);
    };
    auto waitForBox = [&](HWND hTree, const TreeRow& row, int nState) {
        for (int i = 0; i < 100 && TreeBoxState(hTree, row.hItem) != nState; ++i)
            ::Sleep(20);
        return TreeBoxState(hTree, row.hItem);
    };

    // Ticks in two folders; each folder shows its tick again when it is
    // opened after the other.
    tickRow(*pPhotos, L"Mountain lake.jpg");
    tickRow(*pDocuments, L"Budget 2026.xlsx");
    ASSERT_TRUE(ClickFolder(page, *pPhotos));
    EXPECT_EQ(std::vector<std::wstring>{L"Mountain lake.jpg"}, tickedRows(1)) << "the tick stayed with its row";
    EXPECT_EQ(BOX_CHECKED, TreeBoxState(page.hTreeDeleted, pPhotos->hItem));
    EXPECT_EQ(BOX_PARTIAL, TreeBoxState(page.hTreeDeleted, pRoot->hItem));
    EXPECT_EQ(BOX_UNCHECKED, TreeBoxState(page.hTreeDeleted, pOld->hItem));

    // The all-files tree shows the same ticks: Photos also holds a file
    // that was not deleted, which is not ticked.
    ASSERT_TRUE(SwitchTrees(page, true));
    auto treeAll = ReadTree(page.hTreeAll);
    const TreeRow* pAllPhotos = FindTreeRow(treeAll, L"E:\\Photos");
    ASSERT_NE(nullptr, pAllPhotos);
    EXPECT_EQ(BOX_PARTIAL, TreeBoxState(page.hTreeAll, pAllPhotos->hItem));
    ASSERT_TRUE(ClickFolder(page, *pAllPhotos));
    EXPECT_EQ(2u, program.ListRows(page.hFiles, 1).size());
    EXPECT_EQ(std::vector<std::wstring>{L"Mountain lake.jpg"}, tickedRows(1));
    ASSERT_TRUE(SwitchTrees(page, false));

    // The deleted folder's box ticks it and the folder inside it; the
    // click's release lists it, its file ticked.
    ASSERT_TRUE(ClickTreeBox(page.hTreeDeleted, pOld->hItem));
    EXPECT_EQ(BOX_CHECKED, waitForBox(page.hTreeDeleted, *pOld, BOX_CHECKED));
    EXPECT_EQ(BOX_CHECKED, TreeBoxState(page.hTreeDeleted, pLetters->hItem));
    EXPECT_EQ(BOX_PARTIAL, TreeBoxState(page.hTreeDeleted, pRoot->hItem));
    EXPECT_EQ(std::vector<std::wstring>{L"Diary.txt"}, tickedRows(1));
    ASSERT_TRUE(ClickFolder(page, *pLetters));
    EXPECT_EQ(std::vector<std::wstring>{L"Letter to Anna.txt"}, tickedRows(1));

    // Recover while the root is listed, whose own deleted file is not
    // ticked: the four ticked files come back, and nothing else.
    ASSERT_TRUE(ClickFolder(page, *pRoot));
    EXPECT_EQ(std::vector<std::wstring>{}, tickedRows(0));
    EXPECT_TRUE(RecoverTicked(page));
    ExpectRecovered({L"Photos/Mountain lake.jpg", L"Documents/Budget 2026.xlsx", L"Old/Diary.txt",
                     L"Old/Letters/Letter to Anna.txt"});
}
