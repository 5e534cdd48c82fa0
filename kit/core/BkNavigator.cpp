/*
 * Walks a '_'-separated path through a chain of navigators, handing each name to whichever
 * navigator the previous step returned.
 */
#include "BkNavigator.h"

void BkNavigatePath(CBkNavigator* pFirst, const KString& strPath)
{
    CBkNavigator* pNav = pFirst;
    size_t i = 0;
    while (pNav && i <= strPath.size()) {
        size_t end = strPath.find('_', i);
        // An empty path, a doubled '_' or a trailing '_' hands an empty name to Navigate.
        KString strName = strPath.substr(i, end == KString::npos ? KString::npos : end - i);
        pNav = pNav->Navigate(strName);
        if (end == KString::npos)
            break;
        i = end + 1;
    }
}
