// Items of the results page (layout 103) that the file list, the find,
// the sort and the recovery change.
#pragma once

#include <windows.h>

#include "CListViewCtrlEx.h"

const UINT ID_RESULTS_RETURN = 214;
const UINT ID_RESULTS_FIND = 215;
const UINT ID_RESULTS_BACK = 216;
const UINT ID_RESULTS_RECOVER = 204;
const UINT ID_TREE_FRAME = 2698;
const UINT ID_LIST_FRAME = 2699;
const UINT ID_ONLY_DELETED = 2899;
const UINT ID_CHECK_ALL = 2696;
const UINT ID_TREE_DELETED = 10004;
const UINT ID_TREE_ALL = 10005;
const UINT ID_PAGE_RESULTS = 253;
const UINT ID_PAGE_DRIVES = 254;

// A list emptied and filled again with about nRows rows (CListViewCtrlEx's
// relist): it is not drawn while it is filled row by row, and is drawn once
// when the object goes.
class CListRelist {
public:
    CListRelist(CListViewCtrlEx& list, size_t nRows) : m_list(list)
    {
        m_list.SendMessage(WM_SETREDRAW, FALSE);
        m_list.BeginRelist(nRows);
    }
    ~CListRelist()
    {
        m_list.EndRelist();
        m_list.SendMessage(WM_SETREDRAW, TRUE);
        m_list.Invalidate(TRUE);
    }
    CListRelist(const CListRelist&) = delete;
    CListRelist& operator=(const CListRelist&) = delete;

private:
    CListViewCtrlEx& m_list;
};

// Test builds trace how long a fill or a sort of the list took, for the
// benchmark that compares the two.
class CListTiming {
public:
    explicit CListTiming(const WCHAR* pszWhat) : m_pszWhat(pszWhat) { ::QueryPerformanceCounter(&m_liStart); }
    ~CListTiming();
    CListTiming(const CListTiming&) = delete;
    CListTiming& operator=(const CListTiming&) = delete;
    void SetRows(int nRows) { m_nRows = nRows; }

private:
    const WCHAR* m_pszWhat;
    LARGE_INTEGER m_liStart;
    int m_nRows = 0;
};
