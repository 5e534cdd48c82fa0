// The scopes around a fill or a sort of the file list: its drawing paused
// until the rows are in, and (test builds) the time it took traced.
#pragma once

#include <windows.h>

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
