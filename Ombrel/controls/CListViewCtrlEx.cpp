#include "CListViewCtrlEx.h"

#include <algorithm>
#include <cstring>

#include "BkPools.h"
#include "Globals.h"
#include "ProgramFolder.h"
#include "RowMenu.h"
#include "WlGdi.h"

namespace {

const UINT IDB_CHECK_CELLS = 1001;
const WORD FONT_WORD_LINK = 0x0002;
const DWORD LIST_STYLE = WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_AUTOARRANGE |
                         LVS_OWNERDRAWFIXED;
const int EMPTY_TEXT_TOP = 50;

bool IsKeyDown(int nKey) { return (::GetKeyState(nKey) & 0x8000) != 0; }

// The program folder's image, or an empty image when it cannot be read.
void LoadProgramImage(CGpImage& img, const WCHAR* pszName)
{
    CString strFolder;
    if (!GetProgramFolder(strFolder))
        return;
    img.LoadFromFile(strFolder + L"\\img\\" + pszName);
}

ListBox ToListBox(const RECT& rc)
{
    return ListBox{ rc.left, rc.top, rc.right, rc.bottom };
}

} // namespace

ListCell MakeTextCell(const WCHAR* pszText)
{
    return MakeTextCell(CString(pszText));
}

ListCell MakeTextCell(const CString& strText)
{
    ListCell cell;
    cell.nType = 0;
    cell.strText = strText;
    cell.crText = 0;
    return cell;
}

CListViewCtrlEx::CListViewCtrlEx() : strEmptyText(L"No Disk")
{
    hLinkFont = CBkFontPool::GetFont(FONT_WORD_LINK);
    hTextFont = CBkFontPool::GetFont(0);
    hCheckBitmap = CBkBitmapPool::LoadSkinBitmap(IDB_CHECK_CELLS);
    // Images come from the program's folder: after the elevated relaunch the
    // current directory is the system folder.
    WlGdiPlusStart();
    LoadProgramImage(imgDisk, L"disk.png");
    LoadProgramImage(imgDeletedFolder, L"deleteFolder.png");
    LoadProgramImage(imgFolder, L"existFolder.png");
    LoadProgramImage(imgDeletedFile, L"delete.png");
    LoadProgramImage(imgFile, L"exist.png");
}

CListViewCtrlEx::~CListViewCtrlEx()
{
    // Owners destroy the window with its parent first; one that outlives
    // its object goes with it, so that no message reaches a dead object.
    if (m_hWnd && ::IsWindow(m_hWnd))
        DestroyWindow();
}

HWND CListViewCtrlEx::Create(HWND hParent, const RECT* prc, UINT nId, bool bManySelected)
{
    INITCOMMONCONTROLSEX icc = { sizeof(icc), ICC_LISTVIEW_CLASSES };
    ::InitCommonControlsEx(&icc);
    DWORD dwStyle = bManySelected ? LIST_STYLE & ~DWORD(LVS_SINGLESEL) : LIST_STYLE;
    HWND hWnd = CWindowImpl<CListViewCtrlEx, CListViewCtrl>::Create(hParent, prc, nullptr, dwStyle, 0, nId);
    if (!hWnd)
        return nullptr;
    DWORD dwEx = (DWORD)SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE);
    SetExtendedListViewStyle(dwEx | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT, 0);
    HWND hHeader = GetHeader();
    if (hHeader && header.SubclassWindow(hHeader)) {
        LONG_PTR lStyle = ::GetWindowLongPtrW(hHeader, GWL_STYLE);
        // Columns are not redrawn while a divider is dragged.
        if (lStyle & HDS_FULLDRAG)
            ::SetWindowLongPtrW(hHeader, GWL_STYLE, lStyle & ~(LONG_PTR)HDS_FULLDRAG);
    }
    SendMessage(LVM_SETBKCOLOR, 0, LIST_BACK_COLOUR);
    return hWnd;
}

void CListViewCtrlEx::InsertColumns(const ListColumn* pColumns, size_t nCount)
{
    for (size_t i = 0; i < nCount; ++i) {
        LVCOLUMNW col = {};
        col.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
        col.fmt = LVCFMT_LEFT;
        col.cx = pColumns[i].nWidth;
        col.pszText = const_cast<WCHAR*>(pColumns[i].pszTitle);
        InsertColumn(int(i), &col);
    }
}

