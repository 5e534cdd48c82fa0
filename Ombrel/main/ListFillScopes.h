// The scopes around a fill or a sort of the file list: a relist with its
// drawing paused until the rows are in, and (test builds) the time it took
// traced.
#pragma once

#include <windows.h>

#include "CListViewCtrlEx.h"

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
