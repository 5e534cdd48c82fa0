// The program's report list: a system list view in report mode whose rows
// are owner-drawn from row records kept beside the control (flags, colours,
// cell texts). Serves the drive list, the file list (check boxes, row
// icons, sortable columns, a row menu) and the language list.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "CHeaderCtrlEx.h"
#include "CString.h"
#include "CheckTreeStates.h"
#include "ListRules.h"
#include "PrivateMessages.h"
#include "WlControls.h"
#include "WlGdiPlus.h"

const DWORD ROW_FLAG_CHECKBOX = 2;

const UINT ID_ROW_RECOVER_THIS_ONE = 22222;
const UINT ID_ROW_CHECK = 33333;
const UINT ID_ROW_UNCHECK = 44444;

// Posted to the list's parent when the row under the mouse changes.
const UINT WM_LIST_HOT_ROW = 2001;

const COLORREF LIST_BACK_COLOUR = LIST_BACK_EVEN;

struct ListCell {
    UINT nType = 0;        // 0 text
    CString strText;
    COLORREF crText = 0;   // black
};

ListCell MakeTextCell(const WCHAR* pszText);
// A text cell that shares the text's buffer.
ListCell MakeTextCell(const CString& strText);

// A column of a report list, left-aligned: its title and width.
struct ListColumn {
    const WCHAR* pszTitle;
    int nWidth;
};

struct ListRow {
    DWORD dwFlags = 0;
    COLORREF crBack = LIST_BACK_EVEN;
    COLORREF crLine = LIST_LINE;
    std::vector<ListCell> vecCells;  // cell i is drawn in column i
    // The list control holds a callback for every text of a row and answers
    // from the record: cell i while the texts came in column order, else
    // this, by column index (the AddItem text, then what SetSubItem last
    // gave for the column). A copy of its own for every column made filling
    // a folder several times dearer than the list control's own work.
    std::vector<CString> vecColumnTexts;
};

class CListViewCtrlEx : public CWindowImpl<CListViewCtrlEx, CListViewCtrl>, public COwnerDraw<CListViewCtrlEx> {
public:
    CListViewCtrlEx();
    ~CListViewCtrlEx();
    CListViewCtrlEx(const CListViewCtrlEx&) = delete;
    CListViewCtrlEx& operator=(const CListViewCtrlEx&) = delete;

    static const WCHAR* GetSuperClassName() { return WC_LISTVIEWW; }

    CHeaderCtrlEx header;
    CString strEmptyText;
    HFONT hLinkFont = nullptr;      // borrowed from the kit's pool
    HFONT hTextFont = nullptr;      // borrowed from the kit's pool
    HBITMAP hCheckBitmap = nullptr; // borrowed: skin bitmap 1001
    int nHotRow = -1;
    std::vector<std::unique_ptr<ListRow>> vecRows; // record i is row i
    CGpImage imgDisk;
    CGpImage imgDeletedFolder;
    CGpImage imgFolder;
    CGpImage imgDeletedFile;
    CGpImage imgFile;
    int bIconByName = 0;            // 1: each row's icon is the flag of its first text
    std::map<int, int> mapColumnWidth;

    // A child list window; prc may be null when the parent's layout places it.
    // One row at a time is selected, or any number (bManySelected).
    HWND Create(HWND hParent, const RECT* prc, UINT nId, bool bManySelected = false);
    // The columns of a list that has none yet, in their order.
    void InsertColumns(const ListColumn* pColumns, size_t nCount);
    template <size_t N>
    void InsertColumns(const ListColumn (&columns)[N])
    {
        InsertColumns(columns, N);
    }
    // The new row's index, or -1 when the list control refuses the row.
    int AddItem(const WCHAR* pszText, DWORD dwFlags);
    int AddItem(const CString& strText, DWORD dwFlags);
    // The row's number of cells after the call, or -1 for a row outside the rows.
    int SetSubItem(const WCHAR* pszText, int nRow, int nColumn);
    int SetSubItem(const CString& strText, int nRow, int nColumn);
    BOOL DeleteAllItems();
    // A relist of about nNewRows rows, with the list's drawing off: the
    // DeleteAllItems in it keeps the list control's rows when the new rows
    // are as many as half of them, and each row that AddItem gives takes the
    // place of a kept row; EndRelist deletes the kept rows no new row took
    // and gives every kept row a new row's states. The rows are those of
    // deleting and adding, without the list control's deletion of every
    // row, whose cost grows with the square of the rows.
    void BeginRelist(size_t nNewRows);
    void EndRelist();
    int GetCheck(int nRow) const;
    int SetCheck(int nRow, bool bCheck);
    void ClearRadioRows();
    void CheckAllBoxes();

    // Drawing, also called on a memory context by the tests.
    void MeasureRow(LPMEASUREITEMSTRUCT pmis);
    void DrawItem(LPDRAWITEMSTRUCT pdis);
    void PaintEmptyText(HDC hdc);
    void MeasureItem(LPMEASUREITEMSTRUCT pmis) { MeasureRow(pmis); }