int CListViewCtrlEx::AddItem(const WCHAR* pszText, DWORD dwFlags)
{
    return AddItem(CString(pszText), dwFlags);
}

int CListViewCtrlEx::AddItem(const CString& strText, DWORD dwFlags)
{
    // Records and the list control's rows are in step, so the record count
    // is the row count (and the next row's index).
    int r = (int)vecRows.size();
    // A relist puts the row in the place of a row kept from before.
    if (!bRelisting || size_t(r) >= nKeptRows) {
        LVITEMW item = {};
        item.mask = LVIF_TEXT;
        item.iItem = r;
        item.iSubItem = 0;
        item.pszText = LPSTR_TEXTCALLBACKW;
        r = InsertItem(&item);
        // A refused row gets no record, so that records and rows stay in step.
        if (r < 0)
            return -1;
    }
    std::unique_ptr<ListRow> pRow(new ListRow);
    pRow->dwFlags = dwFlags;
    pRow->crBack = RowBackColour(r);
    pRow->crLine = LIST_LINE;
    pRow->vecCells.reserve(std::max<size_t>(ColumnCount(), 1));
    pRow->vecCells.push_back(MakeTextCell(strText));
    vecRows.push_back(std::move(pRow));
    return r;
}

int CListViewCtrlEx::SetSubItem(const WCHAR* pszText, int nRow, int nColumn)
{
    return SetSubItem(CString(pszText), nRow, nColumn);
}

int CListViewCtrlEx::SetSubItem(const CString& strText, int nRow, int nColumn)
{
    if (nRow < 0 || nRow >= (int)vecRows.size())
        return -1;
    ListRow& row = *vecRows[nRow];
    // Cells are drawn in the order given, whatever column they were meant for.
    // While they come in column order, cell i is also column i's text; a
    // text given out of that order gets the columns their own texts.
    bool bInOrder = row.vecColumnTexts.empty() && size_t(nColumn) == row.vecCells.size();
    if (!bInOrder && row.vecColumnTexts.empty()) {
        size_t nGiven = std::min(row.vecCells.size(), std::max<size_t>(ColumnCount(), 1));
        row.vecColumnTexts.reserve(nGiven);
        for (size_t i = 0; i < nGiven; ++i)
            row.vecColumnTexts.push_back(row.vecCells[i].strText);
    }
    // The list control takes the text of a column that exists (and of the
    // row itself).
    if (!bInOrder && (nColumn == 0 || (nColumn > 0 && size_t(nColumn) < ColumnCount()))) {
        if (row.vecColumnTexts.size() <= size_t(nColumn))
            row.vecColumnTexts.resize(size_t(nColumn) + 1);
        row.vecColumnTexts[size_t(nColumn)] = strText;
    }
    row.vecCells.push_back(MakeTextCell(strText));
    return (int)row.vecCells.size();
}

size_t CListViewCtrlEx::ColumnCount()
{
    if (nColumnCount == 0 && m_hWnd) {
        int n = (int)::SendMessageW(GetHeader(), HDM_GETITEMCOUNT, 0, 0);
        nColumnCount = n > 0 ? size_t(n) : 0;
    }
    return nColumnCount;
}

const CString* CListViewCtrlEx::ColumnText(int nRow, int nColumn)
{
    if (nRow < 0 || nRow >= (int)vecRows.size() || nColumn < 0 || (nColumn > 0 && size_t(nColumn) >= ColumnCount()))
        return nullptr;
    static const CString s_strEmpty;
    const ListRow& row = *vecRows[nRow];
    if (row.vecColumnTexts.empty())
        return size_t(nColumn) < row.vecCells.size() ? &row.vecCells[size_t(nColumn)].strText : &s_strEmpty;
    return size_t(nColumn) < row.vecColumnTexts.size() ? &row.vecColumnTexts[size_t(nColumn)] : &s_strEmpty;
}

BOOL CListViewCtrlEx::DeleteAllItems()
{
    vecRows.clear();
    if (bRelisting) {
        // Kept for the rows to come, when they are as many as half of
        // these; else deleted now.
        size_t nCount = (size_t)GetItemCount();
        if (nRelistRows * 2 >= nCount) {
            nKeptRows = nCount;
            vecKeptChecks.assign(nCount, 0);
            return TRUE;
        }
        nKeptRows = 0;
        vecKeptChecks.clear();
    }
    return CListViewCtrl::DeleteAllItems();
}

