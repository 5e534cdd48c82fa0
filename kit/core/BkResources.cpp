/*
 * Fills the skin, style and string pools from their XML documents with TinyXML, and answers
 * lookups by name or id. Each Load parses first and clears its map only once the root element is
 * right, so a rejected document keeps the previous pool. A lookup returns a pointer into the map,
 * and the next successful Load makes that pointer invalid. Substitute expands "%strN%" references
 * in a text from the string pool.
 */
#include "BkResources.h"

#include <tinyxml.h>

#include "BkValues.h"

const char* BkSkipBom(const char* psz)
{
    // The three bytes are tested in order, so a shorter text stops at its terminating zero before
    // anything past it is read; a null pointer comes back as null.
    if (psz && (unsigned char)psz[0] == 0xEF && (unsigned char)psz[1] == 0xBB && (unsigned char)psz[2] == 0xBF)
        return psz + 3;
    return psz;
}

bool KStyle::Apply(const std::string& n, const std::string& v)
{
    // Names are matched exactly and case-sensitively; for example "margin" = "4" sets both margins
    // to 4, and a later "x-margin" in the same class overrides the horizontal one again.
    if (n == "skin")
        strSkin = v;
    else if (n == "textmode")
        nTextMode = (int)ParseHex(v);
    else if (n == "crbg")
        crBg = ParseColor(v);
    else if (n == "crbghover")
        crBgHover = ParseColor(v);
    else if (n == "crtext")
        crText = ParseColor(v);
    else if (n == "crhover")
        crHover = ParseColor(v);
    else if (n == "crdisabled")
        crDisabled = ParseColor(v);
    else if (n == "font")
        nFont = (int)(ParseHex(v) & 0xFFFF);
    else if (n == "hoverfont")
        nHoverFont = (int)(ParseHex(v) & 0xFFFF);
    else if (n == "x-margin")
        nXMargin = ParseDecimal(v);
    else if (n == "y-margin")
        nYMargin = ParseDecimal(v);
    else if (n == "margin")
        nXMargin = nYMargin = ParseDecimal(v);
    else if (n == "spacing")
        nSpacing = ParseDecimal(v);
    else if (n == "linespacing")
        nLineSpacing = ParseDecimal(v);
    else if (n == "cursor")
        bHandCursor = (v == "hand");
    else
        return false;
    return true;
}

namespace {

// Returns null when there is no text, when parsing fails or when the root element is not named
// pszRoot. The returned element belongs to doc, so the caller must keep doc alive for as long as
// it reads the element.
const TiXmlElement* ParseRoot(TiXmlDocument& doc, const char* pszXml, const char* pszRoot)
{
    if (!pszXml)
        return nullptr;
    doc.Parse(BkSkipBom(pszXml), nullptr, TIXML_ENCODING_UTF8);
    if (doc.Error())
        return nullptr;
    const TiXmlElement* pRoot = doc.RootElement();
    if (!pRoot || pRoot->ValueStr() != pszRoot)
        return nullptr;
    return pRoot;
}

// A missing attribute reads as an empty string, which the number parsers turn into 0.
std::string Attr(const TiXmlElement* p, const char* pszName)
{
    const char* psz = p->Attribute(pszName);
    return psz ? psz : "";
}

} // namespace

bool CBkSkinPool::Load(const char* pszXml)
{
    TiXmlDocument doc;
    const TiXmlElement* pRoot = ParseRoot(doc, pszXml, "skins");
    if (!pRoot)
        return false;
    // The map is cleared only after the root has been checked, so a rejected document leaves the
    // old skins in place.
    m_mapSkins.clear();
    for (const TiXmlElement* p = pRoot->FirstChildElement(); p; p = p->NextSiblingElement()) {
        KSkinDef def;
        const std::string& kind = p->ValueStr();
        if (kind == "imglst")
            def.eKind = SKIN_IMGLST;
        else if (kind == "imgframe")
            def.eKind = SKIN_IMGFRAME;
        else if (kind == "imghorzex")
            def.eKind = SKIN_IMGHORZEX;
        else if (kind == "png")
            def.eKind = SKIN_PNG;
        else
            continue; // kinds the program does not use
        def.nSrc = ParseDecimal(Attr(p, "src"));
        def.nSubWidth = ParseDecimal(Attr(p, "subwidth"));
        std::string mode = Attr(p, "mode");
        // Any mode other than "mask" or "alpha", including a missing one, gives SKINMODE_NONE.
        def.eMode = mode == "mask" ? SKINMODE_MASK : mode == "alpha" ? SKINMODE_ALPHA : SKINMODE_NONE;
        // Without maskcolor the mask gets the same value KSkinDef starts with.
        if (p->Attribute("maskcolor"))
            def.crMask = ParseColor(Attr(p, "maskcolor"));
        else
            def.crMask = KRgb(0xFF, 0x00, 0xFF);
        def.nLeft = ParseDecimal(Attr(p, "left"));
        def.nTop = ParseDecimal(Attr(p, "top"));
        // Without crbg the centre keeps KCOLOR_NONE.
        if (p->Attribute("crbg"))
            def.crCentre = ParseColor(Attr(p, "crbg"));
        // A later skin of the same name replaces the earlier one whole.
        m_mapSkins[Attr(p, "name")] = def;
    }
    return true;
}

