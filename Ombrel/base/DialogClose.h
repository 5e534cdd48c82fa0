// The close handling that the small dialogs share (confirmation box, file
// filter, language picker): the close command ends the dialog with result
// 2; every other system command goes on to the default window procedure.
// And the main window's close, which ends whatever box is open above it.
#pragma once

#include <cwchar>

#include <windows.h>

template <class TDialog>
LRESULT EndDialogOnClose(TDialog& dlg, WPARAM wParam, BOOL& bHandled)
{
    WCHAR szCode[16];
    swprintf(szCode, 16, L"%d", int(wParam));
    ::OutputDebugStringW(szCode);
    if ((wParam & 0xFFF0) == SC_CLOSE) {
        dlg.EndDialog(2);
        return 0;
    }
    bHandled = FALSE;
    return 0;
}

// Ends every box open on this thread above the main window (the program's
// own dialogs, message boxes, the folder picker) the way Alt+F4 on it
// would: each modal loop then returns as soon as the close has returned to
// it, with the answer "No" or "Cancel".
void EndOpenBoxes(HWND hMainWnd);
