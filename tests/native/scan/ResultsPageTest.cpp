/*
 * Checks ShowResultsPage, which sets up the results page through the IResultsPageView interface
 * for a given scan mode. CRecordingView implements each view call by appending one text line made
 * of the operation, the id and an optional value. Attribute calls use the attribute name as the
 * operation, as in 'pos'. Each test then compares the full, ordered call list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ResultsPage.h"
#include "ScanMode.h"

namespace {

class CRecordingView : public IResultsPageView {
public:
    std::vector<std::string> vecCalls;
    void SetItemVisible(int nId, bool b) override { Add("visible", nId, b ? "1" : "0"); }
    void SetItemCheck(int nId, bool b) override { Add("check", nId, b ? "1" : "0"); }
    void EnableItem(int nId) override { Add("enable", nId, ""); }
    void DisableItem(int nId) override { Add("disable", nId, ""); }
    void SetItemAttribute(int nId, const char* pszName, const char* pszValue) override
    {
        Add(pszName, nId, pszValue);
    }

private:
    void Add(const std::string& strOp, int nId, const std::string& strValue)
    {
        // The value and its space are left out when the value is empty, as for enable and disable.
        vecCalls.push_back(strOp + " " + std::to_string(nId) + (strValue.empty() ? "" : " " + strValue));
    }
};

} // namespace

TEST(ResultsPage, QuickScanShowsTheDeletedTreeWithOnlyDeletedCheckedAndEnabled)
{
    CRecordingView view;
    ShowResultsPage(view, SCAN_MODE_QUICK);
    // In quick mode, 2899 is made visible, checked and enabled. Once both positions are set, the
    // list ends by making 2696 visible.
    EXPECT_EQ(view.vecCalls,
              (std::vector<std::string>{"visible 254 0", "visible 253 1", "visible 2899 1", "check 2899 1",
                                        "enable 2899", "visible 10004 1", "visible 10005 0", "visible 216 0",
                                        "visible 214 1", "visible 2698 1", "pos 2699 200,0,-0,-45", "pos 2696 200,-25",
                                        "visible 2696 1"}));
}

TEST(ResultsPage, UnformattingScanDisablesOnlyDeletedAndLeavesItsCheckAndCheckAll)
{
    CRecordingView view;
    ShowResultsPage(view, SCAN_MODE_FORMAT);
    // In format mode, 2899 is only disabled, with no visible or check call, and no final visible
    // call for 2696 follows the positions.
    EXPECT_EQ(view.vecCalls,
              (std::vector<std::string>{"visible 254 0", "visible 253 1", "disable 2899", "visible 10004 1",
                                        "visible 10005 0", "visible 216 0", "visible 214 1", "visible 2698 1",
                                        "pos 2699 200,0,-0,-45", "pos 2696 200,-25"}));
}
