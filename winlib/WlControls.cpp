/*
 * Creates a topmost tooltip whose single tool is keyed by the owner's handle, and later changes
 * that tool's text. SetText finds the tool by the same owner handle, so it only takes effect after
 * CreateFor has run for that owner.
 */
#include "WlControls.h"

HWND CToolTipCtrl::CreateFor(HWND hOwner)
{
    m_hWnd = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hOwner, nullptr,
                               ::GetModuleHandleW(nullptr), nullptr);
    if (!m_hWnd)
        return nullptr;
    TTTOOLINFOW ti = {};
    ti.cbSize = sizeof(ti);
    ti.uFlags = TTF_IDISHWND;
    ti.hwnd = hOwner;
    ti.uId = (UINT_PTR)hOwner;
    // The tool starts with empty text; it gets real text and is switched on only through SetText.
    ti.lpszText = const_cast<WCHAR*>(L"");
    SendMessage(TTM_ADDTOOLW, 0, (LPARAM)&ti);
    // A maximum width makes long tips wrap onto several lines of at most 400 pixels instead of one
    // wide line.
    SendMessage(TTM_SETMAXTIPWIDTH, 0, 400);
    return m_hWnd;
}

void CToolTipCtrl::SetText(HWND hOwner, const WCHAR* psz) const
{
    if (!m_hWnd)
        return;
    TTTOOLINFOW ti = {};
    ti.cbSize = sizeof(ti);
    ti.hwnd = hOwner;
    ti.uId = (UINT_PTR)hOwner;
    ti.lpszText = const_cast<WCHAR*>(psz ? psz : L"");
    SendMessage(TTM_UPDATETIPTEXTW, 0, (LPARAM)&ti);
    // Null or empty text deactivates the tip, so the owner shows nothing instead of an empty box.
    Activate(psz && *psz);
}
