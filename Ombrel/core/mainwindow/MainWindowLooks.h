// The main window's decisions about its own items: the picture and texts
// above the drive list while the mouse is over a scan panel, and the
// picture of the maximise/restore button.
#pragma once

#include <cstdint>

#include "CString.h"
#include "ItemView.h"
#include "MainWindowItemIds.h"

// Values of the scan panels' hover message.
const int64_t HOVER_NO_PANEL = 0;
const int64_t HOVER_QUICK_SCAN = 1;
const int64_t HOVER_FORMAT_SCAN = 2;

// The title and description for each hover value.
struct HoverTexts {
    CString strProTitle, strProText;
    CString strQuickTitle, strQuickText;
    CString strFormatTitle, strFormatText;
};

// Sets the picture, the title and the description of a hover value; any
// other value changes nothing and gives false.
bool ApplyScanPanelHover(IItemView& view, int64_t nPanel, const HoverTexts& texts);

// System commands, as the system numbers them; the low four bits carry
// how the command was given and are masked off.
const unsigned SYS_COMMAND_MINIMIZE = 0xF020;
const unsigned SYS_COMMAND_MAXIMIZE = 0xF030;
const unsigned SYS_COMMAND_CLOSE = 0xF060;
const unsigned SYS_COMMAND_RESTORE = 0xF120;
inline unsigned SysCommandOf(uint64_t nValue) { return unsigned(nValue & 0xFFF0); }

// The command the header's maximise/restore button sends: restore a
// maximised window, else maximise it (both with the low bits 2).
unsigned MaximizeButtonCommand(bool bMaximized);

// The button's picture after a system command, given the window's style
// before the command acts; null leaves it as it is. Restoring a window that
// is minimised keeps "main_restore", since it comes back maximised.
const char* MaximizeSkinAfter(uint64_t nCommand, bool bMaximized, bool bMinimized);
