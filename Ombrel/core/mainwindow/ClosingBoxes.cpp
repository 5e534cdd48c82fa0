#include "ClosingBoxes.h"

namespace {

// The dialog manager's class: message boxes and the shell's folder picker.
const WCHAR SYSTEM_DIALOG_CLASS[] = W("#32770");
// Every window class of our window layer that has no fixed name of its own
// starts so: the kit's dialogs are of them.
const WCHAR OWN_CLASS_PREFIX[] = W("WlWnd:");

} // namespace

CloseMeets CloseMeetsWindow(const CString& strClass, bool bVisible, bool bMainWindow)
{
    if (bMainWindow || !bVisible)
        return CLOSE_LEAVES;
    if (strClass == SYSTEM_DIALOG_CLASS)
        return CLOSE_ENDS;
    int nPrefix = CString::Length(OWN_CLASS_PREFIX);
    if (strClass.GetLength() > nPrefix && strClass.Left(nPrefix) == OWN_CLASS_PREFIX)
        return CLOSE_ENDS;
    return CLOSE_LEAVES;
}

RunningWindowStep StepForRunningWindow(bool bFound, bool bEnding, bool bIconic)
{
    if (!bFound || bEnding)
        return RUNNING_LEAVE;
    return bIconic ? RUNNING_RESTORE_AND_ACTIVATE : RUNNING_ACTIVATE;
}
