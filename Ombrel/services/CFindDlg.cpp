/*
 * Runs the file filter dialog. On init it labels the items from the language strings, fills the
 * combo box with thirteen entries (twelve type groups and Custom) and creates the pattern edit.
 * Choosing a group shows its patterns read-only, while Custom clears the edit and makes it
 * editable. OK writes the chosen index, the pattern text and the skip-empty box into the three
 * globals.
 */
#include "CFindDlg.h"

#include <vector>

#include "Globals.h"

// -1 until the first OK stores a choice.
int g_nFindFileType = -1;
BOOL g_bFindSkipEmpty = FALSE;

namespace {

const UINT ID_TITLE = 160;
const UINT ID_TYPE_LABEL = 161;
const UINT ID_PATTERN_LABEL = 162;
const UINT ID_SKIP_EMPTY = 2898;
const UINT ID_OK_TEXT = 163;
const UINT ID_CANCEL_TEXT = 164;
// The index of Custom, the last row of g_aFileTypes; the combo has no sort style, so its rows keep
// the table's order and share its indices.
const int CUSTOM_ENTRY = 12;

// pszText is the combo box's row; pszPattern is the row's patterns joined by '|', and Custom has
// none.
const struct {
    const WCHAR* pszText;
    const WCHAR* pszPattern;
} g_aFileTypes[] = {
    {L"Office Documents(*.doc;*.docx;*.xls;*.xlsx;*.ppt;*.pptx;*.mdb;*.pst)",
     L"*.doc|*.docx|*.xls|*.xlsx|*.ppt|*.pptx|*.mdb|*.pst"},
    {L"PDF Documents(*.pdf)", L"*.pdf"},
    {L"Picture Files(*.jpg;*.jpeg;*.bmp;*.gif;*.png)", L"*.jpg|*.jpeg|*.bmp|*.gif|*.png"},
    {L"Text Files(*.txt)", L"*.txt"},
    {L"Audio Files(*.mp3;*.wav;*.ogg;*.wma)", L"*.mp3|*.wav|*.ogg|*.wma"},
    {L"Video Files(*.avi;*.wmv)", L"*.avi|*.wmv"},
    {L"Movie Files(*.mpg;*.mpeg)", L"*.mpg|*.mpeg"},
    {L"Compressed Files(*.zip;*.rar)", L"*.zip|*.rar"},
    {L"Registration(*.reg)", L"*.reg"},
    {L"Executable Files(*.exe;*.dll)", L"*.exe|*.dll"},
    {L"Hypertext Files(*.htm;*.html;*.asp;*.jsp;*.php)", L"*.htm|*.html|*.asp|*.jsp|*.php"},
    {L"Image Files(*.iso;*.img;*.nrg;*.vcd)", L"*.iso|*.img|*.nrg|*.vcd"},
    {L"Custom", nullptr},
};

} // namespace

LRESULT CFindDlg::OnInitDialog(UINT, WPARAM, LPARAM, BOOL&)
{
    SetItemText(ID_TITLE, g_strLanFindTitle);
    SetItemText(ID_TYPE_LABEL, g_strLanFindCmbText);
    SetItemText(ID_PATTERN_LABEL, g_strLanFindEditText);
    SetItemText(ID_SKIP_EMPTY, g_strLanFindByteText);
    SetItemText(ID_OK_TEXT, g_strLanFindBtnOK);
    SetItemText(ID_CANCEL_TEXT, g_strLanFindBtnCancle);

    cmbFileType.Create(m_view, nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, 0,
                       IDC_FIND_FILE_TYPE);
    for (const auto& entry : g_aFileTypes)
        cmbFileType.SendMessage(CB_ADDSTRING, 0, (LPARAM)entry.pszText);
    // The first entry is selected, and its pattern is shown below so that the edit matches it.
    cmbFileType.SendMessage(CB_SETCURSEL, 0, 0);

    editPattern.Create(m_view, nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0,
                       IDC_FIND_PATTERN);
    ShowPatternOf(0);
    return 1;
}

void CFindDlg::ShowPatternOf(int nEntry)
{
    if (nEntry == CUSTOM_ENTRY) {
        editPattern.SetWindowText(L"");
        editPattern.SendMessage(EM_SETREADONLY, FALSE, 0);
        editPattern.SetFocus();
        return;
    }
    // CB_GETCURSEL gives -1 when no row is selected; that value and any out-of-range index leave
    // the edit as it is.
    if (nEntry < 0 || nEntry >= CUSTOM_ENTRY)
        return;
    editPattern.SetWindowText(g_aFileTypes[nEntry].pszPattern);
    editPattern.SendMessage(EM_SETREADONLY, TRUE, 0);
}

LRESULT CFindDlg::OnCommand(UINT, WPARAM wParam, LPARAM, BOOL&)
{
    // The notification code is in the high word; OnFileTypeChange acts only on CBN_SELCHANGE.
    OnFileTypeChange(HIWORD(wParam));
    return 0;
}

void CFindDlg::OnFileTypeChange(UINT uCode)
{
    if (uCode != CBN_SELCHANGE)
        return;
    ShowPatternOf(int(cmbFileType.SendMessage(CB_GETCURSEL, 0, 0)));
}

void CFindDlg::OnBoxOK()
{
    // Custom is stored as 12, and the typed text then goes into g_strFindPattern.
    g_nFindFileType = int(cmbFileType.SendMessage(CB_GETCURSEL, 0, 0));
    // The buffer holds one more character for the terminator, and the count actually copied sets
    // the string's length; an empty edit leaves the pattern empty.
    int cch = ::GetWindowTextLengthW(editPattern);
    CString strPattern;
    if (cch > 0) {
        std::vector<WCHAR> vecText(size_t(cch) + 1);
        int n = ::GetWindowTextW(editPattern, vecText.data(), cch + 1);
        strPattern = CString(vecText.data(), n);
    }
    g_strFindPattern = strPattern;
    g_bFindSkipEmpty = GetItemCheck(ID_SKIP_EMPTY) ? 1 : 0;
    EndDialog(1);
}
