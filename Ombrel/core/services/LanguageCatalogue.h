// The installed languages: one entry of the program folder's "language"
// folder per language, each with its "language.ini" naming the language,
// its translator and its flag image. Filled once, read afterwards.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "CString.h"
#include "ProfileStore.h"

const WCHAR LANGUAGE_SECTION[] = W("Ombrel");
const WCHAR LANGUAGE_FILE_NAME[] = W("language.ini");
// The names, translators and icon names are read into buffers of this many
// characters, terminator included.
const int LANGUAGE_INFO_BUFFER = 260;

// Lists a folder by a search pattern ("...\*"): every entry's name, in the
// order the search returns them, "." and ".." included.
class ILanguageFolderLister {
public:
    // False when the search cannot start.
    virtual bool ListEntries(const CString& strPattern, std::vector<CString>& vecNames) = 0;

protected:
    ~ILanguageFolderLister() = default;
};

class CLanguageCatalogue {
public:
    // 1 when the language folder held any entry; its paths are appended.
    int EnumLanguageFolders(ILanguageFolderLister& lister, const CString& strProgramFolder);
    // Reads each folder's language file; always 1.
    int LoadLanguageInfos(IProfileStore& store);

    std::vector<CString> GetLanguageNames() const { return vecNames; }
    std::vector<CString> GetTranslators() const { return vecTranslators; }
    std::vector<CString> GetLanguageIcons() const { return vecIcons; }
    // The file that first carried the name; empty when none did.
    CString GetLanguageIniPath(const CString& strName) const;
    // The file of language i itself, also when an earlier one has its name.
    CString GetLanguageIniPathAt(size_t i) const { return i < vecIniPaths.size() ? vecIniPaths[i] : CString(); }
    size_t GetLanguageCount() const { return vecNames.size(); }

private:
    typedef std::basic_string<WCHAR> Key; // compares by code unit, case-sensitively

    std::vector<CString> vecFolders;
    std::vector<CString> vecNames;
    std::vector<CString> vecTranslators;
    std::vector<CString> vecIcons;
    std::vector<CString> vecIniPaths;
    std::map<Key, CString> mapIniPaths;
};
