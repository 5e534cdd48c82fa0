#include "ClosingBoxes.h"

namespace {

// The dialog manager's class: message boxes and the shell's folder picker.
const WCHAR SYSTEM_DIALOG_CLASS[] = W("#32770");

} // namespace

CloseMeets CloseMeetsWindow(const CString& strClass, bool bOwnClass, bool bVisible, bool bMainWindow)
{
    if (bMainWindow || !bVisible)
        return CLOSE_LEAVES;
    if (bOwnClass || strClass == SYSTEM_DIALOG_CLASS)
        return CLOSE_ENDS;
    return CLOSE_LEAVES;
}

RunningWindowStep StepForRunningWindow(bool bFound, bool bEnding, bool bIconic)
{
    if (!bFound || bEnding)
        return RUNNING_LEAVE;
    return bIconic ? RUNNING_RESTORE_AND_ACTIVATE : RUNNING_ACTIVATE;
}
