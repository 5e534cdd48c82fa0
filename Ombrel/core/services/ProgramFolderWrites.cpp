#include "ProgramFolderWrites.h"

void CProgramFolderWrites::OnScanStart(bool bFolderOnScannedVolume)
{
    if (bFolderOnScannedVolume)
        m_bHeld = true;
}

CString CProgramFolderWrites::SavedLanguage(const CString& strInFile) const
{
    return m_bLanguageKept ? m_strLanguage : strInFile;
}

LanguageSave CProgramFolderWrites::SaveLanguage(bool bStartUp, const CString& strInFile, const CString& strName)
{
    // Start-up applies what was saved (or the built-in texts when it is
    // not installed): nothing new to record.
    if (bStartUp || strName.Left(SAVED_LANGUAGE_MAX_CHARS) == SavedLanguage(strInFile))
        return LANGUAGE_SAVE_NOTHING;
    if (MayWrite())
        return LANGUAGE_SAVE_TO_FILE;
    m_bLanguageKept = true;
    m_strLanguage = strName;
    return LANGUAGE_SAVE_IN_MEMORY;
}

IProfileStore& CProgramFolderWrites::StatisticsStore(IProfileStore& fileStore)
{
    return m_bHeld ? static_cast<IProfileStore&>(m_heldStatistics) : fileStore;
}
