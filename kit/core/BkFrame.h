// The frame a frameless resizable window lacks: which of its edges a point
// near the border grabs for resizing.
#pragma once

#include "BkTypes.h"

const unsigned BKEDGE_LEFT = 0x1;
const unsigned BKEDGE_TOP = 0x2;
const unsigned BKEDGE_RIGHT = 0x4;
const unsigned BKEDGE_BOTTOM = 0x8;

// The edges within nBorder pixels of a point inside the window (a corner
// gives two); 0 in the middle, outside the window, or when the window is
// too small to have a middle.
unsigned BkResizeEdges(const KRect& rcWindow, KPoint pt, int nBorder);
