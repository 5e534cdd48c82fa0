// The platform's side of the refusal of a recovery target on the scanned
// volume (see RecoveryTarget.h): the volume path and volume name functions,
// the final path of the opened folder and this machine's names.
#pragma once

#include <windows.h>

#include "CString.h"
#include "RecoveryTarget.h"

// Asks the platform; every question it does not answer stays empty.
TargetVolumeFacts GatherTargetVolumeFacts(const CString& strFolder, const CString& strScannedRoot);
// The folder lies on the scanned drive's volume by any of the answers.
bool IsFolderOnScannedVolume(const CString& strFolder, const CString& strScannedRoot);
