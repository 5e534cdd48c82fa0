// Which of the main window's lists takes the keyboard: the one the user
// sees. A window the layout hid keeps the keyboard focus it had, and keys
// typed there would change what nobody sees (a hidden folder's box, say).
#pragma once

// The windows of the main window that take keys.
const int KEYS_FOLDER_TREE = 0; // the folder tree shown (of the two)
const int KEYS_FILE_LIST = 1;
const int KEYS_DRIVE_LIST = 2;
const int KEYS_HOLDERS = 3;
const int KEYS_NOWHERE = -1; // the main window itself: keys change nothing

// The holder after the page changed or a box ended: nHad (KEYS_NOWHERE when
// the keyboard was elsewhere, a hidden tree for one) while it is shown, else
// the first shown of the folder tree, the file list and the drive list, in
// that order; KEYS_NOWHERE when none is shown (the Help page).
int KeyboardHolderFor(const bool (&abShown)[KEYS_HOLDERS], int nHad);
