#include "ClosingBoxes.h"

#include <gtest/gtest.h>

namespace {

struct WindowCase {
    const WCHAR* pszClass;
    bool bOwnClass;
    bool bVisible;
    bool bMainWindow;
    CloseMeets expected;
};

// Whether a class is ours is the window layer's answer, written here as it
// gives it: a name of its own goes on after the layer's prefix.
const WindowCase WINDOW_CASES[] = {
    // The boxes: message box and folder picker, and our own dialogs (the
    // question box, the file filter, the language picker, the progress).
    {W("#32770"), false, true, false, CLOSE_ENDS},
    {W("WlWnd:0000000140051A20"), true, true, false, CLOSE_ENDS},
    // The main window ends by its own close; hidden windows are no boxes.
    {W("OmbrelMainWindow"), false, true, true, CLOSE_LEAVES},
    {W("WlWnd:0000000140051A20"), true, true, true, CLOSE_LEAVES},
    {W("#32770"), false, false, false, CLOSE_LEAVES},
    {W("WlWnd:0000000140051A20"), true, false, false, CLOSE_LEAVES},
    // Other windows of the thread go with their owners.
    {W("tooltips_class32"), false, true, false, CLOSE_LEAVES},
    {W("ComboLBox"), false, true, false, CLOSE_LEAVES},
    {W("#32768"), false, true, false, CLOSE_LEAVES},
    {W("WlWnd:"), false, true, false, CLOSE_LEAVES},
    {W("#3277"), false, true, false, CLOSE_LEAVES},
    {W("#327700"), false, true, false, CLOSE_LEAVES},
    {W("wlwnd:0000000140051A20"), false, true, false, CLOSE_LEAVES},
    {W(""), false, true, false, CLOSE_LEAVES},
};

TEST(ClosingBoxes, TheCloseEndsTheBoxesAndLeavesTheRest)
{
    for (const WindowCase& c : WINDOW_CASES)
        EXPECT_EQ(c.expected, CloseMeetsWindow(CString(c.pszClass), c.bOwnClass, c.bVisible, c.bMainWindow))
            << CString(c.pszClass).GetLength() << " own " << c.bOwnClass << " visible " << c.bVisible << " main "
            << c.bMainWindow;
}

struct RunningCase {
    bool bFound, bEnding, bIconic;
    RunningWindowStep expected;
};

const RunningCase RUNNING_CASES[] = {
    {false, false, false, RUNNING_LEAVE},
    {false, true, true, RUNNING_LEAVE},
    {true, false, false, RUNNING_ACTIVATE},
    {true, false, true, RUNNING_RESTORE_AND_ACTIVATE},
    // An ending window stays hidden, minimised or not.
    {true, true, false, RUNNING_LEAVE},
    {true, true, true, RUNNING_LEAVE},
};

TEST(ClosingBoxes, ASecondStartNeverShowsAnEndingWindow)
{
    for (const RunningCase& c : RUNNING_CASES)
        EXPECT_EQ(c.expected, StepForRunningWindow(c.bFound, c.bEnding, c.bIconic))
            << "found " << c.bFound << " ending " << c.bEnding << " iconic " << c.bIconic;
}

} // namespace
