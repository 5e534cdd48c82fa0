// The program's global objects that need construction, declared here for
// every part; they are defined together with the application module in
// app/Globals.cpp, so that they are built in one fixed order and destroyed
// in the reverse order after the entry returns.
#pragma once

#include <map>
#include <vector>

#include <windows.h>

#include "CString.h"
#include "FileInfoItem.h"

// A critical section that lives as long as the object.
class CCriticalSectionObject {
public:
    CCriticalSectionObject() { ::InitializeCriticalSection(&m_cs); }
    ~CCriticalSectionObject() { ::DeleteCriticalSection(&m_cs); }
    CCriticalSectionObject(const CCriticalSectionObject&) = delete;
    CCriticalSectionObject& operator=(const CCriticalSectionObject&) = delete;
    void Lock() { ::EnterCriticalSection(&m_cs); }
    void Unlock() { ::LeaveCriticalSection(&m_cs); }

private:
    CRITICAL_SECTION m_cs;
};

// Orders wide strings by their code units, for the maps keyed by text.
struct CStringLess {
    bool operator()(const CString& a, const CString& b) const
    {
        int n = a.GetLength() < b.GetLength() ? a.GetLength() : b.GetLength();
        for (int i = 0; i < n; ++i)
            if (a[i] != b[i])
                return a[i] < b[i];
        return a.GetLength() < b.GetLength();
    }
};

extern CString g_strFindPattern;
extern std::vector<_FileInfoItem> g_vecShownItems;
extern CString g_strLastFile;
extern CCriticalSectionObject g_csLastFile;

extern CString g_strLanQuickTitle;
extern CString g_strLanQuickText;
extern CString g_strLanFormatTitle;
extern CString g_strLanFormatText;
extern CString g_strLanSureQuick;
extern CString g_strLanSureFormat;
extern CString g_strLanSureClose;
extern CString g_strLanSureReturn;
extern CString g_strLanSureYes;
extern CString g_strLanSureNo;
extern CString g_strLanScanFolder;
extern CString g_strLanScanFile;
extern CString g_strLanScanLast;
extern CString g_strLanScanText;
extern CString g_strLanRecText;
extern CString g_strLanScanBtnCon;
extern CString g_strLanScanBtnStop;
extern CString g_strLanScanBtnPause;
extern CString g_strLanFindTitle;
extern CString g_strLanFindCmbText;
extern CString g_strLanFindEditText;
extern CString g_strLanFindByteText;
extern CString g_strLanFindBtnOK;
extern CString g_strLanFindBtnCancle;

extern HANDLE g_hCheckAllIdle;
extern HANDLE g_hRowStateIdle;

// g_appModule, built between the idle events and the icon maps, belongs to
// start-up alone and is declared with its class there.

extern std::map<CString, CString, CStringLess> g_mapLanguageIcon;
extern std::map<int, int> g_mapRowIcon;

// The main window while it exists: the target of the private messages that
// the controls and panels send (defined with the main window).
extern HWND g_hMainWnd;
