/*
 * Runs the language picker. On init it creates a two-column list and, when the program folder
 * holds languages, adds one row per catalogue entry in catalogue order, so a row's index is also
 * its catalogue index. OK turns the selected row into that entry's INI path.
 */
#include "CLanguageDlg.h"

#include <commctrl.h>

#include "Globals.h"

namespace {

// Column titles and their widths.
const ListColumn LANGUAGE_COLUMNS[] = {{L"Language", 180}, {L"Translator", 150}};

} // namespace

LRESULT CLanguageDlg::OnLanguageInit(UINT, WPARAM, LPARAM, BOOL&)
{
    lstLanguages.Create(GetView().m_hWnd, nullptr, IDC_LANGUAGE_LIST);
    lstLanguages.bIconByName = 1;
    lstLanguages.header.nHeight = 20;
    lstLanguages.InsertColumns(LANGUAGE_COLUMNS);
    // When the search finds nothing, the list keeps only its headers and the box still opens.
    if (langText.EnumLanguageFolders() != 1)
        return 1;
    langText.LoadLanguageInfos();
    std::vector<CString> vecNames = langText.GetLanguageNames();
    std::vector<CString> vecTranslators = langText.GetTranslators();
    std::vector<CString> vecIcons = langText.GetLanguageIcons();
    for (size_t i = 0; i < vecNames.size(); ++i) {
        // The flag is kept by name, so a later language of the same name replaces the earlier
        // one's flag.
        g_mapLanguageIcon[vecNames[i]] = vecIcons[i];
        // The row index is taken before AddItem, so the translator goes into the new row.
        int nRow = int(lstLanguages.vecRows.size());
        lstLanguages.AddItem(vecNames[i], 0);
        lstLanguages.SetSubItem(vecTranslators[i], nRow, 1);
    }
    return 1;
}

void CLanguageDlg::OnBoxOK()
{
    // The row's own file, so that two languages of the same name each
    // apply their own; without a chosen row OK changes nothing.
    int nRow = int(::SendMessageW(lstLanguages.m_hWnd, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED));
    if (nRow < 0 || size_t(nRow) >= langText.GetLanguageCount()) {
        // Ends with 2 and leaves strIniPath as it was.
        EndDialog(2);
        return;
    }
    strIniPath = langText.GetLanguageIniPathAt(size_t(nRow));
    EndDialog(1);
}
