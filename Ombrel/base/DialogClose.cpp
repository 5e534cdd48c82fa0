/*
 * Ends the boxes open on this thread. Menu loops end first; then CloseMeetsWindow judges each
 * top-level window of the thread by its class, visibility and whether it is the main window, and
 * may send it the close command.
 */
#include "DialogClose.h"

#include "ClosingBoxes.h"
#include "WlWindow.h"

namespace {

BOOL CALLBACK EndBox(HWND hWnd, LPARAM lMain)
{
    WCHAR szClass[64] = {};
    int cch = ::GetClassNameW(hWnd, szClass, 64);
    CString strClass(szClass, cch > 0 ? cch : 0);
    if (CloseMeetsWindow(strClass, WlIsOwnClassName(szClass), ::IsWindowVisible(hWnd) != FALSE,
                         hWnd == reinterpret_cast<HWND>(lMain)) == CLOSE_ENDS)
        ::SendMessageW(hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    return TRUE;
}

} // namespace

void EndOpenBoxes(HWND hMainWnd)
{
    // A menu's loop would hold the close as a box's does.
    ::EndMenu();
    ::EnumThreadWindows(::GetCurrentThreadId(), EndBox, reinterpret_cast<LPARAM>(hMainWnd));
}
