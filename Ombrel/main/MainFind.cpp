// Find, Back and Return on the results page.
#include "CMainDlg.h"

void CMainDlg::OnFind() {}

void CMainDlg::OnBack() {}

void CMainDlg::OnReturn() {}

void CMainDlg::CreateConfigPage() {}
