// The keyboard on the results page, as real keys on the display that the
// journey and the program have to themselves (own_display.sh): the file
// list follows the folder tree's selection whichever key moves it; Space
// ticks the selected rows as clicks on their boxes do; and the keys go to
// the list or tree the user sees after a scan, a find, Back, Return and a
// box, so that none changes a tick nobody sees.
#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <set>

#include "RealInputJourney.h"

using namespace journey;

namespace {

class KeysJourney : public RealInputJourney {
protected:
    static HTREEITEM Caret(HWND hTree) { return HTREEITEM(::SendMessageW(hTree, TVM_GETNEXTITEM, TVGN_CARET, 0)); }
    static bool RowTicked(HWND hList, int nRow)
    {
        return ((::SendMessageW(hList, LVM_GETITEMSTATE, WPARAM(nRow), LVIS_STATEIMAGEMASK) & LVIS_STATEIMAGEMASK) >>
                12) == 2;
    }
    // The path of the tree's item (E:\Old\Letters).
    static std::wstring PathOf(const std::vector<TreeRow>& tree, HTREEITEM hItem)
    {
        for (const TreeRow& row : tree)
            if (row.hItem == hItem)
                return row.strPath;
        return L"(none)";
    }
    // A real key; the list read once it has settled on the files of the
    // folder selected then, which are those expected.
    void ExpectKeyListsTheSelectedFolder(const char* pszKey, HWND hTree, HWND hFiles,
                                         const std::map<std::wstring, std::vector<std::wstring>>& folders,
                                         std::set<std::wstring>& visited)
    {
        ASSERT_TRUE(RealKey(pszKey)) << pszKey;
        // The tree has taken the key once its selection is where it stays.
        ::Sleep(150);
        std::wstring strPath = PathOf(ReadTree(hTree), Caret(hTree));
        auto it = folders.find(strPath);
        ASSERT_NE(folders.end(), it) << pszKey << ": " << Narrow(strPath) << " is selected";
        EXPECT_EQ(it->second, WaitForListed(hFiles, it->second)) << pszKey << ": " << Narrow(strPath) << " is selected";
        visited.insert(strPath);
    }
    bool WaitForTicked(HWND hList, int nRows)
    {
        for (int i = 0; i < 100 && CheckedRows(hList) != nRows; ++i)
            ::Sleep(20);
        return CheckedRows(hList) == nRows;
    }
};

} // namespace

// After a Quick Scan the keyboard is on the deleted-files tree: arrow keys,
// Home, End, Page Down and Page Up move its selection and the list shows
// the selected folder's files after each, and a click beside the folders
// changes neither. In the all-files tree's Photos, Space on one selected row
// ticks it, then on two selected rows (Shift+Down) ticks both, then unticks
// both: Check All and the folders' boxes follow as for clicks.
TEST_F(KeysJourney, TheListFollowsTheTreeByKeyAndSpaceTicksTheSelectedRows)
{
    ASSERT_TRUE(Start());
    CResultsPage page(program);
    page.UseRealClicks();
    ASSERT_TRUE(WaitForResults(StartScan(program.QuickScanPanel())));
    ASSERT_TRUE(WaitForResultsPage(page));
    ASSERT_TRUE(WaitForFocus(page.hTreeDeleted, false))
        << "after the scan the keyboard is on " << Describe(Focus()) << ", not on the tree";

    auto folders = DeletedByFolder();
    ASSERT_EQ(5u, folders.size());
    // Every folder open, so that Down goes through them all.
    for (const TreeRow& row : ReadTree(page.hTreeDeleted))
        ::SendMessageW(page.hTreeDeleted, TVM_ENSUREVISIBLE, 0, LPARAM(row.hItem));
    std::set<std::wstring> visited;
    for (const char* pszKey : {"Home", "Down", "Down", "Down", "Down", "Up", "Left", "End", "Prior", "Next", "Home"})
        ASSERT_NO_FATAL_FAILURE(
            ExpectKeyListsTheSelectedFolder(pszKey, page.hTreeDeleted, page.hFiles, folders, visited));
    EXPECT_EQ(folders.size(), visited.size()) << "the keys went through every folder";
    Shot(L"keys-tree", program.hMain);

    // A click below the last folder: the selection and the list stay.
    ASSERT_TRUE(RealKey("End"));
    ::Sleep(150);
    HTREEITEM hSelected = Caret(page.hTreeDeleted);
    auto listed = ListedNames(page.hFiles);
    RECT rcTree = {};
    ::GetClientRect(page.hTreeDeleted, &rcTree);
    ASSERT_TRUE(RealClick(page.hTreeDeleted, 60, rcTree.bottom - 8));
    ::Sleep(300);
    EXPECT_EQ(hSelected, Caret(page.hTreeDeleted)) << "a click beside the folders moved the selection";
    EXPECT_EQ(listed, ListedNames(page.hFiles)) << "a click beside the folders changed the list";

    // The all-files tree takes the keyboard with the switch; Photos by keys.
    ASSERT_TRUE(SwitchTrees(page, true));
    ASSERT_TRUE(WaitForFocus(page.hTreeAll, false)) << "the keyboard stayed on " << Describe(Focus());
    auto all = ReadTree(page.hTreeAll);
    ASSERT_TRUE(RealKey("Right"));
    for (int i = 0; i < 8 && PathOf(all, Caret(page.hTreeAll)) != L"E:\\Photos"; ++i) {
        ASSERT_TRUE(RealKey("Down"));
        ::Sleep(100);
    }
    ASSERT_EQ(L"E:\\Photos", PathOf(all, Caret(page.hTreeAll)));
    const std::vector<std::wstring> PHOTOS = {L"Beach at sunset.jpg", L"Mountain lake.jpg"};
    ASSERT_EQ(PHOTOS, WaitForListed(page.hFiles, PHOTOS));
    HTREEITEM hPhotos = FindTreeRow(all, L"E:\\Photos")->hItem, hTop = FindTreeRow(all, L"E:")->hItem;

    // Space on the one row selected.
    ASSERT_NO_FATAL_FAILURE(FocusOnRow(page.hFiles, 0));
    ASSERT_TRUE(RealKey("space"));
    EXPECT_TRUE(WaitForTicked(page.hFiles, 1)) << "Space ticked " << CheckedRows(page.hFiles) << " rows";
    EXPECT_TRUE(RowTicked(page.hFiles, 0));
    EXPECT_TRUE(WaitForCheckAll(page, false));
    EXPECT_EQ(3, TreeBoxState(page.hTreeAll, hPhotos)) << "Photos shows one of its files ticked";
    EXPECT_EQ(3, TreeBoxState(page.hTreeAll, hTop));

    // Space on two rows selected, the second unticked: both ticked.
    ASSERT_TRUE(RealKey("shift+Down"));
    ::Sleep(150);
    ASSERT_EQ(2, int(::SendMessageW(page.hFiles, LVM_GETSELECTEDCOUNT, 0, 0)));
    ASSERT_TRUE(RealKey("space"));
    EXPECT_TRUE(WaitForTicked(page.hFiles, 2)) << "Space ticked " << CheckedRows(page.hFiles) << " rows";
    EXPECT_TRUE(WaitForCheckAll(page, true));
    EXPECT_EQ(2, TreeBoxState(page.hTreeAll, hPhotos));
    EXPECT_EQ(3, TreeBoxState(page.hTreeAll, hTop));
    Shot(L"keys-two-rows-ticked", program.hMain);

    // And again: both unticked.
    ASSERT_TRUE(RealKey("space"));
    EXPECT_TRUE(WaitForTicked(page.hFiles, 0)) << "Space left " << CheckedRows(page.hFiles) << " rows ticked";
    EXPECT_TRUE(WaitForCheckAll(page, false));
    EXPECT_EQ(1, TreeBoxState(page.hTreeAll, hPhotos));
    EXPECT_EQ(1, TreeBoxState(page.hTreeAll, hTop));
}

