#include <gtest/gtest.h>

#include "KeyboardHolder.h"

// The keyboard stays where it is while the user sees it there, and else
// goes to the first list or tree shown: the tree after a scan, the file
// list once a find hid the trees, the drive list back on the drive page.
TEST(KeyboardHolder, StaysOnWhatIsShownElseGoesToTheFirstShown)
{
    const bool T = true, F = false;
    const struct {
        const char* pszCase;
        bool abShown[KEYS_HOLDERS]; // tree, file list, drive list
        int nHad;
        int nHolder;
    } cases[] = {
        {"a scan ended: the drive list went", {T, T, F}, KEYS_DRIVE_LIST, KEYS_FOLDER_TREE},
        {"a box ended over the results", {T, T, F}, KEYS_NOWHERE, KEYS_FOLDER_TREE},
        {"the file list had it", {T, T, F}, KEYS_FILE_LIST, KEYS_FILE_LIST},
        {"the tree had it", {T, T, F}, KEYS_FOLDER_TREE, KEYS_FOLDER_TREE},
        {"a find hid the tree", {F, T, F}, KEYS_FOLDER_TREE, KEYS_FILE_LIST},
        {"a find, the list had it", {F, T, F}, KEYS_FILE_LIST, KEYS_FILE_LIST},
        {"back on the drive page", {F, F, T}, KEYS_FILE_LIST, KEYS_DRIVE_LIST},
        {"the drive list had it", {F, F, T}, KEYS_DRIVE_LIST, KEYS_DRIVE_LIST},
        {"the Help page", {F, F, F}, KEYS_DRIVE_LIST, KEYS_NOWHERE},
        {"no holder known", {F, F, T}, 7, KEYS_DRIVE_LIST},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.nHolder, KeyboardHolderFor(c.abShown, c.nHad)) << c.pszCase;
}
