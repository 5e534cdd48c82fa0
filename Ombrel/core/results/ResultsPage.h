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

// nMode: SCAN_MODE_QUICK or SCAN_MODE_FORMAT.
void ShowResultsPage(IResultsPageView& view, int nMode);
