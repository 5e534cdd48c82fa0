// Report lists made the way their owners make them: created in the host,
// four columns (the third right-aligned), the header's height set, then
// placed, which lays the header out again.
#pragma once

#include "CListViewCtrlEx.h"
#include "ControlsTestHost.h"

// False when the window could not be made.
inline bool MakeTestList(CListViewCtrlEx& list, HWND hHost, UINT nId, const RECT& rcPlace, int nHeaderHeight,
                         bool bManySelected = false)
{
    CRect rcFirst(rcPlace.left, rcPlace.top, rcPlace.right, rcPlace.bottom - 10);
    if (!list.Create(hHost, &rcFirst, nId, bManySelected))
        return false;
    const WCHAR* titles[] = { L"Name", L"Path", L"Size", L"Date Modified" };
    const int widths[] = { 130, 170, 80, 80 };
    for (int i = 0; i < 4; ++i) {
        LVCOLUMNW col = {};
        col.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
        col.fmt = i == 2 ? LVCFMT_RIGHT : LVCFMT_LEFT;
        col.cx = widths[i];
        col.pszText = const_cast<WCHAR*>(titles[i]);
        list.InsertColumn(i, &col);
    }
    list.header.nHeight = nHeaderHeight;
    list.MoveWindow(rcPlace);
    return true;
}

inline CRect RowRect(const CListViewCtrlEx& list, int nRow)
{
    CRect rc;
    list.GetItemRect(nRow, &rc, LVIR_BOUNDS);
    return rc;
}
