// The close handling that the small dialogs share (confirmation box, file
// filter, language picker): the close command ends the dialog with result
// 2; every other system command goes on to the default window procedure.
// Beside it, the base of the boxes that end by their OK, Cancel and close
// items, and the main window's close of whatever box is open above it.
#pragma once

#include <cwchar>

#include <windows.h>

#include "BkDialog.h"
#include "BkNotify.h"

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

// The base of the boxes that end by their items, the confirmation box (Yes
// its OK, No its Cancel), the file filter and the language picker: OK runs
// the box's own OnBoxOK (which ends it), Cancel ends it with 2, and so do
// the header's close item, where the layout has one, and the close
// command, through EndDialogOnClose. The keys answer as the items do:
// Enter is OK, Esc is Cancel. T's message map routes its view's
// notifications to OnBoxItem and WM_SYSCOMMAND to OnBoxSysCommand.
template <class T>
class CItemBoxImpl : public CBkDialogImpl<T> {
public:
    // uClose 0: the layout has no close item.
    CItemBoxImpl(UINT uResId, UINT uOk, UINT uCancel, UINT uClose = 0)
        : CBkDialogImpl<T>(uResId), m_uOk(uOk), m_uCancel(uCancel), m_uClose(uClose)
    {
    }

protected:
    LRESULT OnBoxItem(int, LPNMHDR pnmh, BOOL& bHandled)
    {
        if (pnmh->code == UINT(BKNM_COMMAND)) {
            UINT uItem = reinterpret_cast<BKNMCOMMAND*>(pnmh)->uItemId;
            if (uItem == m_uOk || uItem == BK_ITEM_OK) {
                static_cast<T*>(this)->OnBoxOK();
                return 1;
            }
            if (uItem == m_uCancel || uItem == BK_ITEM_CANCEL) {
                this->EndDialog(2);
                return 1;
            }
            if (m_uClose && uItem == m_uClose) {
                this->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
                return 1;
            }
        }
        bHandled = FALSE;
        return 0;
    }
    LRESULT OnBoxSysCommand(UINT, WPARAM wParam, LPARAM, BOOL& bHandled)
    {
        return EndDialogOnClose(*this, wParam, bHandled);
    }

private:
    UINT m_uOk;
    UINT m_uCancel;
    UINT m_uClose;
};

// Ends every box open on this thread above the main window (the program's
// own dialogs, message boxes, the folder picker) the way Alt+F4 on it
// would: each modal loop then returns as soon as the close has returned to
// it, with the answer "No" or "Cancel".
void EndOpenBoxes(HWND hMainWnd);
