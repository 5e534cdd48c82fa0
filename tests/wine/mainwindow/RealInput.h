// What a user's hands do, as real input to the X display that the test and
// the program share: the pointer moved and clicked and keys typed through
// the X server (xdotool), so that they go where a user's would, the keys to
// whichever window holds the keyboard focus. A message posted to a window
// reaches it whatever has the focus; this input does not.
#pragma once

#include <windows.h>

#include <string>

// Runs xdotool with the arguments (no double quotes) on the display of the
// test's environment and waits until it has ended; false when it could not
// be run or failed.
bool RunXdotool(const std::string& strArgs, DWORD dwMs = 10000);
// The pointer moved to a point of a window's client area and the left
// button pressed and released there.
bool RealClick(HWND hWnd, int x, int y);
// The same at a point of a skinned dialog's view, which covers the dialog.
bool RealClickInDialog(HWND hDialog, int x, int y);
// A key pressed and released: an X key name, such as "Escape" or "Return".
bool RealKey(const char* pszKey);
// The window that has the keyboard focus in the thread of hWnd (null when
// none of its windows has it).
HWND KeyboardFocus(HWND hWnd);
// Whether hWnd is the window or holds it.
bool IsWindowOrChild(HWND hWnd, HWND hInside);