void CListViewCtrlEx::BeginRelist(size_t nNewRows)
{
    bRelisting = true;
    nRelistRows = nNewRows;
    nKeptRows = 0;
    vecKeptChecks.clear();
}

void CListViewCtrlEx::EndRelist()
{
    if (!bRelisting)
        return;
    bRelisting = false;
    size_t nRows = vecRows.size();
    size_t nKept = std::min(nKeptRows, nRows);
    // The kept rows that no new row took.
    int nCount = GetItemCount();
    if (nRows == 0 && nCount > 0)
        CListViewCtrl::DeleteAllItems();
    for (int i = nCount - 1; nRows > 0 && i >= (int)nRows; --i)
        SendMessage(LVM_DELETEITEM, (WPARAM)i);
    // A new row's states: unchecked unless SetCheck said otherwise, and
    // neither selected nor focused.
    const UINT STATES = LVIS_STATEIMAGEMASK | LVIS_SELECTED | LVIS_FOCUSED | LVIS_CUT | LVIS_DROPHILITED |
                        LVIS_OVERLAYMASK;
    bool bOld = bSettingCheck;
    bSettingCheck = true;
    for (size_t i = 0; i < nKept; ++i) {
        UINT uWant = INDEXTOSTATEIMAGEMASK(vecKeptChecks[i] ? CHECK_STATE_CHECKED : CHECK_STATE_UNCHECKED);
        if ((GetItemState((int)i, STATES) & STATES) != uWant)
            SetItemState((int)i, uWant, STATES);
    }
    bSettingCheck = bOld;
    if ((int)SendMessage(LVM_GETSELECTIONMARK) != -1)
        SendMessage(LVM_SETSELECTIONMARK, 0, -1);
    nKeptRows = 0;
    vecKeptChecks.clear();
}

bool CListViewCtrlEx::IsKeptRow(int nRow) const
{
    return bRelisting && nRow >= 0 && size_t(nRow) < nKeptRows;
}

int CListViewCtrlEx::StateImageOf(int nRow) const
{
    return (int)((GetItemState(nRow, LVIS_STATEIMAGEMASK) & LVIS_STATEIMAGEMASK) >> 12);
}

bool CListViewCtrlEx::SetStateImage(int nRow, int nIndex)
{
    bool bOld = bSettingCheck;
    bSettingCheck = true;
    BOOL b = SetItemState(nRow, INDEXTOSTATEIMAGEMASK(nIndex), LVIS_STATEIMAGEMASK);
    bSettingCheck = bOld;
    return b != FALSE;
}

int CListViewCtrlEx::GetCheck(int nRow) const
{
    if (nRow < 0 || nRow >= (int)vecRows.size() || vecRows[nRow]->dwFlags != ROW_FLAG_CHECKBOX)
        return 0;
    if (IsKeptRow(nRow))
        return vecKeptChecks[size_t(nRow)];
    return StateImageOf(nRow) == CHECK_STATE_CHECKED ? 1 : 0;
}

int CListViewCtrlEx::SetCheck(int nRow, bool bCheck)
{
    if (nRow < 0 || nRow >= (int)vecRows.size() || vecRows[nRow]->dwFlags != ROW_FLAG_CHECKBOX)
        return 0;
    if (bCheck)
        ClearRadioRows();
    // A kept row gets its states when the relist ends.
    if (IsKeptRow(nRow)) {
        vecKeptChecks[size_t(nRow)] = bCheck ? 1 : 0;
        return 1;
    }
    return SetStateImage(nRow, bCheck ? CHECK_STATE_CHECKED : CHECK_STATE_UNCHECKED) ? 1 : 0;
}

void CListViewCtrlEx::ClearRadioRows()
{
    // No list of this program has radio rows.
}

void CListViewCtrlEx::CheckAllBoxes()
{
    ClearRadioRows();
    for (size_t i = 0; i < vecRows.size(); ++i)
        if (vecRows[i]->dwFlags == ROW_FLAG_CHECKBOX)
            SetStateImage((int)i, CHECK_STATE_CHECKED);
}