// The pointer stays valid until the next successful Load clears the map.
const KSkinDef* CBkSkinPool::Find(const std::string& strName) const
{
    auto it = m_mapSkins.find(strName);
    return it == m_mapSkins.end() ? nullptr : &it->second;
}

bool CBkStylePool::Load(const char* pszXml)
{
    TiXmlDocument doc;
    const TiXmlElement* pRoot = ParseRoot(doc, pszXml, "style");
    if (!pRoot)
        return false;
    m_mapStyles.clear();
    // Only children named "class" count; other elements are skipped.
    for (const TiXmlElement* p = pRoot->FirstChildElement("class"); p; p = p->NextSiblingElement("class")) {
        // A later class of the same name extends the earlier one.
        KStyle& style = m_mapStyles[Attr(p, "name")];
        // Attributes are applied in document order, so a later one overrides an earlier one. Names
        // that Apply does not know are dropped silently.
        for (const TiXmlAttribute* a = p->FirstAttribute(); a; a = a->Next()) {
            if (a->NameTStr() != "name")
                style.Apply(a->NameTStr(), a->ValueStr());
        }
    }
    return true;
}

const KStyle* CBkStylePool::Find(const std::string& strName) const
{
    auto it = m_mapStyles.find(strName);
    return it == m_mapStyles.end() ? nullptr : &it->second;
}

bool CBkStringPool::Load(const char* pszXml)
{
    TiXmlDocument doc;
    const TiXmlElement* pRoot = ParseRoot(doc, pszXml, "string");
    if (!pRoot)
        return false;
    m_mapStrings.clear();
    for (const TiXmlElement* p = pRoot->FirstChildElement("s"); p; p = p->NextSiblingElement("s")) {
        const char* pszText = p->GetText();
        // The id is read as decimal, so a missing or non-numeric id becomes 0. A repeated id keeps
        // the last text, and an element without text stores an empty string.
        m_mapStrings[ParseDecimal(Attr(p, "id"))] = Utf8ToWide(pszText ? pszText : "");
    }
    return true;
}

const KString* CBkStringPool::Find(int nId) const
{
    auto it = m_mapStrings.find(nId);
    return it == m_mapStrings.end() ? nullptr : &it->second;
}

// Example, with string 12 being "OK": "a%str12%b" becomes "aOKb".
KString CBkStringPool::Substitute(const KString& strText) const
{
    static const KString kOpen = AsciiToWide("%str");
    KString out;
    size_t i = 0;
    while (i < strText.size()) {
        size_t at = strText.find(kOpen, i);
        if (at == KString::npos) {
            out.append(strText, i, KString::npos);
            break;
        }
        out.append(strText, i, at - i);
        size_t k = at + kOpen.size();
        int n = 0;
        size_t nDigits = 0;
        // At most nine digits are read so that n stays within int; a tenth digit then fails the
        // '%' test below.
        while (k < strText.size() && strText[k] >= '0' && strText[k] <= '9' && nDigits < 9) {
            n = n * 10 + (strText[k] - '0');
            ++k;
            ++nDigits;
        }
        const KString* pFound = nullptr;
        // N must be positive, closed by '%' and present in the pool; "%str0%", "%str5" without a
        // closing '%' and unknown ids all stay as written.
        if (nDigits > 0 && n > 0 && k < strText.size() && strText[k] == '%')
            pFound = Find(n);
        if (pFound) {
            out += *pFound;
            i = k + 1;
        } else {
            // Only "%str" itself is copied and scanning resumes right after it. The digits are
            // then copied as plain text on the next round, and "%str%str3%" still expands its
            // second reference.
            out.append(strText, at, kOpen.size());
            i = at + kOpen.size();
        }
    }
    return out;
}
