/*
 * Maps every language key to where its text goes, and applies a language by walking that table.
 * ApplyLanguageTable reads each row's key in table order, either from the file through the profile
 * store or from the row's built-in default when no path is given. ApplyRow then turns the text
 * into one or two calls on the target, chosen by the row's kind. After the last row the target's
 * tabs are visited once. The key and default accessors index the same table, so row i there is row
 * i here.
 */
#include "LanguageTable.h"

#include "LanguageCatalogue.h"
#include "MainWindowItemIds.h"

namespace {

// Decides which target calls a row makes; ROW_BUTTON, the two member kinds and ROW_PANEL each make
// two.
enum RowKind {
    ROW_BUTTON,      // the language button's caption, then the settings file
    ROW_TAB,         // a tab page's title
    ROW_TEXT,        // a layout item's text
    ROW_RICH,        // a layout item's marked-up text
    ROW_TEXT_MEMBER, // a layout item's text, kept in a member
    ROW_RICH_MEMBER, // a layout item's marked-up text, kept in a member
    ROW_GLOBAL,      // a translated-text global
    ROW_PANEL,       // a global, then a scan panel's caption
    ROW_COLUMN,      // a list column's title
    ROW_VERSION,     // a layout item's text followed by the version
};

// nTarget's meaning depends on the kind: an item id for the item kinds, a tab for ROW_TAB, a list
// for ROW_COLUMN, a LanguageGlobal for ROW_GLOBAL and ROW_PANEL. nExtra is the column for
// ROW_COLUMN, the LanguageMember for the member kinds, the panel item for ROW_PANEL, and 0
// otherwise.
struct LanguageRow {
    const WCHAR* pszKey;
    const WCHAR* pszDefault;
    RowKind eKind;
    int nTarget; // item, tab, list, global or member
    int nExtra;  // column, panel item
};

// Row order is the order of reads and target calls, and the index given by LanguageKeyAt; a new
// key is one more row here, with the kind that routes it. Each pszDefault is the built-in English
// text used for a missing key or an empty path.
const LanguageRow ROWS[] = {
    {W("LanguageText"), W("English"), ROW_BUTTON, 132, 0},
    {W("lanTabData"), W("Removable Disk"), ROW_TAB, 1011, 0},
    {W("lanTabHelp"), W("Help"), ROW_TAB, 1013, 0},
    {W("lanProTitle"), W("USB Drive Data Recovery Made Easy!"), ROW_TEXT_MEMBER, ID_HOVER_TITLE, LAN_MEMBER_PRO_TITLE},
    {W("lanProText"),
     W("<c color=\"7A7A7A\">Ombrel helps you to get back your valuable pictures, documents and songs from your USB "
       "drive.</c>"),
     ROW_RICH_MEMBER, ID_HOVER_TEXT, LAN_MEMBER_PRO_TEXT},
    {W("lanQuickTitle"), W("Quick Scan"), ROW_PANEL, LAN_QUICK_TITLE, 168},
    {W("lanQuickText"),
     W("<c color=\"7A7A7A\">Scan the target USB drive to find missing pictures, documents and songs.</c>"), ROW_GLOBAL,
     LAN_QUICK_TEXT, 0},
    {W("lanFormatTitle"), W("Unformatting Scan"), ROW_PANEL, LAN_FORMAT_TITLE, 169},
    {W("lanFormatText"),
     W("<c color=\"7A7A7A\">Scan the target USB drive to find formatted pictures, documents and songs.</c>"),
     ROW_GLOBAL, LAN_FORMAT_TEXT, 0},
    {W("lanListDisk"), W("       Disk"), ROW_COLUMN, ID_DRIVE_LIST, 0},
    {W("lanListTotal"), W("Capacity"), ROW_COLUMN, ID_DRIVE_LIST, 1},
    {W("lanListFree"), W("Free Space"), ROW_COLUMN, ID_DRIVE_LIST, 2},
    {W("lanListFormat"), W("Format"), ROW_COLUMN, ID_DRIVE_LIST, 3},
    {W("lanRefresh"), W("Refresh Disk List"), ROW_TEXT, ID_REFRESH_DISKS, 0},
    {W("lanVersion"), W("Version: "), ROW_VERSION, 130, 0},
    {W("lanThank"), W("[ USB Drive Data Recovery Made Easy ]"), ROW_TEXT, ID_SLOGAN, 0},
    {W("lanLauText"), W("Language"), ROW_TEXT, ID_LANGUAGE_LABEL, 0},
    {W("lanHelpText1"),
     W("<c color=\"000000\">Ombrel is committed to bring USB drive data recovery to every customerin a convenient and "
       "affordable way.</c> <br/> <c color=\"000000\">If need help about how to use Ombrel, please check out the "
       "tutorials: </c>"),
     ROW_RICH, 136, 0},
    {W("lanHelpText2"),
     W("<c color=\"000000\">Your comments,suggestions and questions could help us a lot to improve ourproducts. Please "
       "feel free to contact us at: </c>"),
     ROW_RICH, 137, 0},
    {W("lanHelpText3"),
     W("<c color=\"000000\">WARNING: This computer program is protected by copyright law and international treaties. "
       "Copying or distributing this program or any part of it without permission is not allowed.</c>"),
     ROW_RICH, 138, 0},
    {W("lanHelpText4"), W("Ombrel For USB drive "), ROW_VERSION, 167, 0},
    {W("lanHelpBtn"), W("Click here to help us improve software quality."), ROW_TEXT, 139, 0},
    {W("lanHelpLogo"), W("USB Drive Data Recovery Made Easy!"), ROW_TEXT, 165, 0},
    {W("lanSureQuick"), W("<c color=\"000000\">Are you sure want to Quick Scan?</c>"), ROW_GLOBAL, LAN_SURE_QUICK, 0},
    {W("lanSureFormat"), W("<c color=\"000000\">Are you sure want to Unformatting Scan?</c>"), ROW_GLOBAL,
     LAN_SURE_FORMAT, 0},
    {W("lanSureClose"), W("<c color=\"000000\">Are you sure want to Close?</c>"), ROW_GLOBAL, LAN_SURE_CLOSE, 0},
    {W("lanSureReturn"),
     W("<c color=\"000000\">Are you sure want to return to the main interface? If none of the scanning results will "
       "be saved.</c>"),
     ROW_GLOBAL, LAN_SURE_RETURN, 0},
    {W("lanSureYes"), W("Yes"), ROW_GLOBAL, LAN_SURE_YES, 0},
    {W("lanSureNo"), W("No"), ROW_GLOBAL, LAN_SURE_NO, 0},
    {W("lanScanFolder"), W("Folders:"), ROW_GLOBAL, LAN_SCAN_FOLDER, 0},
    {W("lanScanFile"), W("Files:"), ROW_GLOBAL, LAN_SCAN_FILE, 0},
    {W("lanScanLast"), W("Last file found:"), ROW_GLOBAL, LAN_SCAN_LAST, 0},
    {W("lanScanText"), W("Scanning..."), ROW_GLOBAL, LAN_SCAN_TEXT, 0},
    {W("lanRecText"), W("Recovering..."), ROW_GLOBAL, LAN_REC_TEXT, 0},
    {W("lanScanBtnCon"), W("Continue"), ROW_GLOBAL, LAN_SCAN_BTN_CON, 0},
    {W("lanScanBtnStop"), W("Stop"), ROW_GLOBAL, LAN_SCAN_BTN_STOP, 0},
    {W("lanScanBtnPause"), W("Pause"), ROW_GLOBAL, LAN_SCAN_BTN_PAUSE, 0},
    {W("lanFileFolders"), W("Folders"), ROW_TEXT, 150, 0},
    {W("lanFileName"), W("File Name"), ROW_COLUMN, ID_FILE_LIST, 0},
    {W("lanFilePath"), W("File Path"), ROW_COLUMN, ID_FILE_LIST, 1},
    {W("lanFileSize"), W("Size"), ROW_COLUMN, ID_FILE_LIST, 2},
    {W("lanFileDate"), W("Date Modified"), ROW_COLUMN, ID_FILE_LIST, 3},
    {W("lanFileCluste"), W("First Cluste"), ROW_COLUMN, ID_FILE_LIST, 4},
    {W("lanFileDisplay"), W("Only display deleted files"), ROW_TEXT, ID_ONLY_DELETED, 0},
    {W("lanFileALL"), W("Check All"), ROW_TEXT, ID_CHECK_ALL, 0},
    {W("lanFileBtnRet"), W("Return"), ROW_TEXT, 151, 0},
    {W("lanFileBtnFind"), W("Find"), ROW_TEXT, 152, 0},
    {W("lanFileBtnRecover"), W("Recover"), ROW_TEXT, 153, 0},
    {W("lanFileBtnBack"), W("Back"), ROW_TEXT, 154, 0},
    {W("lanFindTitle"), W("File Filter"), ROW_GLOBAL, LAN_FIND_TITLE, 0},
    {W("lanFindCmbText"), W("File type:"), ROW_GLOBAL, LAN_FIND_CMB_TEXT, 0},
    {W("lanFindEditText"), W("All or part of the file name:"), ROW_GLOBAL, LAN_FIND_EDIT_TEXT, 0},
    {W("lanFindByteText"), W("Do not display files of 0 byte in size"), ROW_GLOBAL, LAN_FIND_BYTE_TEXT, 0},
    {W("lanFindBtnOK"), W("OK"), ROW_GLOBAL, LAN_FIND_BTN_OK, 0},
    {W("lanFindBtnCancle"), W("Cancel"), ROW_GLOBAL, LAN_FIND_BTN_CANCLE, 0},
};

// Taken from the array's size, so adding a row needs no other change.
const int ROW_COUNT = int(sizeof(ROWS) / sizeof(ROWS[0]));

void ApplyRow(const LanguageRow& row, const CString& strText, const CString& strVersion, ILanguageTarget& target)
{
    switch (row.eKind) {
    case ROW_BUTTON:
        target.SetItemText(row.nTarget, strText);
        // The LanguageText row's text is the language's name, so it is both shown on the button
        // and handed on for the settings file.
        target.SaveLanguage(strText);
        break;
    case ROW_TAB:
        target.SetTabTitle(row.nTarget, strText);
        break;
    case ROW_TEXT:
        target.SetItemText(row.nTarget, strText);
        break;
    case ROW_RICH:
        target.SetRichText(row.nTarget, strText);
        break;
    case ROW_TEXT_MEMBER:
        target.SetItemText(row.nTarget, strText);
        // The text is shown on item nTarget and also kept in the window member named by nExtra.
        target.SetMember(LanguageMember(row.nExtra), strText);
        break;
    case ROW_RICH_MEMBER:
        target.SetRichText(row.nTarget, strText);
        target.SetMember(LanguageMember(row.nExtra), strText);
        break;
    case ROW_GLOBAL:
        target.SetGlobal(LanguageGlobal(row.nTarget), strText);
        break;
    case ROW_PANEL:
        target.SetGlobal(LanguageGlobal(row.nTarget), strText);
        // Only LAN_QUICK_TITLE selects the quick panel; any other global goes to the format panel.
        // For example, the lanFormatTitle row sets LAN_FORMAT_TITLE, then item 169 of
        // LAN_PANEL_FORMAT, both with the same text.
        target.SetPanelText(row.nTarget == LAN_QUICK_TITLE ? LAN_PANEL_QUICK : LAN_PANEL_FORMAT, row.nExtra, strText);
        break;
    case ROW_COLUMN:
        target.SetColumnTitle(row.nTarget, row.nExtra, strText);
        break;
    case ROW_VERSION:
        // The version is appended after one added space; this covers both the footer row and the
        // Help page row.
        target.SetItemText(row.nTarget, strText + W(" ") + strVersion);
        break;
    }
}

} // namespace