// ---- clicks ----

void CListViewCtrlEx::OnRowClick(const NMITEMACTIVATE& nia)
{
    int nRow = nia.iItem;
    if (nRow < 0 || nRow >= (int)vecRows.size() || vecRows[nRow]->dwFlags != ROW_FLAG_CHECKBOX)
        return;
    CRect rcRow;
    if (!GetItemRect(nRow, &rcRow, LVIR_BOUNDS))
        return;
    if (!BoxContains(CheckBoxOfRow(ToListBox(rcRow)), nia.ptAction.x, nia.ptAction.y))
        return;
    int nOld = StateImageOf(nRow) - 1;
    SetCheck(nRow, nOld == 0);
    InvalidateRect(&rcRow, TRUE);
    ::SendMessageW(g_hMainWnd, WM_LIST_CHECK_CHANGED, 0, nRow);
}

bool CListViewCtrlEx::OnSpaceKey()
{
    std::vector<int> vecSelected;
    for (int n = GetNextItem(-1, LVNI_SELECTED); n >= 0; n = GetNextItem(n, LVNI_SELECTED)) {
        if (n < (int)vecRows.size() && vecRows[n]->dwFlags == ROW_FLAG_CHECKBOX)
            vecSelected.push_back(n);
    }
    int nLead = SpaceLeadRow(vecSelected, GetNextItem(-1, LVNI_FOCUSED));
    if (nLead < 0)
        return false;
    bool bCheck = GetCheck(nLead) == 0;
    std::vector<int> vecChanged;
    for (int n : vecSelected) {
        if ((GetCheck(n) != 0) == bCheck || !SetCheck(n, bCheck))
            continue;
        vecChanged.push_back(n);
        CRect rcRow;
        if (GetItemRect(n, &rcRow, LVIR_BOUNDS))
            InvalidateRect(&rcRow, TRUE);
    }
    // The main window keeps the ticks: it hears of all the rows at once.
    if (!vecChanged.empty())
        ::SendMessageW(g_hMainWnd, WM_LIST_ROWS_CHECK_CHANGED, 0, (LPARAM)&vecChanged);
    return true;
}

void CListViewCtrlEx::SelectRow(int nRow)
{
    if (SetItemState(nRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED))
        SendMessage(LVM_ENSUREVISIBLE, nRow, FALSE);
}

void CListViewCtrlEx::ShowRowMenu(POINT pt)
{
    LVHITTESTINFO hti = {};
    hti.pt = pt;
    SendMessage(LVM_SUBITEMHITTEST, 0, (LPARAM)&hti);
    int nRow = hti.iItem;
    if (nRow < 0)
        return;
    SelectRow(nRow);
    if (nRow >= (int)vecRows.size() || vecRows[nRow]->dwFlags == 0)
        return;

    POINT ptCursor = {};
    ::GetCursorPos(&ptCursor);
    bool bOnMonitor = ::MonitorFromPoint(ptCursor, MONITOR_DEFAULTTONULL) != nullptr;
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    bool bArea = !bOnMonitor && ::GetMonitorInfoW(::MonitorFromPoint(ptCursor, MONITOR_DEFAULTTONEAREST), &mi);
    int x = ClampMenuX(ptCursor.x, bOnMonitor, bArea, mi.rcWork.left, mi.rcWork.right);

    CMenuObj menu(::CreatePopupMenu());
    if (!menu.IsOwned())
        return;
    ::AppendMenuW(menu, MF_STRING, ID_ROW_RECOVER_THIS_ONE, L"&Recover This One");
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(menu, MF_STRING, ID_ROW_CHECK, L"&Check");
    ::AppendMenuW(menu, MF_STRING, ID_ROW_UNCHECK, L"&Uncheck");
    UINT uCmd = TrackRowMenu(menu, x, ptCursor.y, GetParent());
    if (uCmd == ID_ROW_RECOVER_THIS_ONE)
        ::SendMessageW(g_hMainWnd, WM_RECOVER_THIS_ONE, 0, nRow);
    else if (uCmd == ID_ROW_CHECK || uCmd == ID_ROW_UNCHECK)
        CheckFromMenu(nRow, uCmd == ID_ROW_CHECK);
}

