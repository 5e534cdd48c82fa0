// The folder tree of the results page: a system tree view whose items carry
// a check box with three states. Checking or unchecking a folder does the
// same to everything below it; every folder above shows whether all, some
// or none of its children are checked.
#pragma once

#include "CheckTreeStates.h"
#include "PrivateMessages.h"
#include "WlControls.h"
#include "WlHandle.h"

// The code of the WM_NOTIFY sent to the parent after every toggle.
const UINT NM_TREE_CHECK_TOGGLED = 1;
// What that WM_NOTIFY carries: the item toggled, which holds its new state.
struct NMTREECHECKTOGGLED {
    NMHDR hdr;
    HTREEITEM hItem;
};

class CWH3StateCheckTreeCtrl10 : public CWindowImpl<CWH3StateCheckTreeCtrl10, CTreeViewCtrl> {
public:
    CWH3StateCheckTreeCtrl10() {}
    ~CWH3StateCheckTreeCtrl10();
    CWH3StateCheckTreeCtrl10(const CWH3StateCheckTreeCtrl10&) = delete;
    CWH3StateCheckTreeCtrl10& operator=(const CWH3StateCheckTreeCtrl10&) = delete;

    static const WCHAR* GetSuperClassName() { return WC_TREEVIEWW; }

    CImageListObj hStateImageList;  // the four box images
    CImageListObj hNormalImageList; // the folder images of "img\Drives.bmp"

    // Builds both image lists and gives them to the tree; once, after creation.
    void InitImageLists();
    // True only for a checked item; a partly checked one is not.
    bool IsItemChecked(HTREEITEM hItem) const;
    int GetCheckState(HTREEITEM hItem) const;
    void SetCheckState(HTREEITEM hItem, int nState) const;
    // Toggles the item and its subtree, updates its ancestors and tells the
    // parent; nothing for an item without a box.
    void ToggleItemState(HTREEITEM hItem);

    WL_BEGIN_MSG_MAP(CWH3StateCheckTreeCtrl10)
        WL_MESSAGE_HANDLER(WM_LBUTTONDOWN, OnStateIconClick)
        WL_MESSAGE_HANDLER(WM_LBUTTONDBLCLK, OnStateIconClick)
        WL_MESSAGE_HANDLER(WM_LBUTTONUP, OnLButtonUp)
        WL_MESSAGE_HANDLER(WM_KEYDOWN, OnSpaceKey)
        WL_MESSAGE_HANDLER(WM_CHAR, OnSpaceChar)
    WL_END_MSG_MAP()

private:
    bool CreateStateImageList();
    // The four cells of the state images, drawn into the strip bitmap.
    static void DrawStateStrip(HDC hdcMem, HBITMAP hbmStrip);
    LRESULT OnStateIconClick(UINT, WPARAM, LPARAM lParam, BOOL& bHandled);
    LRESULT OnLButtonUp(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnSpaceKey(UINT, WPARAM wParam, LPARAM, BOOL& bHandled);
    LRESULT OnSpaceChar(UINT, WPARAM wParam, LPARAM, BOOL& bHandled);
};