int LanguageKeyCount() { return ROW_COUNT; }

// Any index outside 0 to ROW_COUNT - 1, negative ones included, gives nullptr; LanguageDefaultAt
// below works the same way.
const WCHAR* LanguageKeyAt(int i) { return i >= 0 && i < ROW_COUNT ? ROWS[i].pszKey : nullptr; }

const WCHAR* LanguageDefaultAt(int i) { return i >= 0 && i < ROW_COUNT ? ROWS[i].pszDefault : nullptr; }

void ApplyLanguageTable(IProfileStore& store, const CString& strPath, const CString& strVersion,
                        ILanguageTarget& target)
{
    // Each row is read on its own, so a file missing some keys shows those rows' English defaults
    // beside its translations; a text longer than 1999 characters is cut by the
    // LANGUAGE_TEXT_BUFFER read.
    for (const LanguageRow& row : ROWS) {
        // An empty path would make the profile functions read the system's
        // own file: it means the built-in texts.
        CString strText = strPath.IsEmpty()
                              ? CString(row.pszDefault)
                              : store.ReadString(strPath, LANGUAGE_SECTION, row.pszKey, row.pszDefault,
                                                 LANGUAGE_TEXT_BUFFER);
        // strVersion is passed to every row, but only ROW_VERSION rows use it.
        ApplyRow(row, strText, strVersion, target);
    }
    // Runs once, after every row's text has reached the target.
    target.VisitTabs();
}