void CListViewCtrlEx::CheckFromMenu(int nRow, bool bCheck)
{
    // The main window keeps the ticks: it hears of a change from the menu as
    // of one by a click on the box.
    if ((GetCheck(nRow) != 0) != bCheck && SetCheck(nRow, bCheck))
        ::SendMessageW(g_hMainWnd, WM_LIST_CHECK_CHANGED, 0, nRow);
}

void CListViewCtrlEx::OnColumnClick(int nColumn)
{
    if (GetItemCount() > 0 && !vecRows.empty() && vecRows[0]->dwFlags != 0)
        ::SendMessageW(g_hMainWnd, WM_LIST_SORT_COLUMN, 0, nColumn);
}

void CListViewCtrlEx::TrackHotRow(POINT pt)
{
    LVHITTESTINFO hti = {};
    hti.pt = pt;
    SendMessage(LVM_SUBITEMHITTEST, 0, (LPARAM)&hti);
    int nRow = hti.iItem < 0 ? -1 : hti.iItem;
    if (nRow != nHotRow) {
        nHotRow = nRow;
        ::PostMessageW(GetParent(), WM_LIST_HOT_ROW, (WPARAM)nRow, 0);
    }
}

bool CListViewCtrlEx::AutoSizeColumn(int nColumn)
{
    auto it = mapColumnWidth.find(nColumn);
    if (it == mapColumnWidth.end())
        return false;
    SetColumnWidth(nColumn, it->second);
    Invalidate(TRUE);
    return true;
}

// ---- messages ----

LRESULT CListViewCtrlEx::OnColumnsChanging(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    nColumnCount = 0;
    bHandled = FALSE;
    return 0;
}

namespace {

// Copies a text into a caller's buffer of cch characters the way the list
// control does: cut to fit, always terminated. The number copied.
int CopyItemText(const CString& str, WCHAR* psz, int cch)
{
    if (!psz || cch <= 0)
        return 0;
    int n = std::min(str.GetLength(), cch - 1);
    memcpy(psz, str.GetString(), size_t(n) * sizeof(WCHAR));
    psz[n] = 0;
    return n;
}

int CopyItemText(const CString& str, char* psz, int cch)
{
    if (!psz || cch <= 0)
        return 0;
    int n = str.IsEmpty() ? 0
                          : ::WideCharToMultiByte(CP_ACP, 0, str.GetString(), str.GetLength(), psz, cch - 1, nullptr,
                                                  nullptr);
    psz[n] = 0;
    return n;
}

} // namespace

// Every column's text of a row comes from its record; the list control
// holds a callback only. Rows without a record are the control's to answer.
template <class TItem>
LRESULT CListViewCtrlEx::AnswerItemText(WPARAM wParam, TItem& item, BOOL& bHandled)
{
    if (const CString* pText = ColumnText((int)wParam, item.iSubItem))
        return CopyItemText(*pText, item.pszText, item.cchTextMax);
    bHandled = FALSE;
    return 0;
}

// The rest of the item is the list control's: it answers with the text
// left out of the request, and the record's text goes in after.
template <class TItem>
LRESULT CListViewCtrlEx::AnswerItem(UINT uMsg, WPARAM wParam, TItem& item, BOOL& bHandled)
{
    const CString* pText = (item.mask & LVIF_TEXT) ? ColumnText(item.iItem, item.iSubItem) : nullptr;
    if (!pText) {
        bHandled = FALSE;
        return 0;
    }
    item.mask &= ~LVIF_TEXT;
    LRESULT lr = DefWindowProc(uMsg, wParam, (LPARAM)&item);
    item.mask |= LVIF_TEXT;
    if (lr)
        CopyItemText(*pText, item.pszText, item.cchTextMax);
    return lr;
}

// The list control's own use of a row's text (a typed letter's search).
template <class TInfo>
void CListViewCtrlEx::AnswerDispInfo(TInfo& info)
{
    if (info.item.mask & LVIF_TEXT)
        if (const CString* pText = ColumnText(info.item.iItem, info.item.iSubItem))
            CopyItemText(*pText, info.item.pszText, info.item.cchTextMax);
}

