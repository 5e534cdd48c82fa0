// Opens every shipped layout in a kit dialog, with stand-in real controls
// where the layouts hold them, and saves a PNG of each into a folder.
// Exit code: the number of layouts that could not be opened or saved.
#include <cstdio>
#include <string>

#include "KitTestDialog.h"
#include "WlGdi.h"
#include "WlGdiPlus.h"

namespace {

struct KStandIn {
    int nCtrlId;
    const WCHAR* pszClass;
    DWORD dwStyle;
};

const KStandIn STAND_INS[] = {
    { 2000, WC_LISTVIEWW, LVS_REPORT | LVS_NOSORTHEADER },
    { 2001, WC_LISTVIEWW, LVS_REPORT | LVS_NOSORTHEADER },
    { 2003, WC_LISTVIEWW, LVS_REPORT | LVS_NOSORTHEADER },
    { 10004, WC_TREEVIEWW, TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT },
    { 10005, WC_TREEVIEWW, TVS_HASLINES },
    { 10006, WC_COMBOBOXW, CBS_DROPDOWNLIST | WS_VSCROLL },
    { 10007, WC_EDITW, ES_AUTOHSCROLL | WS_BORDER },
};

void MakeStandIns(CKitTestDialog& d)
{
    for (const KStandIn& s : STAND_INS) {
        if (!d.GetView().Layout().FindItem(s.nCtrlId))
            continue;
        HWND h = ::CreateWindowExW(0, s.pszClass, L"", WS_CHILD | s.dwStyle, 0, 0, 10, 10, d.GetView(),
                                   (HMENU)(UINT_PTR)s.nCtrlId, ::GetModuleHandleW(nullptr), nullptr);
        ::SendMessageW(h, WM_SETFONT, (WPARAM)CBkFontPool::GetFont(0), FALSE);
        if (s.pszClass == WC_LISTVIEWW) {
            const WCHAR* titles[] = { L"       Disk", L"Capacity", L"Free Space", L"Format" };
            for (int i = 0; i < 4; ++i) {
                LVCOLUMNW col = {};
                col.mask = LVCF_TEXT | LVCF_WIDTH;
                col.cx = i == 0 ? 140 : 110;
                col.pszText = const_cast<WCHAR*>(titles[i]);
                ::SendMessageW(h, LVM_INSERTCOLUMNW, i, (LPARAM)&col);
            }
        } else if (s.pszClass == WC_COMBOBOXW) {
            ::SendMessageW(h, CB_ADDSTRING, 0, (LPARAM)L"All files");
            ::SendMessageW(h, CB_SETCURSEL, 0, 0);
        }
    }
}

bool Shoot(UINT uId, int nVariant, const std::wstring& strFile)
{
    HWND hHost = MakeHostWindow(1000, 800, WS_POPUP);
    CKitTestDialog dlg(uId);
    dlg.fnInit = MakeStandIns;
    if (!dlg.CreateChild(hHost)) {
        ::DestroyWindow(hHost);
        return false;
    }
    if (uId == 103 && nVariant == 1) {
        dlg.SetItemVisible(254, FALSE);
        dlg.SetItemVisible(253, TRUE);
        dlg.SetItemVisible(216, FALSE);
        dlg.SetItemCheck(2899, TRUE);
    } else if (uId == 103 && nVariant == 2) {
        dlg.SetTabCurSel(120, 1);
    } else if (uId == 109) {
        dlg.SetItemIntAttribute(1600, "value", 42);
        dlg.SetItemText(104, L"DSC_0042.JPG");
    }
    dlg.ShowWindow(SW_SHOW);
    ::SetWindowPos(hHost, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    ::RedrawWindow(hHost, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASE);
    MSG msg;
    for (int i = 0; i < 20; ++i) {
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&msg);
        ::Sleep(10);
    }
    CRect rc = dlg.GetClientRect();
    bool bSaved = false;
    {
        // What is on the screen: the kit's drawing and the real controls.
        CClientDc screen(nullptr);
        CMemoryDc mem(screen, rc.Width(), rc.Height());
        POINT pt = { 0, 0 };
        ::ClientToScreen(dlg, &pt);
        ::BitBlt(mem, 0, 0, rc.Width(), rc.Height(), screen, pt.x, pt.y, SRCCOPY);
        CGpImage img;
        bSaved = img.FromBitmap(mem.Bitmap()) && img.SavePng(strFile.c_str());
    }
    dlg.DestroyWindow();
    ::DestroyWindow(hHost);
    return bSaved;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    std::wstring strDir = argc > 1 ? argv[1] : L"screenshots";
    ::CreateDirectoryW(strDir.c_str(), nullptr);
    INITCOMMONCONTROLSEX icc = { sizeof(icc), ICC_WIN95_CLASSES };
    ::InitCommonControlsEx(&icc);
    LoadKitTables();
    struct {
        UINT uId;
        int nVariant;
        const WCHAR* pszName;
    } shots[] = {
        { 103, 0, L"103_main" },       { 103, 1, L"103_main_results" }, { 103, 2, L"103_main_help" },
        { 104, 0, L"104_quickscan" },  { 105, 0, L"105_filetypes" },    { 108, 0, L"108_sure" },
        { 109, 0, L"109_progress" },   { 110, 0, L"110_find" },         { 111, 0, L"111_formatscan" },
        { 112, 0, L"112_language" },
    };
    int nFailed = 0;
    for (const auto& s : shots) {
        std::wstring strFile = strDir + L"\\" + s.pszName + L".png";
        bool bOk = Shoot(s.uId, s.nVariant, strFile);
        std::printf("%s %ls\n", bOk ? "saved" : "FAILED", strFile.c_str());
        nFailed += bOk ? 0 : 1;
    }
    return nFailed;
}
