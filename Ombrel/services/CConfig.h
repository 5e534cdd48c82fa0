// The file-type settings page (layout 105): one check box per file type
// the recovery knows by name and a Save button, kept in ".\Wyk.ini". The
// main window creates it hidden; the INI keys it defines are also read
// when a scan starts.
#pragma once

#include <vector>

#include "BkDialog.h"
#include "FileTypes.h"

const UINT IDR_CONFIG_LAYOUT = 105;

class CConfig : public CBkDialogImpl<CConfig> {
public:
    CConfig() : CBkDialogImpl<CConfig>(IDR_CONFIG_LAYOUT) {}

    std::vector<FileTypeEntry> vecPhotoTypes;
    std::vector<FileTypeEntry> vecVideoTypes;

    // Creates the page hidden in hParent and loads its check boxes.
    void Init(HWND hParent);
    void SaveSettings();

    WL_BEGIN_MSG_MAP(CConfig)
        WL_NOTIFY_ID_HANDLER(IDC_RICHVIEW_WIN, OnConfigCommand)
        WL_CHAIN_MSG_MAP_FN(BaseDialogMessageMap)
    WL_END_MSG_MAP()

private:
    LRESULT OnConfigCommand(int, LPNMHDR pnmh, BOOL& bHandled);
};
