/*
 * Decides from the elevation state and the relaunch marker whether to go on, relaunch once, or
 * refuse, and builds the relaunch's parameters with the marker added.
 */
#include "Elevation.h"

const WCHAR RELAUNCH_MARKER_OPTION[] = W("relaunched");

ElevationStep DecideElevationStep(BOOL bNotElevated, const CCommandLineOptions& options)
{
    if (!bNotElevated)
        return ELEVATION_CONTINUE;
    return options.HasOption(RELAUNCH_MARKER_OPTION) ? ELEVATION_REFUSE : ELEVATION_RELAUNCH;
}

CString BuildRelaunchParameters(const CCommandLineOptions& options)
{
    // A copy, so the caller's options stay without the marker.
    CCommandLineOptions relaunch = options;
    relaunch.SetOption(RELAUNCH_MARKER_OPTION, W("1"));
    CString strParameters;
    relaunch.BuildCommandLine(strParameters);
    return strParameters;
}
