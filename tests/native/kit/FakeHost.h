// A layout host without a window: text is 6 pixels a character and as
// high as the font word asks; skins have the sizes a test gives them; every
// call is recorded.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "BkLayout.h"

class CFakeHost : public IBkLayoutHost {
public:
    KSize MeasureText(const KString& strText, unsigned nFontWord) override
    {
        KSize sz;
        sz.cx = 6 * (int)strText.size();
        sz.cy = 12 + (int)((nFontWord >> 8) & 0xFF);
        return sz;
    }
    KSize GetSkinSize(const std::string& strSkin) override
    {
        auto it = mapSkins.find(strSkin);
        return it == mapSkins.end() ? KSize() : it->second;
    }
    void InvalidateRect(const KRect& rc) override { vecInvalid.push_back(rc); }
    void PlaceRealWnd(int nCtrlId, const KRect& rc, bool bVisible) override
    {
        mapRealWnd[nCtrlId] = rc;
        mapRealWndVisible[nCtrlId] = bVisible;
    }
    void Notify(KBkNotify& n) override
    {
        if (n.nCode == BKNM_TAB_SELCHANGE && bVetoTabs)
            n.bVeto = true;
        if (n.nCode != BKNM_REALWND_RESIZED)
            vecNotify.push_back(n);
    }
    void OpenHref(const KString& strHref) override { vecHref.push_back(strHref); }

    std::map<std::string, KSize> mapSkins;
    std::vector<KRect> vecInvalid;
    std::map<int, KRect> mapRealWnd;
    std::map<int, bool> mapRealWndVisible;
    std::vector<KBkNotify> vecNotify;
    std::vector<KString> vecHref;
    bool bVetoTabs = false;
};

inline KString WS(const char* psz) { return AsciiToWide(psz); }
