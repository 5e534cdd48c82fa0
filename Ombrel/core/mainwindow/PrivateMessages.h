// The private window messages of the main window, with the numbers that its
// panels, controls and workers send. Each differs from every other message
// that the main window handles.
#pragma once

const unsigned WM_SCAN_PANEL_HOVER = 501;     // lParam: 0 none, 1 Quick Scan, 2 Unformatting Scan
const unsigned WM_TREE_FOLDER_CLICK = 2999;   // a folder tree's left-button release
const unsigned WM_LIST_CHECK_CHANGED = 6390;  // lParam: the row whose check a click or the row menu changed
const unsigned WM_LIST_SORT_COLUMN = 6391;    // lParam: the column clicked
const unsigned WM_LIST_ROWS_CHECK_CHANGED = 6392; // lParam: the rows (const std::vector<int>*) whose checks Space changed
const unsigned WM_RECOVER_THIS_ONE = 11111;   // lParam: the row of "&Recover This One"
const unsigned WM_NAVIGATE_PATH = 0x8000 + 3; // WM_APP + 3, posted to itself
const unsigned WM_SCAN_DONE = 0x8000 + 10;    // WM_APP + 10, wParam: the scan mode
const unsigned WM_UPDATE_FOUND = 0x8000 + 11; // WM_APP + 11, the update check's finding
const unsigned WM_RECOVER_DONE = 0x8000 + 12; // WM_APP + 12, lParam: the recovery's outcome
const unsigned WM_SCAN_NOTICE = 0x8000 + 13;  // WM_APP + 13, a scan's notice, once no progress shows
const unsigned WM_KEYS_TO_SHOWN = 0x8000 + 14; // WM_APP + 14, posted to itself: the keyboard to what a tab shows
