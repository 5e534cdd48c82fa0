// The main window's side of the languages, the version and the update check.
#include "CMainDlg.h"

void CMainDlg::StartLanguages() {}

void CMainDlg::ApplySavedLanguage() {}

void CMainDlg::StartUpdateCheck() {}

void CMainDlg::OnLanguageButton() {}

LRESULT CMainDlg::OnUpdateFound(UINT, WPARAM, LPARAM, BOOL&)
{
    return 0;
}
