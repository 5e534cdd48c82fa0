// Whether a folder picked as the recovery target lies on the volume being
// recovered: writing there would overwrite the very clusters that are to
// be brought back. A volume can be reached by many names (its letter, a
// "\\?\" path, an administrative share of this machine, a SUBST letter, a
// folder of another drive where it is mounted), so the platform is asked
// several ways, and any answer that puts the folder on the scanned volume
// refuses it. Where the platform gives no answer, the drive letter decides.
#pragma once

#include <vector>

#include "CString.h"

// The platform's answers; an empty text is a question it did not answer.
struct TargetVolumeFacts {
    CString strFolder;        // as the picker gave it
    CString strScannedRoot;   // the scanned drive's root ("E:\")
    CString strFolderVolume;  // volume name ("\\?\Volume{...}\") of the folder's volume path
    CString strScannedVolume; // volume name of the scanned root
    CString strFinalPath;     // the opened folder's final path, with its drive letter ("\\?\E:\out")
    CString strFinalGuidPath; // the opened folder's final path, with its volume name
    std::vector<CString> vecLocalHosts; // this machine's own names, for UNC paths
};

// The drive letter a path names, upper case: "E:\x", "\\?\E:\x", "\\.\E:",
// "\\?\UNC\host\E$\x" and "\\host\E$\x" where host is this machine
// ("localhost", a 127.x.x.x address, the IPv6 loopback or one of
// vecLocalHosts). 0 for any other path.
WCHAR DriveLetterOfPath(const CString& strPath, const std::vector<CString>& vecLocalHosts);

// True when any answer puts the folder on the scanned volume: the same
// volume name, a final path on that volume, or the same drive letter by
// the folder as given or by its final path.
bool IsTargetOnScannedVolume(const TargetVolumeFacts& facts);