    WL_BEGIN_MSG_MAP(CListViewCtrlEx)
        WL_MESSAGE_HANDLER(LVM_INSERTCOLUMNW, OnColumnsChanging)
        WL_MESSAGE_HANDLER(LVM_INSERTCOLUMNA, OnColumnsChanging)
        WL_MESSAGE_HANDLER(LVM_DELETECOLUMN, OnColumnsChanging)
        WL_MESSAGE_HANDLER(LVM_GETITEMTEXTW, OnGetItemText)
        WL_MESSAGE_HANDLER(LVM_GETITEMTEXTA, OnGetItemText)
        WL_MESSAGE_HANDLER(LVM_GETITEMW, OnGetItem)
        WL_MESSAGE_HANDLER(LVM_GETITEMA, OnGetItem)
        WL_MESSAGE_HANDLER(WM_PAINT, OnPaint)
        WL_MESSAGE_HANDLER(WM_PRINTCLIENT, OnPrintClient)
        WL_MESSAGE_HANDLER(WM_MOUSEMOVE, OnMouseMove)
        WL_MESSAGE_HANDLER(WM_RBUTTONDOWN, OnRButtonDown)
        WL_MESSAGE_HANDLER(WM_SETCURSOR, OnSetCursor)
        WL_MESSAGE_HANDLER(WM_KEYDOWN, OnKeyDown)
        WL_MESSAGE_HANDLER(WM_CHAR, OnChar)
        WL_MESSAGE_HANDLER(WM_NOTIFY, OnHeaderNotify)
        WL_MESSAGE_HANDLER(OCM_NOTIFY, OnReflectedNotify)
        WL_CHAIN_MSG_MAP(COwnerDraw<CListViewCtrlEx>)
        WL_MESSAGE_RANGE_HANDLER(OCM__BASE, OCM__BASE + WM_USER - 1, OnOtherReflected)
    WL_END_MSG_MAP()

private:
    int StateImageOf(int nRow) const;
    bool SetStateImage(int nRow, int nIndex);
    void DrawRow(const DRAWITEMSTRUCT& dis, ListRow& row);
    void DrawCheckImage(HDC hdc, int nState, const RECT& rcItem);
    void OnRowClick(const NMITEMACTIVATE& nia);
    // Space: the selected rows' boxes, as a click on each would; false when
    // no selected row has a box.
    bool OnSpaceKey();
    void ShowRowMenu(POINT pt);
    // The menu's "&Check" and "&Uncheck".
    void CheckFromMenu(int nRow, bool bCheck);
    void SelectRow(int nRow);
    void OnColumnClick(int nColumn);
    void TrackHotRow(POINT pt);
    bool AutoSizeColumn(int nColumn);
    int RowIconKind(int nRow) const;

    size_t ColumnCount();
    const CString* ColumnText(int nRow, int nColumn);
    bool IsKeptRow(int nRow) const;
    LRESULT OnColumnsChanging(UINT, WPARAM, LPARAM, BOOL& bHandled);
    template <class TItem> LRESULT AnswerItemText(WPARAM wParam, TItem& item, BOOL& bHandled);
    template <class TItem> LRESULT AnswerItem(UINT uMsg, WPARAM wParam, TItem& item, BOOL& bHandled);
    template <class TInfo> void AnswerDispInfo(TInfo& info);
    LRESULT OnGetItemText(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnGetItem(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnPaint(UINT, WPARAM, LPARAM, BOOL& bHandled);
    LRESULT OnPrintClient(UINT, WPARAM wParam, LPARAM, BOOL& bHandled);
    LRESULT OnMouseMove(UINT, WPARAM, LPARAM lParam, BOOL& bHandled);
    LRESULT OnRButtonDown(UINT, WPARAM, LPARAM lParam, BOOL&);
    LRESULT OnSetCursor(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnKeyDown(UINT, WPARAM wParam, LPARAM, BOOL& bHandled);
    LRESULT OnChar(UINT, WPARAM wParam, LPARAM, BOOL& bHandled);
    LRESULT OnHeaderNotify(UINT, WPARAM, LPARAM lParam, BOOL& bHandled);
    LRESULT OnReflectedNotify(UINT, WPARAM, LPARAM lParam, BOOL& bHandled);
    LRESULT OnOtherReflected(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL&);

    // Set while SetCheck changes a state image: every other change of a
    // state image is refused, so that a click toggles exactly once.
    bool bSettingCheck = false;
    // The header's column count, read when first needed after the columns
    // changed (0: not known).
    size_t nColumnCount = 0;
    bool bRelisting = false;
    size_t nRelistRows = 0;
    size_t nKeptRows = 0;                // rows of the list control kept by a relist
    std::vector<unsigned char> vecKeptChecks; // the check each kept row gets at the end
};
