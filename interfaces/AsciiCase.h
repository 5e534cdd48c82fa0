// Name comparisons that fold only the letters A to Z, as the bus, the
// command line and the file-name searches all do: every other character,
// accented letters included, must be the same.
#pragma once

#include "TvTypes.h"

inline WCHAR FoldAsciiCase(WCHAR c) { return (c >= 'A' && c <= 'Z') ? WCHAR(c + ('a' - 'A')) : c; }

// Null equals only null.
inline bool EqualIgnoringAsciiCase(const WCHAR* a, const WCHAR* b)
{
    if (!a || !b)
        return a == b;
    for (;; ++a, ++b) {
        if (FoldAsciiCase(*a) != FoldAsciiCase(*b))
            return false;
        if (!*a)
            return true;
    }
}
