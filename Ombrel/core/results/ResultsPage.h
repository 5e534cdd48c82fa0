// What the main window's results page shows once a scan has handed over:
// the drive page hidden, the results page with the deleted-files tree in
// its normal layout (also after a find left its own layout in place).
#pragma once

class IResultsPageView {
public:
    virtual void SetItemVisible(int nId, bool bVisible) = 0;
    virtual void SetItemCheck(int nId, bool bCheck) = 0;
    virtual void EnableItem(int nId) = 0;
    virtual void DisableItem(int nId) = 0;
    virtual void SetItemAttribute(int nId, const char* pszName, const char* pszValue) = 0;

protected:
    ~IResultsPageView() = default;
};

// Items of the main window's layout that the results page changes.
const int RESULTS_ITEM_DRIVE_PAGE = 254;
const int RESULTS_ITEM_PAGE = 253;
const int RESULTS_ITEM_ONLY_DELETED = 2899;
const int RESULTS_ITEM_TREE_DELETED = 10004;
const int RESULTS_ITEM_TREE_ALL = 10005;
const int RESULTS_ITEM_BACK = 216;
const int RESULTS_ITEM_RETURN = 214;
const int RESULTS_ITEM_TREES_FRAME = 2698;
const int RESULTS_ITEM_LIST_FRAME = 2699;
const int RESULTS_ITEM_CHECK_ALL = 2696;

// nMode: SCAN_MODE_QUICK or SCAN_MODE_FORMAT.
void ShowResultsPage(IResultsPageView& view, int nMode);
