/*
 * Finds the layout's links on the default host and rewrites them through a page-to-address
 * function, fixing captions that repeated the old address or the host.
 */
#include "WebAddress.h"

bool WebPageOfAddress(const KString& strAddress, const KString& strDefaultHost, KString& strPage)
{
    KString strPrefix = AsciiToWide("http://") + strDefaultHost + AsciiToWide("/");
    if (strAddress.compare(0, strPrefix.size(), strPrefix) != 0)
        return false;
    strPage = strAddress.substr(strPrefix.size());
    return true;
}

void MoveLinksToWebHost(CBkLayout& layout, const KString& strDefaultHost, const KString& strHost,
                        const std::function<KString(const KString&)>& fnPageUrl)
{
    layout.ForEachItem([&](CBkItem& item) {
        KString strPage;
        if (item.eKind != BKITEM_LINK || !WebPageOfAddress(item.strHref, strDefaultHost, strPage))
            return;
        // Kept so that the caption can be compared with the address as it was.
        KString strOld = item.strHref;
        item.strHref = fnPageUrl(strPage);
        if (item.strCaption == strOld)
            item.strCaption = item.strHref;
        else if (item.strCaption == strDefaultHost)
            item.strCaption = strHost;
    });
}
