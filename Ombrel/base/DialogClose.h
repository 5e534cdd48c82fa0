// The close handling that the small dialogs share (confirmation box, file
// filter, language picker): the close command ends the dialog with result
// 2; every other system command goes on to the default window procedure.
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
