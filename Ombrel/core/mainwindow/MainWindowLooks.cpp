/*
 * Maps hover values to a skin and two texts, all set through IItemView. It also derives the
 * maximise button's command and picture from system command values masked by SysCommandOf.
 */
#include "MainWindowLooks.h"

bool ApplyScanPanelHover(IItemView& view, int64_t nPanel, const HoverTexts& texts)
{
    const char* pszSkin;
    const CString* pTitle;
    const CString* pText;
    if (nPanel == HOVER_NO_PANEL) {
        pszSkin = "iconusb";
        pTitle = &texts.strProTitle;
        pText = &texts.strProText;
    } else if (nPanel == HOVER_QUICK_SCAN) {
        pszSkin = "imgquickscan";
        pTitle = &texts.strQuickTitle;
        pText = &texts.strQuickText;
    } else if (nPanel == HOVER_FORMAT_SCAN) {
        pszSkin = "imgformatscan";
        pTitle = &texts.strFormatTitle;
        pText = &texts.strFormatText;
    } else {
        return false;
    }
    // The results of the three calls are not checked; true only says the hover value was known.
    view.SetItemAttribute(ID_HOVER_PICTURE, "skin", pszSkin);
    view.SetItemText(ID_HOVER_TITLE, ToKString(*pTitle));
    view.SetRichText(ID_HOVER_TEXT, ToKString(*pText));
    return true;
}

unsigned MaximizeButtonCommand(bool bMaximized)
{
    // The low bits become 2: a maximised window sends 0xF122, any other window 0xF032.
    return (bMaximized ? SYS_COMMAND_RESTORE : SYS_COMMAND_MAXIMIZE) | 2;
}

const char* MaximizeSkinAfter(uint64_t nCommand, bool bMaximized, bool bMinimized)
{
    switch (SysCommandOf(nCommand)) {
    case SYS_COMMAND_MAXIMIZE:
        return "main_restore";
    case SYS_COMMAND_RESTORE:
        // Only a window that is maximised and not minimised gets "main_max"; restoring a window
        // that is not maximised leaves the picture alone.
        return bMaximized && !bMinimized ? "main_max" : nullptr;
    default:
        return nullptr;
    }
}
