/*
 * Keeps the earlier holder while it is in range and shown, else scans the shown flags from index
 * 0.
 */
#include "KeyboardHolder.h"

int KeyboardHolderFor(const bool (&abShown)[KEYS_HOLDERS], int nHad)
{
    if (nHad >= 0 && nHad < KEYS_HOLDERS && abShown[nHad])
        return nHad;
    for (int n = 0; n < KEYS_HOLDERS; ++n)
        if (abShown[n])
            return n;
    return KEYS_NOWHERE;
}
