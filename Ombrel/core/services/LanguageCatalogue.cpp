/*
 * Builds the installed-language list in two calls, in this order: EnumLanguageFolders appends the
 * language folder's entry paths, then LoadLanguageInfos reads each one's language file into
 * parallel vectors sharing one index per language, plus a name-to-file map.
 */
#include "LanguageCatalogue.h"

namespace {

// The default of every read here; a LanguageText that reads as this counts as no language.
const WCHAR NOT_SET[] = W("default");

} // namespace

int CLanguageCatalogue::EnumLanguageFolders(ILanguageFolderLister& lister, const CString& strProgramFolder)
{
    CString strFolder = strProgramFolder + W("\\language\\");
    std::vector<CString> vecEntries;
    // A failed search or an empty list gives 0 and appends nothing; since listings include "." and
    // "..", a folder holding only those still gives 1.
    if (!lister.ListEntries(strFolder + W("*"), vecEntries) || vecEntries.empty())
        return 0;
    for (const CString& strName : vecEntries) {
        if (strName == W(".") || strName == W(".."))
            continue;
        // A plain file is taken too: its language file cannot be read.
        vecFolders.push_back(strFolder + strName);
    }
    return 1;
}

int CLanguageCatalogue::LoadLanguageInfos(IProfileStore& store)
{
    for (const CString& strFolder : vecFolders) {
        CString strFile = strFolder + W("\\") + LANGUAGE_FILE_NAME;
        // A missing file or key reads the default and the folder is skipped, so entries exist only
        // for files naming a language; names are cut to 259 characters.
        CString strName = store.ReadString(strFile, LANGUAGE_SECTION, W("LanguageText"), NOT_SET, LANGUAGE_INFO_BUFFER);
        if (strName == NOT_SET)
            continue;
        CString strTranslator = store.ReadString(strFile, LANGUAGE_SECTION, W("Translator"), NOT_SET, LANGUAGE_INFO_BUFFER);
        CString strIcon = store.ReadString(strFile, LANGUAGE_SECTION, W("LanguageIcon"), NOT_SET, LANGUAGE_INFO_BUFFER);
        vecNames.push_back(strName);
        vecTranslators.push_back(strTranslator);
        vecIcons.push_back(strFolder + W("\\") + strIcon);
        vecIniPaths.push_back(strFile);
        // On a duplicate name the first file in folder order keeps it.
        mapIniPaths.insert(std::make_pair(Key(strName.GetString(), size_t(strName.GetLength())), strFile));
    }
    return 1;
}

CString CLanguageCatalogue::GetLanguageIniPath(const CString& strName) const
{
    auto it = mapIniPaths.find(Key(strName.GetString(), size_t(strName.GetLength())));
    return it == mapIniPaths.end() ? CString() : it->second;
}
