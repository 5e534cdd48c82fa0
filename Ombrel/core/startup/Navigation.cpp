/*
 * Acts on the module's navigation names and opens web addresses through injected hooks. Names are
 * compared ignoring ASCII case. The URL navigator returns null after at most one open, so a path
 * stops there.
 */
#include "Navigation.h"

#include "AsciiCase.h"

const WCHAR EXIT_NAVIGATION_NAME[] = W("{B2C96360-9354-4686-A04B-0F9870D892C9}");

namespace {

bool SameNoCase(const CString& a, const WCHAR* b) { return EqualIgnoringAsciiCase(a.GetString(), b); }

bool StartsNoCase(const CString& s, const WCHAR* pszPrefix)
{
    int n = CString::Length(pszPrefix);
    return s.GetLength() >= n && SameNoCase(s.Left(n), pszPrefix);
}

} // namespace

bool IsWebAddress(const CString& strUrl)
{
    return (StartsNoCase(strUrl, W("http://")) && strUrl.GetLength() > 7) ||
           (StartsNoCase(strUrl, W("https://")) && strUrl.GetLength() > 8);
}

CBkNavigator* COmbrelUrlNavigator::Navigate(const KString& strKitName)
{
    CString strName(strKitName.c_str(), int(strKitName.size()));
    // Without hooks or an open function the address is dropped.
    if (IsWebAddress(strName) && m_pHooks && m_pHooks->pfnOpenUrl)
        m_pHooks->pfnOpenUrl(strName);
    return nullptr;
}

CBkNavigator* ModuleNavigateStep(const KString& strKitName, BOOL& bShowMainWindow, CBkNavigator* pMainNavigator,
                                 CBkNavigator* pUrlNavigator, const CNavigationHooks& hooks)
{
    CString strName(strKitName.c_str(), int(strKitName.size()));
    if (SameNoCase(strName, W("UI")))
        return pMainNavigator;
    if (SameNoCase(strName, W("TrayStart"))) {
        bShowMainWindow = FALSE;
        return nullptr;
    }
    if (SameNoCase(strName, W("URL"))) {
        bShowMainWindow = FALSE;
        return pUrlNavigator;
    }
    // The exit name with no exit hook returns null like any unknown name.
    if (SameNoCase(strName, EXIT_NAVIGATION_NAME) && hooks.pfnExitProcess)
        hooks.pfnExitProcess(0);
    return nullptr;
}
