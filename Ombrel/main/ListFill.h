// Items of the results page (layout 103) that the file list, the find,
// the sort and the recovery change.
#pragma once

#include <windows.h>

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

// The list is not drawn while it is filled row by row; it is drawn once
// when the object goes.
class CListRedrawPause {
public:
    explicit CListRedrawPause(HWND hList) : m_hList(hList) { ::SendMessageW(m_hList, WM_SETREDRAW, FALSE, 0); }
    ~CListRedrawPause()
    {
        ::SendMessageW(m_hList, WM_SETREDRAW, TRUE, 0);
        ::InvalidateRect(m_hList, nullptr, TRUE);
    }
    CListRedrawPause(const CListRedrawPause&) = delete;
    CListRedrawPause& operator=(const CListRedrawPause&) = delete;

private:
    HWND m_hList;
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
