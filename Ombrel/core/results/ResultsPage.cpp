#include "ResultsPage.h"

#include "ScanMode.h"

void ShowResultsPage(IResultsPageView& view, int nMode)
{
    bool bQuick = nMode == SCAN_MODE_QUICK;
    view.SetItemVisible(RESULTS_ITEM_DRIVE_PAGE, false);
    view.SetItemVisible(RESULTS_ITEM_PAGE, true);
    if (bQuick) {
        view.SetItemVisible(RESULTS_ITEM_ONLY_DELETED, true);
        view.SetItemCheck(RESULTS_ITEM_ONLY_DELETED, true);
        view.EnableItem(RESULTS_ITEM_ONLY_DELETED);
    } else {
        // An Unformatting Scan has one tree: the check keeps its state.
        view.DisableItem(RESULTS_ITEM_ONLY_DELETED);
    }
    view.SetItemVisible(RESULTS_ITEM_TREE_DELETED, true);
    view.SetItemVisible(RESULTS_ITEM_TREE_ALL, false);
    view.SetItemVisible(RESULTS_ITEM_BACK, false);
    view.SetItemVisible(RESULTS_ITEM_RETURN, true);
    view.SetItemVisible(RESULTS_ITEM_TREES_FRAME, true);
    view.SetItemAttribute(RESULTS_ITEM_LIST_FRAME, "pos", "200,0,-0,-45");
    view.SetItemAttribute(RESULTS_ITEM_CHECK_ALL, "pos", "200,-25");
    if (bQuick)
        view.SetItemVisible(RESULTS_ITEM_CHECK_ALL, true);
}
