// The addresses on the maker's web host that the layouts name. A layout
// writes them on the default host; the program moves them onto the host of
// its settings.
#pragma once

#include "BkTypes.h"

// The page part of an address on the default host ("http://" + host + "/"
// + page); false for any other text.
bool WebPageOfAddress(const KString& strAddress, const KString& strDefaultHost, KString& strPage);
