// A single-line edit box that shows a grey placeholder while it is empty
// and unfocused, takes at most 20 typed characters, and hands Enter to its
// owner.
#pragma once

#include "CString.h"
#include "EditRules.h"
#include "WlControls.h"

class IEditCallBack {
public:
    virtual int OnEnterKey() = 0;

protected:
    ~IEditCallBack() {}
};

const COLORREF EDIT_PLACEHOLDER_COLOUR = 0x666666;

class CSoftMgrQueryEdit : public CWindowImpl<CSoftMgrQueryEdit, CEdit> {
public:
    CSoftMgrQueryEdit() {}
    ~CSoftMgrQueryEdit()
    {
        // A window that outlives its object goes with it (see the report list).
        if (m_hWnd && ::IsWindow(m_hWnd))
            DestroyWindow();
    }
    CSoftMgrQueryEdit(const CSoftMgrQueryEdit&) = delete;
    CSoftMgrQueryEdit& operator=(const CSoftMgrQueryEdit&) = delete;

    static const WCHAR* GetSuperClassName() { return WC_EDITW; }

    CString strPlaceholder;
    int bShowingPlaceholder = 1;      // the text shown is the placeholder: grey
    IEditCallBack* pCallBack = nullptr; // not owned

    WL_BEGIN_MSG_MAP(CSoftMgrQueryEdit)
        WL_MESSAGE_HANDLER(OCM_CTLCOLOREDIT, OnCtlColorEdit)
        WL_MESSAGE_HANDLER(WM_KILLFOCUS, OnKillFocus)
        WL_MESSAGE_HANDLER(WM_SETFOCUS, OnSetFocus)
        WL_MESSAGE_HANDLER(WM_SETTEXT, OnSetText)
        WL_MESSAGE_HANDLER(WM_SETCURSOR, OnSetCursor)
        WL_MESSAGE_HANDLER(WM_CHAR, OnChar)
        WL_MESSAGE_RANGE_HANDLER(OCM__BASE, OCM__BASE + WM_USER - 1, OnOtherReflected)
    WL_END_MSG_MAP()

private:
    bool TextEquals(const WCHAR* psz) const;
    CString GetText() const;

    LRESULT OnCtlColorEdit(UINT, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnKillFocus(UINT, WPARAM, LPARAM, BOOL& bHandled);
    LRESULT OnSetFocus(UINT, WPARAM, LPARAM, BOOL& bHandled);
    LRESULT OnSetText(UINT, WPARAM, LPARAM lParam, BOOL& bHandled);
    LRESULT OnSetCursor(UINT, WPARAM, LPARAM, BOOL& bHandled);
    LRESULT OnChar(UINT, WPARAM wParam, LPARAM, BOOL& bHandled);
    LRESULT OnOtherReflected(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL&);

    HCURSOR hIBeam = nullptr;
};
