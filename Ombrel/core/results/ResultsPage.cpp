/*
 * Switches the main window from the drive page to the results page, showing the deleted-records
 * tree and restoring the list frame and Check All positions. Only a Quick Scan shows, ticks and
 * enables Only Deleted and shows Check All; otherwise their visibility is left as it was.
 */
#include "ResultsPage.h"

#include "MainWindowItemIds.h"
#include "ScanMode.h"

void ShowResultsPage(IResultsPageView& view, int nMode)
{
    bool bQuick = nMode == SCAN_MODE_QUICK;
    view.SetItemVisible(ID_DRIVE_PAGE, false);
    view.SetItemVisible(ID_RESULTS_PAGE, true);
    if (bQuick) {
        view.SetItemVisible(ID_ONLY_DELETED, true);
        view.SetItemCheck(ID_ONLY_DELETED, true);
        view.EnableItem(ID_ONLY_DELETED);
    } else {
        // An Unformatting Scan has one tree: the check keeps its state.
        view.DisableItem(ID_ONLY_DELETED);
    }
    view.SetItemVisible(ID_TREE_DELETED, true);
    view.SetItemVisible(ID_TREE_ALL, false);
    view.SetItemVisible(ID_BACK, false);
    view.SetItemVisible(ID_RETURN, true);
    view.SetItemVisible(ID_TREE_FRAME, true);
    view.SetItemAttribute(ID_LIST_FRAME, "pos", "200,0,-0,-45");
    view.SetItemAttribute(ID_CHECK_ALL, "pos", "200,-25");
    if (bQuick)
        view.SetItemVisible(ID_CHECK_ALL, true);
}
