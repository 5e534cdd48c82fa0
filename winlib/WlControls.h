// Thin wrappers over the system controls that our windows hold: each is a
// window handle with the few messages we send it.
#pragma once

#include "WlWindow.h"

// Each method sends one list-view message to m_hWnd and casts the result; none checks the handle,
// so a wrapper around null simply gets the failure value back.
class CListViewCtrl : public CWindow {
public:
    CListViewCtrl(HWND h = nullptr) : CWindow(h) {}
    static const WCHAR* GetWndClassName() { return WC_LISTVIEWW; }
    int GetItemCount() const { return (int)SendMessage(LVM_GETITEMCOUNT); }
    int InsertColumn(int i, const LVCOLUMNW* pCol) const { return (int)SendMessage(LVM_INSERTCOLUMNW, i, (LPARAM)pCol); }
    int InsertItem(const LVITEMW* pItem) const { return (int)SendMessage(LVM_INSERTITEMW, 0, (LPARAM)pItem); }
    BOOL SetItem(const LVITEMW* pItem) const { return (BOOL)SendMessage(LVM_SETITEMW, 0, (LPARAM)pItem); }
    // Only state and stateMask are read; an index of -1 applies the state to every item, which is
    // how all items are selected or cleared at once.
    BOOL SetItemState(int i, UINT uState, UINT uMask) const
    {
        LVITEMW item = {};
        item.state = uState;
        item.stateMask = uMask;
        return (BOOL)SendMessage(LVM_SETITEMSTATE, i, (LPARAM)&item);
    }
    // The result holds only the state bits named in uMask.
    UINT GetItemState(int i, UINT uMask) const { return (UINT)SendMessage(LVM_GETITEMSTATE, i, uMask); }
    BOOL DeleteAllItems() const { return (BOOL)SendMessage(LVM_DELETEALLITEMS); }
    HWND GetHeader() const { return (HWND)SendMessage(LVM_GETHEADER); }
    // With dwMask 0 every extended style is replaced by dwEx; with a mask only the masked bits
    // change. The previous styles come back.
    DWORD SetExtendedListViewStyle(DWORD dwEx, DWORD dwMask = 0) const { return (DWORD)SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, dwMask, dwEx); }
    // Pass -1 as the index to start the search before the first item.
    int GetNextItem(int i, UINT uFlags) const { return (int)SendMessage(LVM_GETNEXTITEM, i, uFlags); }
    int HitTest(LVHITTESTINFO* p) const { return (int)SendMessage(LVM_HITTEST, 0, (LPARAM)p); }
    // The message reads the rectangle's portion code (for example LVIR_BOUNDS) from prc->left
    // before filling the rectangle, so prc must point to writable memory and nCode is written
    // there first.
    BOOL GetItemRect(int i, RECT* prc, int nCode) const { prc->left = nCode; return (BOOL)SendMessage(LVM_GETITEMRECT, i, (LPARAM)prc); }
    int GetColumnWidth(int i) const { return (int)SendMessage(LVM_GETCOLUMNWIDTH, i); }
    BOOL SetColumnWidth(int i, int cx) const { return (BOOL)SendMessage(LVM_SETCOLUMNWIDTH, i, cx); }
};

class CTreeViewCtrl : public CWindow {
public:
    CTreeViewCtrl(HWND h = nullptr) : CWindow(h) {}
    static const WCHAR* GetWndClassName() { return WC_TREEVIEWW; }
    HTREEITEM InsertItem(const TVINSERTSTRUCTW* p) const { return (HTREEITEM)SendMessage(TVM_INSERTITEMW, 0, (LPARAM)p); }
    // Deleting TVI_ROOT removes every item of the tree in one message.
    BOOL DeleteAllItems() const { return (BOOL)SendMessage(TVM_DELETEITEM, 0, (LPARAM)TVI_ROOT); }
    // nType picks the list (TVSIL_NORMAL or TVSIL_STATE); the list that was there before is
    // returned and stays owned by the caller.
    HIMAGELIST SetImageList(HIMAGELIST h, int nType) const { return (HIMAGELIST)SendMessage(TVM_SETIMAGELIST, nType, (LPARAM)h); }
    // uCode (for example TVGN_CHILD or TVGN_NEXT) goes in wParam and the start item in lParam;
    // null comes back when no such item exists.
    HTREEITEM GetNextItem(HTREEITEM h, UINT uCode) const { return (HTREEITEM)SendMessage(TVM_GETNEXTITEM, uCode, (LPARAM)h); }
    BOOL GetItem(TVITEMW* p) const { return (BOOL)SendMessage(TVM_GETITEMW, 0, (LPARAM)p); }
    BOOL SetItem(const TVITEMW* p) const { return (BOOL)SendMessage(TVM_SETITEMW, 0, (LPARAM)p); }
    HTREEITEM HitTest(TVHITTESTINFO* p) const { return (HTREEITEM)SendMessage(TVM_HITTEST, 0, (LPARAM)p); }
    BOOL Expand(HTREEITEM h, UINT uCode = TVE_EXPAND) const { return (BOOL)SendMessage(TVM_EXPAND, uCode, (LPARAM)h); }
    // TVGN_CARET makes the item the selected one; a null item removes the selection.
    BOOL SelectItem(HTREEITEM h) const { return (BOOL)SendMessage(TVM_SELECTITEM, TVGN_CARET, (LPARAM)h); }
};

// It holds no messages of its own, only the class name.
class CComboBox : public CWindow {
public:
    CComboBox(HWND h = nullptr) : CWindow(h) {}
    static const WCHAR* GetWndClassName() { return WC_COMBOBOXW; }
};

class CEdit : public CWindow {
public:
    CEdit(HWND h = nullptr) : CWindow(h) {}
    static const WCHAR* GetWndClassName() { return WC_EDITW; }
    // The length excludes the terminator, so a buffer for GetWindowText needs one more element,
    // and nMax counts that terminator.
    int GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }
    int GetWindowText(WCHAR* psz, int nMax) const { return ::GetWindowTextW(m_hWnd, psz, nMax); }
};

class CHeaderCtrl : public CWindow {
public:
    CHeaderCtrl(HWND h = nullptr) : CWindow(h) {}
    static const WCHAR* GetWndClassName() { return WC_HEADERW; }
    int GetItemCount() const { return (int)SendMessage(HDM_GETITEMCOUNT); }
    BOOL GetItem(int i, HDITEMW* p) const { return (BOOL)SendMessage(HDM_GETITEMW, i, (LPARAM)p); }
    // The rectangle comes back in the header's client coordinates.
    BOOL GetItemRect(int i, RECT* prc) const { return (BOOL)SendMessage(HDM_GETITEMRECT, i, (LPARAM)prc); }
};

class CToolTipCtrl : public CWindow {
public:
    CToolTipCtrl(HWND h = nullptr) : CWindow(h) {}
    // A tooltip window for one owner, with one tool covering the owner.
    // The owner relays its mouse messages (RelayEvent): the tooltip's own
    // subclassing would put a property look-up, a round trip to Wine's
    // server, in front of every message the owner gets, its controls'
    // notifications included.
    HWND CreateFor(HWND hOwner);
    void SetText(HWND hOwner, const WCHAR* psz) const;
    // The message is only read during the call, so a MSG on the caller's stack is enough.
    void RelayEvent(const MSG* pMsg) const { SendMessage(TTM_RELAYEVENT, 0, (LPARAM)pMsg); }
    // Deactivating hides the tip but keeps its tool, so SetText can switch it on again.
    void Activate(BOOL b) const { SendMessage(TTM_ACTIVATE, b); }
};