// A Quick Scan; a click on the label of Photos and one on its box ticks its
// deleted file; Find, Picture Files, OK. The keyboard is on the list that
// shows the find, not on the hidden tree: Space changes no tick, and Recover
// brings the ticked file back. After the recovery, Back and Return the
// keyboard is on the list or tree shown.
TEST_F(KeysJourney, AfterAFindTheKeysChangeNoHiddenTickAndRecoverTakesTheTicked)
{
    ASSERT_TRUE(Start());
    CResultsPage page(program);
    page.UseRealClicks();
    ASSERT_TRUE(WaitForResults(StartScan(program.QuickScanPanel())));
    ASSERT_TRUE(WaitForResultsPage(page));
    auto tree = ReadTree(page.hTreeDeleted);
    const TreeRow* pPhotos = FindTreeRow(tree, L"E:\\Photos");
    ASSERT_NE(nullptr, pPhotos);
    ASSERT_TRUE(ClickTreeItem(page.hTreeDeleted, pPhotos->hItem, true));
    const std::vector<std::wstring> LAKE = {L"Mountain lake.jpg"};
    ASSERT_EQ(LAKE, WaitForListed(page.hFiles, LAKE));
    ASSERT_TRUE(WaitForFocus(page.hTreeDeleted, false));
    ASSERT_TRUE(ClickTreeBox(page.hTreeDeleted, pPhotos->hItem, true));
    ASSERT_TRUE(WaitForTicked(page.hFiles, 1));

    ASSERT_TRUE(Find(page, L"Picture Files", L""));
    ASSERT_EQ(LAKE, WaitForListed(page.hFiles, LAKE));
    EXPECT_TRUE(WaitForFocus(page.hFiles, false)) << "after the find the keyboard is on " << Describe(Focus());
    ASSERT_TRUE(RealKey("space"));
    ::Sleep(500);
    EXPECT_EQ(1, CheckedRows(page.hFiles)) << "Space changed the ticks";
    EXPECT_TRUE(WaitForCheckAll(page, true));
    EXPECT_EQ(2, TreeBoxState(page.hTreeDeleted, pPhotos->hItem)) << "Space changed the hidden folder's box";

    EXPECT_TRUE(RecoverTicked(page));
    ExpectRecovered({L"Photos/Mountain lake.jpg"});
    EXPECT_TRUE(WaitForFocus(page.hFiles, false)) << "after the recovery the keyboard is on " << Describe(Focus());

    page.ClickReturnOrBack();
    ASSERT_TRUE(WaitForTrees(page, true));
    EXPECT_TRUE(WaitForFocus(page.hFiles, false)) << "after Back the keyboard is on " << Describe(Focus());
    ASSERT_TRUE(ReturnToDrivePage(page));
    EXPECT_TRUE(WaitForFocus(program.hDrives, false)) << "after Return the keyboard is on " << Describe(Focus());
}
