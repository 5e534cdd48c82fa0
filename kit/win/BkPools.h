// The kit's process-wide pools on Windows: the skin, style and string
// tables loaded from "bkres" resources, fonts by font word, skin bitmaps
// and PNG images by resource id. Everything handed out stays the pools'.
#pragma once

#include <map>
#include <memory>
#include <string>

#include <windows.h>

#include "BkResources.h"
#include "WlGdi.h"
#include "WlGdiPlus.h"

class CBkResourceLoader {
public:
    // The module whose resources the kit reads: the program.
    static HMODULE Module();
    // The text of a "bkres" resource; empty when it is missing.
    static std::string LoadXml(UINT uId);
    static bool LoadSkins(UINT uId);
    static bool LoadStyles(UINT uId);
    static bool LoadStrings(UINT uId);
    static CBkResources& Shared();
};

class CBkFontPool {
public:
    // Sets the base face and height (a LOGFONT height): every cached font
    // is deleted, the default is made again at once, the others on their
    // next use, all from the new base.
    static void SetDefaultFont(const WCHAR* pszFace, int nHeight);
    static HFONT GetFont(WORD wFontWord);
    // Base height in pixels, for the model's measuring.
    static int BaseHeight();
};

class CBkBitmapPool {
public:
    // A bitmap resource, loaded once; null when it is missing.
    static HBITMAP LoadSkinBitmap(UINT uId);
};

class CBkPngPool {
public:
    // A PNG resource of type "png", loaded once; starts GDI+ on first use.
    static const CGpImage* GetPng(UINT uId);
};
