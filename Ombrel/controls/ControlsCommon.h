// What every custom control shares: the main window that their private
// messages go to, and the message numbers.
#pragma once

#include <windows.h>

#include "PrivateMessages.h"

// The main window; set while it initialises (defined with it).
extern HWND g_hMainWnd;
