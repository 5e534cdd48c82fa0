/*
 * Returns the name itself, sharing its buffer, when nothing needs replacing; only otherwise builds
 * a copy with "_" in each place IsUnsafe marks.
 */
#include "SafeName.h"

namespace {

bool IsUnsafe(WCHAR c) { return c == '\\' || c == '/' || c < 0x20; }

} // namespace

CString SafeName(const CString& strName)
{
    int n = strName.GetLength();
    bool bClean = true;
    for (int i = 0; i < n && bClean; ++i)
        bClean = !IsUnsafe(strName[i]);
    if (bClean)
        return strName;
    CString out;
    for (int i = 0; i < n; ++i)
        out += IsUnsafe(strName[i]) ? WCHAR('_') : strName[i];
    return out;
}
