#include "ListRules.h"

#include <algorithm>

#include "MainWindowItemIds.h"

int RowHeightForId(int nCtrlId)
{
    return nCtrlId == ID_DRIVE_LIST ? DRIVE_ROW_HEIGHT : LIST_ROW_HEIGHT;
}

CellPlacement FirstCellPlacement(int nLeft, int nRowLeft, bool bCheckBox, bool bIconByName)
{
    if (bCheckBox) {
        // The margin counts from the client edge: the box and icon lie left of it.
        int nNewLeft = std::max(nLeft + 15, nRowLeft + ROW_ICON_LEFT + ROW_ICON_SIZE);
        return CellPlacement{ nNewLeft, nNewLeft + 3 };
    }
    if (bIconByName) {
        // Every name starts at one place, flag or none.
        int nNewLeft = std::max(nLeft, nRowLeft + FLAG_LEFT + FLAG_SIZE + FLAG_TEXT_GAP);
        return CellPlacement{ nNewLeft, 8 + (nNewLeft - nLeft) };
    }
    return CellPlacement{ nLeft + 35, 8 };
}

bool RaiseColumnWidth(std::map<int, int>& mapWidths, int nColumn, int nWidth)
{
    if (nWidth <= 0)
        return false;
    auto it = mapWidths.find(nColumn);
    if (it != mapWidths.end() && it->second >= nWidth)
        return false;
    mapWidths[nColumn] = nWidth;
    return true;
}

int ClampMenuX(int x, bool bOnMonitor, bool bArea, int nAreaLeft, int nAreaRight)
{
    if (bOnMonitor || !bArea)
        return x;
    if (x < nAreaLeft)
        return nAreaLeft;
    if (x > nAreaRight)
        return nAreaRight;
    return x;
}
