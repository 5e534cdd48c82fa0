// The rules by which the report list sizes, colours and hit-tests its rows,
// decided without a window.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

// Colours as 0x00BBGGRR.
const uint32_t LIST_BACK_EVEN = 0xFDFCFB;
const uint32_t LIST_BACK_ODD = 0xEDECEB;
const uint32_t LIST_BACK_SELECTED = 0xFFDBB9;
const uint32_t LIST_LINE = 0xE1E9EA;
const uint32_t LIST_TEXT_PLAIN = 0x666666;    // rows without a check box
const uint32_t LIST_TEXT_DELETED = 0x0000EE;  // check-box rows of a deleted kind

// The file list's icon kind of a row (g_mapRowIcon).
const int ROW_ICON_DELETED_FOLDER = 1;
const int ROW_ICON_FOLDER = 2;
const int ROW_ICON_DELETED_FILE = 3;
const int ROW_ICON_FILE = 4;

const int DRIVE_ROW_HEIGHT = 53;
const int LIST_ROW_HEIGHT = 18;
const int CHECK_BOX_SIZE = 10;
// A check-box row's icon: 16x16, 18 pixels in from the row's left edge.
const int ROW_ICON_LEFT = 18;
const int ROW_ICON_SIZE = 16;
// A language row's flag: 16x16 at 2, 1 from the row's top-left corner;
// the name starts a few pixels right of it.
const int FLAG_LEFT = 2;
const int FLAG_TOP = 1;
const int FLAG_SIZE = 16;
const int FLAG_TEXT_GAP = 4;

struct ListBox {
    int left;
    int top;
    int right;
    int bottom;
};

// The drive list's rows are tall enough for its disk image.
int RowHeightForId(int nCtrlId);

// A row's background by its index at insertion.
inline uint32_t RowBackColour(int nRow)
{
    return (nRow & 1) ? LIST_BACK_ODD : LIST_BACK_EVEN;
}

inline bool IsDeletedKind(int nKind)
{
    return nKind == ROW_ICON_DELETED_FOLDER || nKind == ROW_ICON_DELETED_FILE;
}

// The text colour of a row's cells: grey without a check box, red for the
// deleted kinds, else the cell's own colour.
inline uint32_t CellTextColour(bool bCheckBox, int nKind, uint32_t crCell)
{
    if (!bCheckBox)
        return LIST_TEXT_PLAIN;
    return IsDeletedKind(nKind) ? LIST_TEXT_DELETED : crCell;
}

// The 10x10 check box of a row: 3 pixels in from its left, centred
// vertically (right and bottom exclusive). Drawn and hit-tested alike.
inline ListBox CheckBoxOfRow(const ListBox& rcRow)
{
    int nTop = rcRow.top + (rcRow.bottom - rcRow.top - CHECK_BOX_SIZE) / 2;
    return ListBox{ rcRow.left + 3, nTop, rcRow.left + 3 + CHECK_BOX_SIZE, nTop + CHECK_BOX_SIZE };
}

inline bool BoxContains(const ListBox& rc, int x, int y)
{
    return x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom;
}

// Space on a list's selected check-box rows: the row whose box leads, that
// is the focused row when it is among them, else the first of them; -1
// when none is selected. Its box toggles and the others take its new state,
// so that rows ticked and unticked alike end the same.
inline int SpaceLeadRow(const std::vector<int>& vecSelected, int nFocused)
{
    if (vecSelected.empty())
        return -1;
    return std::find(vecSelected.begin(), vecSelected.end(), nFocused) != vecSelected.end() ? nFocused
                                                                                           : vecSelected.front();
}

// Column 0's text area and margin: a check-box row leaves room for the box
// and the icon, a drive row for the disk image, a language row for its
// flag. nLeft is the label's left edge, nRowLeft the row's: list controls
// place the label a few pixels apart, and neither a check-box row's text
// nor a language row's starts left of its icon's or flag's right edge.
struct CellPlacement {
    int nLeft;
    int nMargin;
};
CellPlacement FirstCellPlacement(int nLeft, int nRowLeft, bool bCheckBox, bool bIconByName);
// Other columns: the label edge and a margin of 3.
inline CellPlacement OtherCellPlacement(int nLeft)
{
    return CellPlacement{ nLeft, 3 };
}

// Learns a column's widest text (plus margin); the map only grows.
// True when the entry was raised.
bool RaiseColumnWidth(std::map<int, int>& mapWidths, int nColumn, int nWidth);

// The menu's x when the cursor lies on no monitor: kept inside the nearest
// monitor's work area (bOnMonitor: the point lies on one; bArea: the work
// area could be read).
int ClampMenuX(int x, bool bOnMonitor, bool bArea, int nAreaLeft, int nAreaRight);

// The header's height: the owner's when set (0 or more), else the header
// control's own.
inline int HeaderHeight(int nWanted, int nOwn)
{
    return nWanted >= 0 ? nWanted : nOwn;
}
