// Whether a path lies on the scanned volume (see RecoveryTarget.h), the
// platform's side: the serial numbers of the volumes that hold the opened
// folder and the scanned drive's root, the volume path and volume name
// functions, the final path of the opened folder and this machine's names.
// The recovery refuses a target folder there, and the program writes
// nothing to its own folder there once the scan has begun.
#pragma once

#include <windows.h>

#include "CString.h"
#include "RecoveryTarget.h"

// Asks the platform; every question it does not answer stays empty.
TargetVolumeFacts GatherTargetVolumeFacts(const CString& strFolder, const CString& strScannedRoot);
// The path (a folder) lies on the scanned drive's volume.
bool IsPathOnScannedVolume(const CString& strPath, const CString& strScannedRoot);
