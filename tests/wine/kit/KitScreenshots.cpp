// Opens every shipped layout in a kit dialog, with stand-in real controls
// where the layouts hold them, saves a PNG of each into a folder, and checks
// the bands' colours at known points of what is on the screen.
// Exit code: the number of layouts that could not be opened, saved, or that
// showed a wrong colour.
#include <cstdio>
#include <string>
#include <vector>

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
        if (::lstrcmpW(s.pszClass, WC_LISTVIEWW) == 0) {
            const WCHAR* titles[] = { L"       Disk", L"Capacity", L"Free Space", L"Format" };
            for (int i = 0; i < 4; ++i) {
                LVCOLUMNW col = {};
                col.mask = LVCF_TEXT | LVCF_WIDTH;
                col.cx = i == 0 ? 140 : 110;
                col.pszText = const_cast<WCHAR*>(titles[i]);
                ::SendMessageW(h, LVM_INSERTCOLUMNW, i, (LPARAM)&col);
            }
        } else if (::lstrcmpW(s.pszClass, WC_COMBOBOXW) == 0) {
            ::SendMessageW(h, CB_ADDSTRING, 0, (LPARAM)L"All files");
            ::SendMessageW(h, CB_SETCURSEL, 0, 0);
        }
    }
}

// A point of a band and the colour the skin images give it there (0xRRGGBB).
struct KProbe {
    int x, y;
    DWORD dwRgb;
};

// The channels of a gradient band may round one or two steps apart.
bool NearColour(DWORD a, DWORD b)
{
    for (int shift = 0; shift < 24; shift += 8) {
        int d = (int)((a >> shift) & 0xFF) - (int)((b >> shift) & 0xFF);
        if (d < -4 || d > 4)
            return false;
    }
    return true;
}

// Whether the shot shows each probe's colour; the misses are printed under
// pszFile's name when it is given.
bool ProbesMatch(const CMemoryDc& mem, const std::vector<KProbe>& vecProbes, const WCHAR* pszFile)
{
    bool bMatch = true;
    for (const KProbe& p : vecProbes) {
        DWORD dwGot = mem.Bits()[p.y * mem.Width() + p.x] & 0xFFFFFF;
        if (!NearColour(dwGot, p.dwRgb)) {
            if (pszFile)
                std::printf("%ls: at %d,%d %06lX instead of %06lX\n", pszFile, p.x, p.y, dwGot, p.dwRgb);
            bMatch = false;
        }
    }
    return bMatch;
}

// Saves the shot and checks its probes; false when either fails.
bool Shoot(UINT uId, int nVariant, const std::vector<KProbe>& vecProbes, const std::wstring& strFile)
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
    CRect rc = dlg.GetClientRect();
    CClientDc screen(nullptr);
    CMemoryDc mem(screen, rc.Width(), rc.Height());
    // What is on the screen: the kit's drawing and the real controls. On a
    // busy machine the first paint can come late, or another test's window
    // pass over this one (another test's topmost box): the window is raised
    // and repainted, and the screen read again, for up to fifteen seconds,
    // until the probes see the skin's colours.
    bool bChecked = false;
    for (int nTry = 0; nTry < 150 && !bChecked; ++nTry) {
        if (nTry > 0 && nTry % 10 == 0) {
            ::SetWindowPos(hHost, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
            ::RedrawWindow(hHost, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASE);
        }
        MSG msg;
        for (int i = 0; i < (nTry == 0 ? 20 : 10); ++i) {
            while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
                ::DispatchMessageW(&msg);
            ::Sleep(10);
        }
        POINT pt = { 0, 0 };
        ::ClientToScreen(dlg, &pt);
        ::BitBlt(mem, 0, 0, rc.Width(), rc.Height(), screen, pt.x, pt.y, SRCCOPY);
        ::GdiFlush();
        bChecked = ProbesMatch(mem, vecProbes, nullptr);
    }
    if (!bChecked)
        ProbesMatch(mem, vecProbes, strFile.c_str());
    CGpImage img;
    bool bSaved = img.FromBitmap(mem.Bitmap()) && img.SavePng(strFile.c_str());
    dlg.DestroyWindow();
    ::DestroyWindow(hHost);
    return bSaved && bChecked;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    std::wstring strDir = argc > 1 ? argv[1] : L"screenshots";
    ::CreateDirectoryW(strDir.c_str(), nullptr);
    INITCOMMONCONTROLSEX icc = { sizeof(icc), ICC_WIN95_CLASSES };
    ::InitCommonControlsEx(&icc);
    LoadKitTables();
    // Header, body and footer of the main window; the boxes' header band,
    // blue body border, white body (beside the question too) and footer
    // band; the panels' face; the list frames' line and inside.
    const std::vector<KProbe> MAIN = { { 600, 10, 0x286CC0 }, { 780, 300, 0xFDFDFD }, { 400, 530, 0x1C2D43 } };
    struct {
        UINT uId;
        int nVariant;
        const WCHAR* pszName;
        std::vector<KProbe> vecProbes;
    } shots[] = {
        { 103, 0, L"103_main", MAIN },
        { 103, 1, L"103_main_results", MAIN },
        { 103, 2, L"103_main_help", MAIN },
        { 104, 0, L"104_quickscan", { { 2, 2, 0xDFE8F3 }, { 100, 50, 0xEFF5FB } } },
        { 105, 0, L"105_filetypes", { { 0, 0, 0xC9D3E0 }, { 400, 5, 0xFFFFFF }, { 400, 440, 0xFFFFFF } } },
        { 108, 0, L"108_sure", { { 300, 5, 0x276BBE }, { 0, 60, 0x2A6FC4 }, { 330, 60, 0xFFFFFF }, { 200, 137, 0x2567B8 } } },
        { 109, 0, L"109_progress", { { 0, 100, 0xC9D3E0 }, { 260, 0, 0x00459D }, { 260, 170, 0xFFFFFF } } },
        { 110, 0, L"110_find", { { 300, 5, 0x276BBE }, { 0, 100, 0x2A6FC4 }, { 200, 217, 0x2567B8 } } },
        { 111, 0, L"111_formatscan", { { 2, 2, 0xDFE8F3 }, { 100, 50, 0xEFF5FB } } },
        { 112, 0, L"112_language", { { 300, 5, 0x276BBE }, { 0, 100, 0x2A6FC4 }, { 200, 237, 0x2567B8 } } },
    };
    int nFailed = 0;
    for (const auto& s : shots) {
        std::wstring strFile = strDir + L"\\" + s.pszName + L".png";
        bool bOk = Shoot(s.uId, s.nVariant, s.vecProbes, strFile);
        std::printf("%s %ls\n", bOk ? "saved" : "FAILED", strFile.c_str());
        nFailed += bOk ? 0 : 1;
    }
    return nFailed;
}
