// Drawing a skin of the pool over a box, by kind and sub-image.
#pragma once

#include <string>

#include <windows.h>

#include "BkTypes.h"

// Size of one sub-image; 0 x 0 when the skin or its image is missing.
KSize BkSkinSubSize(const std::string& strSkin);
// Draws sub-image nSub of the skin over the box; an unknown skin or a
// missing image draws nothing. Returns whether anything was drawn.
bool BkDrawSkin(HDC hdc, const std::string& strSkin, const RECT& rc, int nSub);
// The sub-image a class skin shows for an item state (see CBkItem).
bool BkSkinIsStateList(const std::string& strSkin);
