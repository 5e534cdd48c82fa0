#include "WebAddress.h"

bool WebPageOfAddress(const KString& strAddress, const KString& strDefaultHost, KString& strPage)
{
    KString strPrefix = AsciiToWide("http://") + strDefaultHost + AsciiToWide("/");
    if (strAddress.compare(0, strPrefix.size(), strPrefix) != 0)
        return false;
    strPage = strAddress.substr(strPrefix.size());
    return true;
}
