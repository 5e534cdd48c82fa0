#include "CWH3StateCheckTreeCtrl10.h"

#include <uxtheme.h>
#include <vssym32.h>

#include "Globals.h"
#include "ProgramFolder.h"
#include "WlGdi.h"

namespace {

const int CELL = 16;
const COLORREF MASK_COLOUR = RGB(255, 0, 255);

// The tree control's items as the check rules see them.
class CTreeCheckAccess {
public:
    typedef HTREEITEM Item;
    explicit CTreeCheckAccess(const CWH3StateCheckTreeCtrl10& tree) : m_tree(tree) {}
    Item FirstChild(Item h) const { return m_tree.GetNextItem(h, TVGN_CHILD); }
    Item NextSibling(Item h) const { return m_tree.GetNextItem(h, TVGN_NEXT); }
    Item Parent(Item h) const { return m_tree.GetNextItem(h, TVGN_PARENT); }
    int GetState(Item h) const { return m_tree.GetCheckState(h); }
    void SetState(Item h, int n) const { m_tree.SetCheckState(h, n); }

private:
    const CWH3StateCheckTreeCtrl10& m_tree;
};

typedef HANDLE(WINAPI* PFN_OPEN_THEME)(HWND, LPCWSTR);
typedef HRESULT(WINAPI* PFN_CLOSE_THEME)(HANDLE);
typedef HRESULT(WINAPI* PFN_DRAW_THEME_BACKGROUND)(HANDLE, HDC, int, int, const RECT*, const RECT*);

} // namespace

CWH3StateCheckTreeCtrl10::~CWH3StateCheckTreeCtrl10()
{
    // A window that outlives its object goes with it (see the report list),
    // before the image lists it shows.
    if (m_hWnd && ::IsWindow(m_hWnd))
        DestroyWindow();
}

bool CWH3StateCheckTreeCtrl10::CreateStateImageList()
{
    hStateImageList.Reset(::ImageList_Create(CELL, CELL, ILC_COLOR24 | ILC_MASK, 0, 4));
    if (!hStateImageList.IsOwned())
        return false;
    CBitmapObj bmStrip;
    CDcObj dcMem;
    {
        CClientDc dcScreen(nullptr);
        dcMem.Reset(::CreateCompatibleDC(dcScreen));
        bmStrip.Reset(::CreateCompatibleBitmap(dcScreen, 4 * CELL, CELL));
    }
    if (!dcMem.IsOwned() || !bmStrip.IsOwned())
        return true;
    DrawStateStrip(dcMem, bmStrip);
    ::ImageList_AddMasked(hStateImageList, bmStrip, MASK_COLOUR);
    return true;
}

void CWH3StateCheckTreeCtrl10::DrawStateStrip(HDC hdcMem, HBITMAP hbmStrip)
{
    CSelectObj select(hdcMem, hbmStrip);
    RECT rcAll = { 0, 0, 4 * CELL, CELL };
    CBrushObj brMask(::CreateSolidBrush(MASK_COLOUR));
    ::FillRect(hdcMem, &rcAll, brMask);

    // Visual styles only when the process has them loaded already.
    PFN_OPEN_THEME pfnOpen = nullptr;
    PFN_CLOSE_THEME pfnClose = nullptr;
    PFN_DRAW_THEME_BACKGROUND pfnDraw = nullptr;
    if (HMODULE hTheme = ::GetModuleHandleW(L"uxtheme.dll")) {
        pfnOpen = (PFN_OPEN_THEME)(void*)::GetProcAddress(hTheme, "OpenThemeData");
        pfnClose = (PFN_CLOSE_THEME)(void*)::GetProcAddress(hTheme, "CloseThemeData");
        pfnDraw = (PFN_DRAW_THEME_BACKGROUND)(void*)::GetProcAddress(hTheme, "DrawThemeBackground");
    }
    HANDLE hThemeData = pfnOpen && pfnClose && pfnDraw ? pfnOpen(nullptr, L"BUTTON") : nullptr;
    const int THEME_STATES[3] = { CBS_UNCHECKEDNORMAL, CBS_CHECKEDNORMAL, CBS_MIXEDNORMAL };
    const UINT CLASSIC_STATES[3] = { DFCS_BUTTONCHECK | DFCS_TRANSPARENT,
                                     DFCS_BUTTONCHECK | DFCS_TRANSPARENT | DFCS_CHECKED,
                                     DFCS_BUTTONCHECK | DFCS_TRANSPARENT | DFCS_CHECKED | DFCS_BUTTON3STATE };
    for (int i = 0; i < 3; ++i) {
        int x = (i + 1) * CELL + 3;
        RECT rc = { x, 3, x + 10, 13 };
        if (hThemeData)
            pfnDraw(hThemeData, hdcMem, BP_CHECKBOX, THEME_STATES[i], &rc, nullptr);
        else
            ::DrawFrameControl(hdcMem, &rc, DFC_BUTTON, CLASSIC_STATES[i]);
    }
    // Closed by hand: the theme functions are found at run time, so no
    // owner knows how to close what they open.
    if (hThemeData)
        pfnClose(hThemeData);
}

