// The file types the recovery knows by name, their switches in the INI
// file ".\Wyk.ini" (section "CONFIG", keys "8000" to "8023", "1" on and
// "0" off) and the extensions a scan start reads from them.
#pragma once

#include <vector>

#include "CString.h"
#include "ProfileStore.h"

struct FileTypeEntry {
    int nId;              // check box of the file-type page, and INI key
    const WCHAR* pszText; // label, also the check box's caption
    int nState;           // last saved: 0 or 1
};

const int FILE_TYPE_GROUP_SIZE = 12;
extern FileTypeEntry g_photoTypes[FILE_TYPE_GROUP_SIZE];
extern FileTypeEntry g_videoTypes[FILE_TYPE_GROUP_SIZE];

extern const WCHAR FILE_TYPE_INI_FILE[];    // ".\Wyk.ini", the current directory's
extern const WCHAR FILE_TYPE_INI_SECTION[]; // "CONFIG"

// The key of a type: its id in decimal.
CString FileTypeKey(int nId);
// Any integer but 0 is on; a missing file, section or key is off. strFile
// is FILE_TYPE_INI_FILE in the program.
bool IsFileTypeOn(IProfileStore& store, const CString& strFile, int nId);
// Writes "1" or "0".
bool SaveFileTypeState(IProfileStore& store, const CString& strFile, int nId, int nState);
// The extensions in a label's last parentheses, split at "." and blanks:
// "(.tif.tiff.epx.nef)" gives tif, tiff, epx, nef.
std::vector<CString> FileTypeLabelExtensions(const WCHAR* pszText);
// Empties vecExtensions, then appends the extensions of every type that is
// switched off, in table order.
void LoadFileTypeExtensions(IProfileStore& store, const CString& strFile, std::vector<CString>& vecExtensions);