LRESULT CListViewCtrlEx::OnGetItemText(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    if (!lParam) {
        bHandled = FALSE;
        return 0;
    }
    return uMsg == LVM_GETITEMTEXTW ? AnswerItemText(wParam, *(LVITEMW*)lParam, bHandled)
                                    : AnswerItemText(wParam, *(LVITEMA*)lParam, bHandled);
}

LRESULT CListViewCtrlEx::OnGetItem(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    if (!lParam) {
        bHandled = FALSE;
        return 0;
    }
    return uMsg == LVM_GETITEMW ? AnswerItem(uMsg, wParam, *(LVITEMW*)lParam, bHandled)
                                : AnswerItem(uMsg, wParam, *(LVITEMA*)lParam, bHandled);
}

LRESULT CListViewCtrlEx::OnPaint(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    if (GetItemCount() > 0) {
        bHandled = FALSE;
        return 0;
    }
    CPaintDc dc(m_hWnd);
    PaintEmptyText(dc);
    return 0;
}

// Printing an empty list shows what painting it shows.
LRESULT CListViewCtrlEx::OnPrintClient(UINT, WPARAM wParam, LPARAM, BOOL& bHandled)
{
    if (GetItemCount() > 0) {
        bHandled = FALSE;
        return 0;
    }
    HDC hdc = (HDC)wParam;
    CRect rc = GetClientRect();
    COLORREF crOld = ::SetBkColor(hdc, LIST_BACK_COLOUR);
    ::ExtTextOutW(hdc, 0, 0, ETO_OPAQUE, &rc, L"", 0, nullptr);
    ::SetBkColor(hdc, crOld);
    PaintEmptyText(hdc);
    return 0;
}

