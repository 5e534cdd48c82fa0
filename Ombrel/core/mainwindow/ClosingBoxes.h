// What a close of the main window does to the other top-level windows of
// its thread. The boxes the program opens (its own dialogs, message boxes,
// the folder picker) each run a modal loop of their own above the main
// window's: a close ends them with the window, so that the process ends
// without waiting for an answer nobody can see.
#pragma once

#include "CString.h"

enum CloseMeets {
    CLOSE_LEAVES, // not a box: the main window itself, a tooltip, a list's drop-down
    CLOSE_ENDS,   // a box: it gets the close command, as Alt+F4 on it would give
};

// A window by its class name, whether that class is one our window layer
// made (the kit's dialogs are of them; the window side asks the layer),
// whether it is visible, and whether it is the main window that closes.
CloseMeets CloseMeetsWindow(const CString& strClass, bool bOwnClass, bool bVisible, bool bMainWindow);

// The step a second start takes with the running instance's window, found
// by its class and title: a window that is ending is never shown again.
enum RunningWindowStep {
    RUNNING_LEAVE,               // none found, or it is ending
    RUNNING_ACTIVATE,            // brought to the top and activated
    RUNNING_RESTORE_AND_ACTIVATE // minimised: restored first
};

RunningWindowStep StepForRunningWindow(bool bFound, bool bEnding, bool bIconic);
