// A top-level window for the controls under test: it is their parent and
// the main window of their private messages, reflects its children's
// notifications back to them as the program's windows do, and counts what
// reaches it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "BkPools.h"
#include "CWH3StateCheckTreeCtrl10.h"
#include "Globals.h"
#include "PrivateMessages.h"
#include "WlGdi.h"
#include "WlGdiPlus.h"
#include "WlWindow.h"

struct HostMessage {
    UINT uMsg;
    WPARAM wParam;
    LPARAM lParam;
};

class CControlsHost : public CWindowImpl<CControlsHost> {
public:
    std::vector<HostMessage> vecMessages;
    std::vector<UINT> vecNotifyCodes;  // codes of WM_NOTIFY from the trees
    std::vector<HTREEITEM> vecToggledItems; // the item each toggle names
    std::vector<std::vector<int>> vecSpaceRows; // the rows each WM_LIST_ROWS_CHECK_CHANGED names
    static HBRUSH GetClassBackground() { return (HBRUSH)::GetStockObject(WHITE_BRUSH); }

    HWND CreateHost(int cx, int cy)
    {
        CRect rc(0, 0, cx, cy);
        HWND h = Create(nullptr, &rc, L"controls", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
        g_hMainWnd = h;
        return h;
    }
    void Reset()
    {
        vecMessages.clear();
        vecNotifyCodes.clear();
        vecToggledItems.clear();
        vecSpaceRows.clear();
        g_hMainWnd = m_hWnd;
    }
    size_t Count(UINT uMsg) const
    {
        size_t n = 0;
        for (const HostMessage& m : vecMessages)
            n += m.uMsg == uMsg;
        return n;
    }
    const HostMessage* Last(UINT uMsg) const
    {
        for (size_t i = vecMessages.size(); i-- > 0;)
            if (vecMessages[i].uMsg == uMsg)
                return &vecMessages[i];
        return nullptr;
    }

    WL_BEGIN_MSG_MAP(CControlsHost)
        WL_MESSAGE_HANDLER(WM_NOTIFY, OnNotify)
        WL_MESSAGE_RANGE_HANDLER(WM_LIST_HOT_ROW_FIRST, 0x7FFF, OnPrivate)
        WL_REFLECT_NOTIFICATIONS()
    WL_END_MSG_MAP()

    static const UINT WM_LIST_HOT_ROW_FIRST = 2001;

private:
    LRESULT OnNotify(UINT, WPARAM, LPARAM lParam, BOOL& bHandled)
    {
        NMHDR* p = (NMHDR*)lParam;
        if (p->code == NM_TREE_CHECK_TOGGLED) {
            vecNotifyCodes.push_back(p->code);
            vecToggledItems.push_back(((NMTREECHECKTOGGLED*)lParam)->hItem);
        }
        bHandled = FALSE;
        return 0;
    }
    LRESULT OnPrivate(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL&)
    {
        vecMessages.push_back(HostMessage{ uMsg, wParam, lParam });
        // The rows are the sender's, for the call only.
        if (uMsg == WM_LIST_ROWS_CHECK_CHANGED)
            vecSpaceRows.push_back(*(const std::vector<int>*)lParam);
        return 0;
    }
};

// One host for the whole program: a visible top-level window takes Wine
// seconds to hide, so it is made once and the controls come and go in it.
inline CControlsHost& SharedHost()
{
    static CControlsHost* s_pHost = nullptr;
    if (!s_pHost) {
        s_pHost = new CControlsHost;
        s_pHost->CreateHost(700, 500);
    }
    s_pHost->Reset();
    return *s_pHost;
}

// Runs the posted messages of this thread.
inline void PumpMessages()
{
    MSG msg;
    for (int i = 0; i < 3; ++i) {
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
}

inline void PostClick(HWND h, int x, int y, bool bDouble = false)
{
    LPARAM lp = MAKELPARAM(x, y);
    ::PostMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, lp);
    ::PostMessageW(h, WM_LBUTTONUP, 0, lp);
    if (bDouble) {
        ::PostMessageW(h, WM_LBUTTONDBLCLK, MK_LBUTTON, lp);
        ::PostMessageW(h, WM_LBUTTONUP, 0, lp);
    }
    PumpMessages();
}

inline void PostKey(HWND h, UINT vk)
{
    ::PostMessageW(h, WM_KEYDOWN, vk, 1);
    ::PostMessageW(h, WM_KEYUP, vk, 0xC0000001);
    PumpMessages();
}

// A 32-bit DIB with pixel access as 0x00BBGGRR, like COLORREF.
class CPixels {
public:
    CPixels(int cx, int cy) : m_dc(nullptr, cx, cy) {}
    operator HDC() const { return m_dc; }
    COLORREF At(int x, int y) const
    {
        DWORD v = m_dc.Bits()[y * m_dc.Width() + x];  // 0x00RRGGBB
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    void Fill(COLORREF cr)
    {
        HBRUSH hbr = ::CreateSolidBrush(cr);
        RECT rc = { 0, 0, m_dc.Width(), m_dc.Height() };
        ::FillRect(m_dc, &rc, hbr);
        ::DeleteObject(hbr);
    }
    // The number of pixels in the rectangle that satisfy the test.
    template <class F>
    int CountIn(const RECT& rc, F f) const
    {
        int n = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                n += f(At(x, y)) ? 1 : 0;
        return n;
    }
    // Saves the picture for a person to look at.
    bool Save(const WCHAR* pszName) const
    {
        ::CreateDirectoryW(L"screenshots", nullptr);
        CGpImage img;
        std::wstring path = std::wstring(L"screenshots\\") + pszName;
        return img.FromBitmap(m_dc.Bitmap()) && img.SavePng(path.c_str());
    }
    int Width() const { return m_dc.Width(); }
    int Height() const { return m_dc.Height(); }

private:
    CMemoryDc m_dc;
};

inline bool IsDark(COLORREF c, int nMax = 0x50)
{
    return GetRValue(c) < nMax && GetGValue(c) < nMax && GetBValue(c) < nMax;
}

inline bool IsReddish(COLORREF c)
{
    return GetRValue(c) > 0x90 && GetGValue(c) < 0x80 && GetBValue(c) < 0x80;
}