LRESULT CListViewCtrlEx::OnMouseMove(UINT, WPARAM, LPARAM lParam, BOOL& bHandled)
{
    TrackHotRow(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
    bHandled = FALSE;
    return 0;
}

LRESULT CListViewCtrlEx::OnRButtonDown(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    ShowRowMenu(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
    return 0;
}

LRESULT CListViewCtrlEx::OnSetCursor(UINT, WPARAM, LPARAM, BOOL&)
{
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    return TRUE;
}

LRESULT CListViewCtrlEx::OnHeaderNotify(UINT, WPARAM, LPARAM lParam, BOOL& bHandled)
{
    NMHDR* pnmh = (NMHDR*)lParam;
    if (!pnmh || !header.m_hWnd || pnmh->hwndFrom != header.m_hWnd) {
        bHandled = FALSE;
        return 0;
    }
    switch (pnmh->code) {
    case HDN_DIVIDERDBLCLICKW:
        if (!AutoSizeColumn(((NMHEADERW*)lParam)->iItem))
            bHandled = FALSE;
        return 0;
    case HDN_TRACKW:
        return 0;
    case HDN_ENDTRACKW:
        Invalidate(TRUE);
        return 0;
    }
    bHandled = FALSE;
    return 0;
}

LRESULT CListViewCtrlEx::OnKeyDown(UINT, WPARAM wParam, LPARAM, BOOL& bHandled)
{
    // Ctrl+Space selects and Alt+Space is the system's: both stay the list
    // control's own.
    if (wParam != VK_SPACE || IsKeyDown(VK_CONTROL) || IsKeyDown(VK_MENU)) {
        bHandled = FALSE;
        return 0;
    }
    // A list the user cannot see changes no box.
    if (!IsWindowVisible())
        return 0;
    if (!OnSpaceKey())
        bHandled = FALSE;
    return 0;
}

LRESULT CListViewCtrlEx::OnChar(UINT, WPARAM wParam, LPARAM, BOOL& bHandled)
{
    // The space that ticked rows does not also look for a row by its name.
    if (wParam == L' ' && !IsKeyDown(VK_CONTROL))
        return 0;
    bHandled = FALSE;
    return 0;
}

LRESULT CListViewCtrlEx::OnReflectedNotify(UINT, WPARAM, LPARAM lParam, BOOL& bHandled)
{
    NMHDR* pnmh = (NMHDR*)lParam;
    if (!pnmh) {
        bHandled = FALSE;
        return 0;
    }
    switch (pnmh->code) {
    case NM_CLICK:
        OnRowClick(*(NMITEMACTIVATE*)lParam);
        return 0;
    case LVN_COLUMNCLICK:
        OnColumnClick(((NMLISTVIEW*)lParam)->iSubItem);
        return 1;
    case LVN_ITEMCHANGING: {
        // The list control toggles a state image by itself on a press over
        // it or on Space, before or after NM_CLICK depending on the system:
        // only SetCheck may change one.
        const NMLISTVIEW* pnmv = (const NMLISTVIEW*)lParam;
        bool bImage = (pnmv->uChanged & LVIF_STATE) && ((pnmv->uNewState ^ pnmv->uOldState) & LVIS_STATEIMAGEMASK);
        return bImage && !bSettingCheck ? TRUE : FALSE;
    }
    case LVN_GETDISPINFOW:
        AnswerDispInfo(*(NMLVDISPINFOW*)lParam);
        return 0;
    case LVN_GETDISPINFOA:
        AnswerDispInfo(*(NMLVDISPINFOA*)lParam);
        return 0;
    case LVN_INSERTITEM:
    case LVN_ITEMCHANGED:
    case LVN_DELETEITEM:
        // Nothing to do, and nothing for the default handling to do.
        return 0;
    case LVN_DELETEALLITEMS:
        // The rows' records go in DeleteAllItems; no notification per row,
        // which would cross the view and the dialog for every one of them.
        return TRUE;
    }
    bHandled = FALSE;
    return 0;
}

LRESULT CListViewCtrlEx::OnOtherReflected(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL&)
{
    return ::DefWindowProcW(m_hWnd, uMsg - OCM__BASE, wParam, lParam);
}

// ---- drawing ----

void CListViewCtrlEx::MeasureRow(LPMEASUREITEMSTRUCT pmis)
{
    if (pmis)
        pmis->itemHeight = RowHeightForId((int)pmis->CtlID);
}

void CListViewCtrlEx::DrawItem(LPDRAWITEMSTRUCT pdis)
{
    if (!pdis)
        return;
    int nRow = (int)pdis->itemID;
    if (nRow < 0 || nRow >= (int)vecRows.size())
        return;
    DrawRow(*pdis, *vecRows[nRow]);
}

int CListViewCtrlEx::RowIconKind(int nRow) const
{
    auto it = g_mapRowIcon.find(nRow);
    return it == g_mapRowIcon.end() ? 0 : it->second;
}

void CListViewCtrlEx::DrawCheckImage(HDC hdc, int nState, const RECT& rcItem)
{
    // A row scrolled far to the left shows no box.
    if (rcItem.left < -15 || !hCheckBitmap)
        return;
    int nCell;
    if (nState == CHECK_STATE_CHECKED)
        nCell = 0;
    else if (nState == CHECK_STATE_UNCHECKED)
        nCell = CHECK_BOX_SIZE;
    else
        return;
    ListBox box = CheckBoxOfRow(ToListBox(rcItem));
    CDcObj dcMem(::CreateCompatibleDC(hdc));
    if (!dcMem.IsOwned())
        return;
    CSelectObj select(dcMem, hCheckBitmap);
    ::BitBlt(hdc, box.left, box.top, CHECK_BOX_SIZE, CHECK_BOX_SIZE, dcMem, nCell, 0, SRCCOPY);
}

namespace {

void DrawImage(HDC hdc, const CGpImage& img, int x, int y, int cx, int cy)
{
    if (img.IsValid())
        img.Draw(hdc, x, y, cx, cy, 0, 0, img.Width(), img.Height());
}

} // namespace

void CListViewCtrlEx::DrawRow(const DRAWITEMSTRUCT& dis, ListRow& row)
{
    HDC hdc = dis.hDC;
    int nRow = (int)dis.itemID;
    RECT rcItem = dis.rcItem;
    // The row's bounds are the rectangle a click is tested against; some
    // list controls hand the drawing a rectangle shifted from them.
    RECT rcBounds = {};
    rcBounds.left = LVIR_BOUNDS;
    if (SendMessage(LVM_GETITEMRECT, nRow, (LPARAM)&rcBounds) && rcBounds.top == rcItem.top)
        rcItem = rcBounds;
    bool bCheckBox = row.dwFlags == ROW_FLAG_CHECKBOX;
    CSelectObj selectFont(hdc, hTextFont);

    COLORREF crFill = (dis.itemState & ODS_SELECTED) ? LIST_BACK_SELECTED : row.crBack;
    COLORREF crOldBack = ::SetBkColor(hdc, crFill);
    ::ExtTextOutW(hdc, 0, 0, ETO_OPAQUE, &rcItem, L"", 0, nullptr);
    ::SetBkColor(hdc, crOldBack);

    int nKind = 0;
    if (bCheckBox) {
        DrawCheckImage(hdc, StateImageOf(nRow), rcItem);
        nKind = RowIconKind(nRow);
        const CGpImage* pIcon = nullptr;
        switch (nKind) {
        case ROW_ICON_DELETED_FOLDER: pIcon = &imgDeletedFolder; break;
        case ROW_ICON_FOLDER: pIcon = &imgFolder; break;
        case ROW_ICON_DELETED_FILE: pIcon = &imgDeletedFile; break;
        case ROW_ICON_FILE: pIcon = &imgFile; break;
        }
        if (pIcon)
            DrawImage(hdc, *pIcon, rcItem.left + ROW_ICON_LEFT, rcItem.top + 1, ROW_ICON_SIZE, ROW_ICON_SIZE);
    } else if (bIconByName) {
        WCHAR szName[260] = {};
        LVITEMW item = {};
        item.iSubItem = 0;
        item.pszText = szName;
        item.cchTextMax = 260;
        SendMessage(LVM_GETITEMTEXTW, nRow, (LPARAM)&item);
        auto it = g_mapLanguageIcon.find(CString(szName));
        if (it != g_mapLanguageIcon.end() && !it->second.IsEmpty()) {
            CGpImage flag;
            if (flag.LoadFromFile(it->second))
                DrawImage(hdc, flag, rcItem.left + FLAG_LEFT, rcItem.top + FLAG_TOP, FLAG_SIZE, FLAG_SIZE);
        }
    } else {
        DrawImage(hdc, imgDisk, rcItem.left + 15, rcItem.top + 10, 36, 36);
    }

    COLORREF crOldText = ::GetTextColor(hdc);
    // The row's background is already filled; texts leave it as it is.
    int nOldMode = ::SetBkMode(hdc, TRANSPARENT);
    // A cell beyond the columns has no rectangle and is not drawn; some list
    // controls answer for such a column all the same, so the count decides.
    int nColumns = (int)::SendMessageW(GetHeader(), HDM_GETITEMCOUNT, 0, 0);
    for (size_t i = 0; i < row.vecCells.size() && (int)i < nColumns; ++i) {
        const ListCell& cell = row.vecCells[i];
        RECT rc = {};
        rc.top = (LONG)i;
        rc.left = LVIR_LABEL;
        if (!SendMessage(LVM_GETSUBITEMRECT, nRow, (LPARAM)&rc))
            continue;
        CellPlacement place = i == 0 ? FirstCellPlacement(rc.left, rcItem.left, bCheckBox, bIconByName != 0)
                                     : OtherCellPlacement(rc.left);
        rc.left = place.nLeft;
        rc.right -= 3;
        ::SetTextColor(hdc, CellTextColour(bCheckBox, nKind, cell.crText));
        ::DrawTextW(hdc, cell.strText, cell.strText.GetLength(), &rc,
                    DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
        RECT rcCalc = {};
        ::DrawTextW(hdc, cell.strText, cell.strText.GetLength(), &rcCalc,
                    DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
        RaiseColumnWidth(mapColumnWidth, (int)i, (rcCalc.right - rcCalc.left) + place.nMargin);
    }

    {
        CPenObj penLine(::CreatePen(PS_SOLID, 1, row.crLine));
        CSelectObj select(hdc, penLine);
        ::MoveToEx(hdc, rcItem.left, rcItem.bottom - 1, nullptr);
        ::LineTo(hdc, rcItem.right, rcItem.bottom - 1);
    }

    ::SetBkMode(hdc, nOldMode);
    ::SetTextColor(hdc, crOldText);
}

void CListViewCtrlEx::PaintEmptyText(HDC hdc)
{
    CRect rc = GetClientRect();
    rc.top += EMPTY_TEXT_TOP;
    CSelectObj selectFont(hdc, hTextFont);
    ::DrawTextW(hdc, strEmptyText, strEmptyText.GetLength(), &rc, DT_SINGLELINE | DT_CENTER);
}
