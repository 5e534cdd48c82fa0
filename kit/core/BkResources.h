// The three shared pools that every layout reads: skins (images cut into
// states), styles (named classes of colours, fonts and margins) and the
// string table. Each is filled from its XML document.
#pragma once

#include <map>
#include <string>

#include "BkTypes.h"

// Resource documents may lead with a UTF-8 byte-order mark.
const char* BkSkipBom(const char* psz);

// A style; unset fields keep their "none" value so that a class copied
// onto an item resets what the style does not say.
struct KStyle {
    std::string strSkin;
    int nTextMode = -1;
    KColor crBg = KCOLOR_NONE;
    KColor crBgHover = KCOLOR_NONE;
    KColor crText = KCOLOR_NONE;
    KColor crHover = KCOLOR_NONE;
    KColor crDisabled = KCOLOR_NONE;
    int nFont = -1;
    int nHoverFont = -1;
    int nXMargin = 0;
    int nYMargin = 0;
    int nSpacing = 0;
    int nLineSpacing = 0;
    bool bHandCursor = false;

    // Applies one style attribute; false when the name is not one.
    bool Apply(const std::string& strName, const std::string& strValue);
};

enum EBkSkinKind { SKIN_IMGLST, SKIN_IMGFRAME, SKIN_IMGHORZEX, SKIN_PNG };
enum EBkSkinMode { SKINMODE_NONE, SKINMODE_MASK, SKINMODE_ALPHA };

struct KSkinDef {
    EBkSkinKind eKind = SKIN_IMGLST;
    int nSrc = 0;
    int nSubWidth = 0; // 0: the whole width
    EBkSkinMode eMode = SKINMODE_NONE;
    KColor crMask = 0xFF00FF;
    int nLeft = 0;
    int nTop = 0;
    KColor crCentre = KCOLOR_NONE;
};

class CBkSkinPool {
public:
    // Replaces the pool by the `skins` document; false when it is not one.
    bool Load(const char* pszXml);
    const KSkinDef* Find(const std::string& strName) const;
    size_t Count() const { return m_mapSkins.size(); }
    const std::map<std::string, KSkinDef>& All() const { return m_mapSkins; }

private:
    std::map<std::string, KSkinDef> m_mapSkins;
};

class CBkStylePool {
public:
    bool Load(const char* pszXml);
    const KStyle* Find(const std::string& strName) const;
    const std::map<std::string, KStyle>& All() const { return m_mapStyles; }

private:
    std::map<std::string, KStyle> m_mapStyles;
};

class CBkStringPool {
public:
    bool Load(const char* pszXml);
    const KString* Find(int nId) const;
    // Replaces every "%strN%" (N > 0) whose string exists.
    KString Substitute(const KString& strText) const;

private:
    std::map<int, KString> m_mapStrings;
};

// The pools a layout is built against.
struct CBkResources {
    CBkSkinPool skins;
    CBkStylePool styles;
    CBkStringPool strings;
};
