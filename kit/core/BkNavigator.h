// Navigation along a path of names separated by '_': each name is handed
// to the current navigator, whose answer takes the rest of the path.
#pragma once

#include "BkTypes.h"

class CBkNavigator {
public:
    // One step: acts on the name and returns the navigator for the next
    // name, or null to end the walk.
    virtual CBkNavigator* Navigate(const KString& strName) = 0;

protected:
    ~CBkNavigator() {}
};

// Walks the path from a first navigator until a step returns null or the
// path is used up.
void BkNavigatePath(CBkNavigator* pFirst, const KString& strPath);
