/*
 * Ties the language catalogue to the platform: the program folder and a folder lister for the
 * search, and a profile store for reading each language's file.
 */
#include "CLanguageText.h"

#include "ProgramFolder.h"
#include "WinProfileStore.h"

int CLanguageText::EnumLanguageFolders()
{
    CString strFolder;
    GetProgramFolder(strFolder);
    CWinFolderLister lister;
    return CLanguageCatalogue::EnumLanguageFolders(lister, strFolder);
}

int CLanguageText::LoadLanguageInfos()
{
    CWinProfileStore store;
    return CLanguageCatalogue::LoadLanguageInfos(store);
}
