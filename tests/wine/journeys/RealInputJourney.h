// The journeys whose hands are real input to a display of their own
// (own_display.sh): pointer and keys through the X server, which go where a
// user's would, the keys to the window that holds the keyboard focus; and
// what the screen shows read back from it.
#pragma once

#include <string>

#include "JourneyFixture.h"
#include "RealInput.h"

namespace journey {

class RealInputJourney : public Journey {
protected:
    // The window's class and text, for a message.
    static std::string Describe(HWND hWnd)
    {
        if (!hWnd)
            return "no window";
        WCHAR szClass[64] = {}, szText[64] = {};
        ::GetClassNameW(hWnd, szClass, 64);
        ::GetWindowTextW(hWnd, szText, 64);
        return Narrow(szClass) + " \"" + Narrow(szText) + "\" id " + std::to_string(::GetDlgCtrlID(hWnd));
    }
    HWND Focus() const { return KeyboardFocus(program.hMain); }
    // Waits until the focus is on hWnd, or inside it when bInside.
    bool WaitForFocus(HWND hWnd, bool bInside, DWORD dwMs = 3000) const
    {
        for (DWORD dwStart = ::GetTickCount(); ::GetTickCount() - dwStart < dwMs; ::Sleep(20)) {
            HWND hFocus = Focus();
            if (hFocus == hWnd || (bInside && IsWindowOrChild(hWnd, hFocus)))
                return true;
        }
        return false;
    }
    // A real click on a list's row gives the list the focus.
    void FocusOnRow(HWND hList, int nRow)
    {
        RECT rc = RowBounds(hList, nRow);
        ASSERT_LT(rc.top, rc.bottom) << "no row " << nRow;
        // On the first cell's text, clear of a file row's box.
        ASSERT_TRUE(RealClick(hList, rc.left + 60, (rc.top + rc.bottom) / 2));
        ASSERT_TRUE(WaitForFocus(hList, false)) << "the focus is on " << Describe(Focus());
    }
    bool WaitForTrees(const CResultsPage& page, bool bShown)
    {
        for (int i = 0; i < 100 && (::IsWindowVisible(page.hTreeDeleted) != FALSE) != bShown; ++i)
            ::Sleep(20);
        return (::IsWindowVisible(page.hTreeDeleted) != FALSE) == bShown;
    }
    // The results page, once the progress dialog over it has gone too.
    bool WaitForResultsPage(const CResultsPage& page)
    {
        auto ready = [&] { return page.IsShown() && !FindTopWindow(dwProcessId, nullptr, {program.hMain}); };
        for (DWORD dwStart = ::GetTickCount(); !ready() && ::GetTickCount() - dwStart < SCAN_WAIT_MS;)
            ::Sleep(50);
        return ready();
    }
    bool WaitForCheckAll(const CResultsPage& page, bool bTicked)
    {
        for (int i = 0; i < 100 && page.CheckAllShowsTicked() != bTicked; ++i)
            ::Sleep(20);
        return page.CheckAllShowsTicked() == bTicked;
    }
};

} // namespace journey
