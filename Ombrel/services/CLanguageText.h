// The installed languages of the program folder, found with the platform's
// folder search and read with its profile functions.
#pragma once

#include "LanguageCatalogue.h"

class CLanguageText : public CLanguageCatalogue {
public:
    // 1 when the program folder's "language" folder held any entry.
    int EnumLanguageFolders();
    // Reads every folder's "language.ini"; always 1.
    int LoadLanguageInfos();
};
