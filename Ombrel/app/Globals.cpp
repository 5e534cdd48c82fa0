// Every global object that needs construction, in the order in which the
// program relies on them being built; they are destroyed in the reverse
// order once the entry has returned (the program folder's cached string,
// a function-local static made later, goes first). The parts below
// start-up see them through base/Globals.h; the application module among
// them is start-up's own.
#include "Globals.h"

#include "COmbrelModule.h"

CString g_strFindPattern;
std::vector<_FileInfoItem> g_vecShownItems;
CString g_strLastFile;
CCriticalSectionObject g_csLastFile;

CString g_strLanQuickTitle;
CString g_strLanQuickText;
CString g_strLanFormatTitle;
CString g_strLanFormatText;
CString g_strLanSureQuick;
CString g_strLanSureFormat;
CString g_strLanSureClose;
CString g_strLanSureReturn;
CString g_strLanSureYes;
CString g_strLanSureNo;
CString g_strLanScanFolder;
CString g_strLanScanFile;
CString g_strLanScanLast;
CString g_strLanScanText;
CString g_strLanRecText;
CString g_strLanScanBtnCon;
CString g_strLanScanBtnStop;
CString g_strLanScanBtnPause;
CString g_strLanFindTitle;
CString g_strLanFindCmbText;
CString g_strLanFindEditText;
CString g_strLanFindByteText;
CString g_strLanFindBtnOK;
CString g_strLanFindBtnCancle;

// Idle events of the list workers, created signalled; they end with the process.
HANDLE g_hCheckAllIdle = ::CreateEventW(nullptr, TRUE, TRUE, nullptr);
HANDLE g_hRowStateIdle = ::CreateEventW(nullptr, TRUE, TRUE, nullptr);

COmbrelModule g_appModule;

std::map<CString, CString, CStringLess> g_mapLanguageIcon;
std::map<int, int> g_mapRowIcon;
