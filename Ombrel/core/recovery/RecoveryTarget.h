// Whether a path lies on the volume being recovered: the folder picked as
// the recovery target, or the program's own folder (its settings and usage
// counts). Writing there would overwrite the very clusters that are to be
// brought back. A volume can be reached by many names (its letter, a "\\?\"
// path, a share of this machine by any of its names or addresses, a SUBST
// letter, a folder of another drive where it is mounted), so the volume
// itself is asked: the serial number of the volume that holds the opened
// folder against that of the scanned drive. Where the platform gives no
// serial, it is asked the other ways, and any answer that puts the path on
// the scanned volume counts; where it gives no answer at all, the drive
// letter decides.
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
    // The serial numbers of the volumes that hold the opened folder and the
    // scanned drive's root; 0 is taken as no answer.
    unsigned long ulFolderSerial = 0;
    unsigned long ulScannedSerial = 0;
};

// The drive letter a path names, upper case: "E:\x", "\\?\E:\x", "\\.\E:",
// "\\?\UNC\host\E$\x" and "\\host\E$\x" where host is this machine
// ("localhost", a 127.x.x.x address, the IPv6 loopback or one of
// vecLocalHosts). 0 for any other path.
WCHAR DriveLetterOfPath(const CString& strPath, const std::vector<CString>& vecLocalHosts);

// True when the folder lies on the scanned volume. Two serial numbers
// decide alone: the same one puts it there, two different ones (a volume
// mounted in a folder of the scanned drive, another machine's share) put
// it elsewhere. Without both serials, any answer counts: the same volume
// name, a final path on that volume, or the same drive letter by the
// folder as given or by its final path.
bool IsTargetOnScannedVolume(const TargetVolumeFacts& facts);