void CWH3StateCheckTreeCtrl10::InitImageLists()
{
    CreateStateImageList();
    hNormalImageList.Reset(::ImageList_Create(CELL, CELL, ILC_COLOR24, 9, 0));
    // From the program's folder: after the elevated relaunch the current
    // directory is the system folder.
    CString strFolder;
    if (hNormalImageList.IsOwned() && GetProgramFolder(strFolder)) {
        CString strPath = strFolder + L"\\img\\Drives.bmp";
        // The list keeps its own copy of the images.
        CBitmapObj bmFolders(static_cast<HBITMAP>(::LoadImageW(nullptr, strPath, IMAGE_BITMAP, 0, 0,
                                                                LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
        if (bmFolders.IsOwned())
            ::ImageList_AddMasked(hNormalImageList, bmFolders, RGB(0, 0, 0));
    }
    SetImageList(hNormalImageList, TVSIL_NORMAL);
    // With its check boxes the tree made a state image list of its own,
    // which it never destroys; ours takes its place, so it goes now.
    CImageListObj hTreeOwn(SetImageList(hStateImageList, TVSIL_STATE));
    if (hTreeOwn.Get() == hStateImageList.Get())
        hTreeOwn.Detach();
}

int CWH3StateCheckTreeCtrl10::GetCheckState(HTREEITEM hItem) const
{
    if (!hItem)
        return CHECK_STATE_NONE;
    UINT uState = (UINT)SendMessage(TVM_GETITEMSTATE, (WPARAM)hItem, TVIS_STATEIMAGEMASK);
    return (int)((uState & TVIS_STATEIMAGEMASK) >> 12);
}

void CWH3StateCheckTreeCtrl10::SetCheckState(HTREEITEM hItem, int nState) const
{
    TVITEMW item = {};
    item.mask = TVIF_STATE | TVIF_HANDLE;
    item.hItem = hItem;
    item.state = INDEXTOSTATEIMAGEMASK(nState);
    item.stateMask = TVIS_STATEIMAGEMASK;
    SetItem(&item);
}

bool CWH3StateCheckTreeCtrl10::IsItemChecked(HTREEITEM hItem) const
{
    return GetCheckState(hItem) == CHECK_STATE_CHECKED;
}

void CWH3StateCheckTreeCtrl10::ToggleItemState(HTREEITEM hItem)
{
    if (GetCheckState(hItem) == CHECK_STATE_NONE)
        return;
    SendMessage(WM_SETREDRAW, FALSE);
    CTreeCheckAccess access(*this);
    ToggleCheckState(access, hItem);
    SendMessage(WM_SETREDRAW, TRUE);
    Invalidate(TRUE);
    NMTREECHECKTOGGLED nm = {};
    nm.hdr.hwndFrom = m_hWnd;
    nm.hdr.idFrom = (UINT_PTR)GetDlgCtrlID();
    nm.hdr.code = NM_TREE_CHECK_TOGGLED;
    nm.hItem = hItem;
    ::SendMessageW(GetParent(), WM_NOTIFY, nm.hdr.idFrom, (LPARAM)&nm);
}

LRESULT CWH3StateCheckTreeCtrl10::OnStateIconClick(UINT, WPARAM, LPARAM lParam, BOOL& bHandled)
{
    TVHITTESTINFO hti = {};
    hti.pt.x = (short)LOWORD(lParam);
    hti.pt.y = (short)HIWORD(lParam);
    HTREEITEM hItem = HitTest(&hti);
    if (hItem && hti.flags == TVHT_ONITEMSTATEICON) {
        ToggleItemState(hItem);
        return 0;
    }
    bHandled = FALSE;
    return 0;
}

LRESULT CWH3StateCheckTreeCtrl10::OnLButtonUp(UINT, WPARAM, LPARAM, BOOL&)
{
    ::SendMessageW(g_hMainWnd, WM_TREE_FOLDER_CLICK, 0, 0);
    return 0;
}

LRESULT CWH3StateCheckTreeCtrl10::OnSpaceKey(UINT, WPARAM wParam, LPARAM, BOOL& bHandled)
{
    if (wParam == VK_SPACE) {
        // A tree the user cannot see changes no box, neither by this
        // control nor by the tree control's own check boxes.
        if (!IsWindowVisible())
            return 0;
        HTREEITEM hCaret = GetNextItem(nullptr, TVGN_CARET);
        if (hCaret) {
            ToggleItemState(hCaret);
            return 0;
        }
    }
    bHandled = FALSE;
    return 0;
}

LRESULT CWH3StateCheckTreeCtrl10::OnSpaceChar(UINT, WPARAM wParam, LPARAM, BOOL& bHandled)
{
    // The space that toggled a box does not also look for a folder by its name.
    if (wParam == L' ')
        return 0;
    bHandled = FALSE;
    return 0;
}
