#include "BkFrame.h"

unsigned BkResizeEdges(const KRect& rcWindow, KPoint pt, int nBorder)
{
    if (!rcWindow.Contains(pt) || nBorder <= 0)
        return 0;
    // A window no wider or taller than its two borders would be all edge,
    // and could then never be moved by its header again.
    if (rcWindow.Width() <= 2 * nBorder || rcWindow.Height() <= 2 * nBorder)
        return 0;
    unsigned nEdges = 0;
    if (pt.x < rcWindow.left + nBorder)
        nEdges |= BKEDGE_LEFT;
    else if (pt.x >= rcWindow.right - nBorder)
        nEdges |= BKEDGE_RIGHT;
    if (pt.y < rcWindow.top + nBorder)
        nEdges |= BKEDGE_TOP;
    else if (pt.y >= rcWindow.bottom - nBorder)
        nEdges |= BKEDGE_BOTTOM;
    return nEdges;
}
