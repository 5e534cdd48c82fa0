// Whether the program may write its own folder (the settings file, the
// usage counts). A user may unpack the program onto the very stick that
// is to be recovered: from the moment a scan of the volume that holds the
// program's folder begins until the program ends, nothing is written
// there, since any write may land on the clusters of the deleted files.
// The language chosen and the usage counts are then kept in memory; the
// counts are still posted at the close, and then dropped.
#pragma once

#include "CString.h"
#include "MemoryProfileStore.h"

// The saved name is read back into a buffer of 260 characters.
const int SAVED_LANGUAGE_MAX_CHARS = 259;

// What applying a language does with its name.
enum LanguageSave {
    LANGUAGE_SAVE_NOTHING,   // at start-up, or the name already saved
    LANGUAGE_SAVE_TO_FILE,   // into the settings file
    LANGUAGE_SAVE_IN_MEMORY, // the folder may not be written: kept for this run
};

class CProgramFolderWrites {
public:
    // A scan begins; bFolderOnScannedVolume: the program's folder lies on
    // the volume of the drive scanned. Once held, the folder stays held.
    void OnScanStart(bool bFolderOnScannedVolume);
    bool MayWrite() const { return !m_bHeld; }

    // The language name that counts as saved: the one kept in memory once
    // a name had to be kept there, else strInFile (the settings file's
    // value, read with its default).
    CString SavedLanguage(const CString& strInFile) const;
    // Decides what applying the language strName does with it, given what
    // the settings file holds (read with its default, so a missing file
    // holds the default name): nothing at start-up, nothing when the name
    // is the one saved (as far as it is read back), else into the file or, while held, into memory,
    // where it is kept.
    LanguageSave SaveLanguage(bool bStartUp, const CString& strInFile, const CString& strName);

    // Where the usage counts go: the statistics file's store while the
    // folder may be written, else a store in memory of this run.
    IProfileStore& StatisticsStore(IProfileStore& fileStore);

private:
    bool m_bHeld = false;
    bool m_bLanguageKept = false;
    CString m_strLanguage;
    CMemoryProfileStore m_heldStatistics;
};
