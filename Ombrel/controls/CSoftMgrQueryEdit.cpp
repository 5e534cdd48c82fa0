/*
 * Keeps the placeholder state in step with the edit box. Losing focus while empty writes the
 * placeholder and marks it grey. Gaining focus clears the text if it still equals the placeholder.
 * Every WM_SETTEXT, including the two this code sends, sets the grey flag again by comparing the
 * new text with the placeholder. The colour handler reads that flag. ActionForChar sorts typed
 * characters, and Enter goes to the callback.
 */
#include "CSoftMgrQueryEdit.h"

#include <vector>

CString CSoftMgrQueryEdit::GetText() const
{
    int n = GetWindowTextLength();
    if (n <= 0)
        return CString();
    // One extra slot for the terminator; the result takes nGot characters, which may be fewer than
    // the length first reported.
    std::vector<WCHAR> buf(n + 1);
    int nGot = GetWindowText(buf.data(), n + 1);
    return CString(buf.data(), nGot);
}

bool CSoftMgrQueryEdit::TextEquals(const WCHAR* psz) const
{
    // A null text counts as empty; the comparison is exact and case-sensitive.
    return strPlaceholder == (psz ? psz : L"");
}

LRESULT CSoftMgrQueryEdit::OnCtlColorEdit(UINT, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    // A colour message reflected from another edit is left to default handling.
    if ((HWND)lParam != m_hWnd) {
        bHandled = FALSE;
        return 0;
    }
    HDC hdc = (HDC)wParam;
    ::SetTextColor(hdc, bShowingPlaceholder ? EDIT_PLACEHOLDER_COLOUR : RGB(0, 0, 0));
    return (LRESULT)::GetStockObject(WHITE_BRUSH);
}

LRESULT CSoftMgrQueryEdit::OnKillFocus(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    if (GetWindowTextLength() == 0) {
        bShowingPlaceholder = 1;
        SetWindowText(strPlaceholder);
    }
    bHandled = FALSE;
    return 0;
}

LRESULT CSoftMgrQueryEdit::OnSetFocus(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    bShowingPlaceholder = 0;
    if (TextEquals(GetText()))
        SetWindowText(L"");
    bHandled = FALSE;
    return 0;
}

LRESULT CSoftMgrQueryEdit::OnSetText(UINT, WPARAM, LPARAM lParam, BOOL& bHandled)
{
    bShowingPlaceholder = TextEquals((const WCHAR*)lParam) ? 1 : 0;
    bHandled = FALSE;
    return 0;
}

LRESULT CSoftMgrQueryEdit::OnSetCursor(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    // The I-beam is loaded once and cached; if loading fails, the edit's own cursor handling runs.
    if (!hIBeam)
        hIBeam = ::LoadCursorW(nullptr, IDC_IBEAM);
    if (!hIBeam) {
        bHandled = FALSE;
        return 0;
    }
    ::SetCursor(hIBeam);
    return TRUE;
}

LRESULT CSoftMgrQueryEdit::OnChar(UINT, WPARAM wParam, LPARAM, BOOL& bHandled)
{
    // The action depends on the character and the current text length. Enter and dropped
    // characters are consumed here; only passed ones reach the edit control.
    switch (ActionForChar(LOWORD(wParam), GetWindowTextLength())) {
    case EDIT_CHAR_ENTER:
        if (pCallBack)
            pCallBack->OnEnterKey();
        return 0;
    case EDIT_CHAR_DROP:
        return 0;
    case EDIT_CHAR_PASS:
        break;
    }
    bHandled = FALSE;
    return 0;
}

LRESULT CSoftMgrQueryEdit::OnOtherReflected(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL&)
{
    // Other reflected messages are unwrapped by subtracting OCM__BASE and go to the default window
    // procedure, not to the edit control.
    return ::DefWindowProcW(m_hWnd, uMsg - OCM__BASE, wParam, lParam);
}
