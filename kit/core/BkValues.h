// The value syntaxes of the layout language: colours, font words, text
// modes, numbers and the placement list of `pos`.
#pragma once

#include <string>

#include "BkTypes.h"

// "RRGGBB"; a byte whose two digits are not both hexadecimal, or that is
// missing, counts 0.
KColor ParseColor(const std::string& s);

// The whole attribute as a hexadecimal number ("0504"); also text modes.
unsigned ParseHex(const std::string& s);

// Decimal, with an optional sign; anything else after the digits stops it.
int ParseDecimal(const std::string& s);

// What a font word asks for, over the kit's base height.
struct KFontValue {
    int nHeight = 12;
    int nWeight = 400;
    bool bUnderline = false;
    bool bItalic = false;
};
const unsigned BKFONT_BOLD = 0x04;
const unsigned BKFONT_UNDERLINE = 0x02;
const unsigned BKFONT_ITALIC = 0x01;
KFontValue FontValueFromWord(unsigned nFontWord, int nBaseHeight);

// One coordinate of a `pos`: N from the near edge, N back from the far
// edge ("-N"), N forward from the centre ("|N"), N back from it ("|-N").
struct KPosValue {
    bool bFromFar = false;
    bool bFromCentre = false;
    int n = 0;
    int Resolve(int nNear, int nSize) const;
};

struct KPlacement {
    int nCount = 0; // 2 or 4 when valid, else 0
    KPosValue v[4];
    bool IsValid() const { return nCount == 2 || nCount == 4; }
};
KPlacement ParsePos(const std::string& s);

// `width` / `height` of an item without a valid `pos`.
struct KSizeValue {
    enum Kind { NATURAL, FIXED, FULL } eKind = NATURAL;
    int n = 0;
};
KSizeValue ParseSizeValue(const std::string& s);
