// What the view sends its dialog: WM_NOTIFY from control id 1000, and the
// payloads that follow the standard header.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "BkLayout.h"

const UINT IDC_RICHVIEW_WIN = 1000; // control id of every dialog's view

// The items that the commands IDOK (Enter) and IDCANCEL (Esc, WM_CLOSE)
// become in a click notification; a dialog answers them as it likes.
const UINT BK_ITEM_OK = 1;
const UINT BK_ITEM_CANCEL = 2;

struct BKNMCOMMAND {
    NMHDR hdr;
    UINT uItemId;
    LPCSTR pszElement;
};

struct BKNMREALWNDRESIZED {
    NMHDR hdr;
    UINT uItemId;
    RECT rcWnd;
};

struct BKNMTABSELCHANGE {
    NMHDR hdr;
    UINT uTabId;
    UINT uNewIndex;
    UINT uOldIndex;
    BOOL bVeto;
};

// Sent to the view by a real control that wants a part of it redrawn.
struct BKNMINVALIDATERECT {
    NMHDR hdr;
    RECT rc;
};
