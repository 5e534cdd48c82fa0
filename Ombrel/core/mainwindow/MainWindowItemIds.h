// The item ids of the main window's layout (103) that the program names,
// each declared once: the window's sources and the decisions in core that
// change its items use these names. Ids of the other layouts are declared
// with their dialogs.
#pragma once

// Header and tabs.
const int ID_MINIMIZE = 110;
const int ID_CLOSE = 111;
const int ID_MAXIMIZE_BUTTON = 115;
const int ID_LANGUAGE_LABEL = 117;
const int ID_LANGUAGE_BUTTON = 118;
const int ID_TABS = 120;
const int ID_SLOGAN = 131;
const int ID_UPDATE_LINK = 155;
const int ID_HELP_BUTTON = 228;

// The drive page: the picture and texts above the drive list that follow
// the scan panel under the mouse, and the drive list.
const int ID_DRIVE_PAGE = 254;
const int ID_HOVER_TITLE = 108;
const int ID_HOVER_TEXT = 109;
const int ID_HOVER_PICTURE = 208;
const int ID_REFRESH_DISKS = 205;
const int ID_DRIVE_LIST = 2000;

// The results page: trees, file list and their buttons.
const int ID_RESULTS_PAGE = 253;
const int ID_RECOVER = 204;
const int ID_RETURN = 214;
const int ID_FIND = 215;
const int ID_BACK = 216;
const int ID_CHECK_ALL = 2696;
const int ID_TREE_FRAME = 2698;
const int ID_LIST_FRAME = 2699;
const int ID_ONLY_DELETED = 2899;
const int ID_FILE_LIST = 2001;
const int ID_TREE_DELETED = 10004;
const int ID_TREE_ALL = 10005;
