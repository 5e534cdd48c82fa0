// What a start does about elevation: go on, relaunch itself elevated once,
// or give up when even the relaunched process is not elevated.
#pragma once

#include "CString.h"
#include "CommandLineOptions.h"

// Carried by the elevated relaunch, so that a process that is still not
// elevated gives up instead of relaunching without end.
extern const WCHAR RELAUNCH_MARKER_OPTION[];

enum ElevationStep {
    ELEVATION_CONTINUE,
    ELEVATION_RELAUNCH,
    ELEVATION_REFUSE,
};

ElevationStep DecideElevationStep(BOOL bNotElevated, const CCommandLineOptions& options);

// The relaunch's parameters: the rebuilt options and the marker.
CString BuildRelaunchParameters(const CCommandLineOptions& options);
