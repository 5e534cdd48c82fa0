// The addresses on the maker's web host that the layouts name. A layout
// writes them on the default host; the program moves them onto the host of
// its settings.
#pragma once

#include <functional>

#include "BkLayout.h"

// The page part of an address on the default host ("http://" + host + "/"
// + page); false for any other text.
bool WebPageOfAddress(const KString& strAddress, const KString& strDefaultHost, KString& strPage);

// Gives every link of the layout on the default host the address that
// fnPageUrl makes of its page. A caption that showed the old address shows
// the new one; a caption that showed the default host shows strHost.
void MoveLinksToWebHost(CBkLayout& layout, const KString& strDefaultHost, const KString& strHost,
                        const std::function<KString(const KString&)>& fnPageUrl);
