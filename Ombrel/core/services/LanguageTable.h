// The table of translated texts: every key a language file may carry, its
// built-in English default and where its text goes. Applying a language
// reads the keys in table order and hands each text to a target, which on
// Windows is the main window with its panels and lists.
#pragma once

#include "CString.h"
#include "ProfileStore.h"

// Texts are read into a buffer of this many characters, terminator included.
const int LANGUAGE_TEXT_BUFFER = 2000;

// The translated-text globals, in the order of their declarations.
enum LanguageGlobal {
    LAN_QUICK_TITLE,
    LAN_QUICK_TEXT,
    LAN_FORMAT_TITLE,
    LAN_FORMAT_TEXT,
    LAN_SURE_QUICK,
    LAN_SURE_FORMAT,
    LAN_SURE_CLOSE,
    LAN_SURE_RETURN,
    LAN_SURE_YES,
    LAN_SURE_NO,
    LAN_SCAN_FOLDER,
    LAN_SCAN_FILE,
    LAN_SCAN_LAST,
    LAN_SCAN_TEXT,
    LAN_REC_TEXT,
    LAN_SCAN_BTN_CON,
    LAN_SCAN_BTN_STOP,
    LAN_SCAN_BTN_PAUSE,
    LAN_FIND_TITLE,
    LAN_FIND_CMB_TEXT,
    LAN_FIND_EDIT_TEXT,
    LAN_FIND_BYTE_TEXT,
    LAN_FIND_BTN_OK,
    LAN_FIND_BTN_CANCLE,
    LAN_GLOBAL_COUNT
};

// The main window's members that keep a text for the scan-panel hover.
enum LanguageMember { LAN_MEMBER_PRO_TITLE, LAN_MEMBER_PRO_TEXT };

// The two scan panels whose captions follow their titles.
enum LanguagePanel { LAN_PANEL_QUICK = 1, LAN_PANEL_FORMAT = 2 };

// Where a text goes. Each call is one row's effect; a target that lacks the
// item or column changes nothing for that row.
class ILanguageTarget {
public:
    virtual void SetItemText(int nItem, const CString& strText) = 0;
    virtual void SetRichText(int nItem, const CString& strText) = 0;
    virtual void SetTabTitle(int nTab, const CString& strText) = 0;
    virtual void SetColumnTitle(int nList, int nColumn, const CString& strText) = 0;
    virtual void SetGlobal(LanguageGlobal eGlobal, const CString& strText) = 0;
    virtual void SetPanelText(LanguagePanel ePanel, int nItem, const CString& strText) = 0;
    virtual void SetMember(LanguageMember eMember, const CString& strText) = 0;
    // Records the language's name in the settings file.
    virtual void SaveLanguage(const CString& strName) = 0;
    // Selects each tab page once, ending on the page that was current.
    virtual void VisitTabs() = 0;

protected:
    ~ILanguageTarget() = default;
};

// Reads every key of the file (an empty path: the built-in texts) and
// applies it; strVersion follows the footer's and the Help page's lines.
void ApplyLanguageTable(IProfileStore& store, const CString& strPath, const CString& strVersion,
                        ILanguageTarget& target);

// The keys of the table in order and their built-in texts, for checks that
// a language file is complete and that the English one gives those texts.
int LanguageKeyCount();
const WCHAR* LanguageKeyAt(int i);
const WCHAR* LanguageDefaultAt(int i);
