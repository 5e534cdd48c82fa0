// Whether the shown texts of a placed layout fit the places it gives them,
// measured by the layout's own host (in the program: GDI extents in the
// kit's fonts). A text misfits when it is wider than its own box, runs out
// of its container, runs into an item shown beside it (one its middle line
// crosses), or, wrapped, reaches below its box or onto an item under it.
// Items behind the text (its containers, a picture or line under its first
// pixel, a stretched backdrop) are its background, not its neighbours.
#pragma once

#include <string>
#include <vector>

#include "BkLayout.h"

struct KTextMisfit {
    int nItemId = 0;     // the text's item; for a tab title, the tab page's
    KString strText;
    bool bHeight = false; // wrapped text: nNeed and nRoom are heights
    int nNeed = 0;       // pixels the text takes
    int nRoom = 0;       // pixels its place leaves it
    int nBlockerId = -1; // the item it runs into (0: one without id); -1: its own box or container
};

// Every misfit of the items shown now, in document order. The host must be
// the layout's own, placed at the size to check.
std::vector<KTextMisfit> FindTextMisfits(const CBkLayout& layout, const CBkResources& res, IBkLayoutHost& host);

// One line for a report: "needs 245 px, has 183 px (runs into item 2696)".
std::string DescribeMisfit(const KTextMisfit& misfit);
