/*
 * Turns a `layer` XML document into three item trees (header, footer, body), lays them out in a
 * client area, and drives them from the mouse and from id-based operations. Load clears the model,
 * parses with TinyXML and builds each band through ApplyAttribute and BuildChildren. Place then
 * sets every rcBox top-down through PlaceChildren and PlaceItem, and hit testing, tab geometry and
 * rich-text layout read those boxes afterwards. Measuring, repainting, child-window placement,
 * notifications and links all go through m_pHost, which starts as the do-nothing host. m_pHover
 * and m_pPressed point into the band trees, so Clear resets them together with the bands.
 */
#include "BkLayout.h"

#include <cstdio>
#include <tinyxml.h>

namespace {

// Every measurement comes back 0 x 0 and every side effect is dropped, so a layout loads and
// places with it but all natural sizes are empty.
class CNullHost : public IBkLayoutHost {
public:
    KSize MeasureText(const KString&, unsigned) override { return KSize(); }
    KSize GetSkinSize(const std::string&) override { return KSize(); }
    void InvalidateRect(const KRect&) override {}
    void PlaceRealWnd(int, const KRect&, bool) override {}
    void Notify(KBkNotify&) override {}
    void OpenHref(const KString&) override {}
};

// The index of each name is its slot in m_pBands and matches the Header (0), Footer (1) and Body
// (2) accessors.
const char* const BAND_NAMES[3] = { "header", "footer", "body" };

// Containers searched by FindItem: direct children first, then each child
// container in turn.
CBkItem* FindIn(const CBkItem& parent, int nId)
{
    for (const auto& p : parent.vecChildren)
        if (p->nId == nId)
            return p.get();
    // Each child container is searched fully before the next one. With children A and B both
    // containers, a match deep inside A wins over a direct child of B with the same id.
    for (const auto& p : parent.vecChildren) {
        if (!p->vecChildren.empty()) {
            CBkItem* pFound = FindIn(*p, nId);
            if (pFound)
                return pFound;
        }
    }
    return nullptr;
}

// Pre-order walk: fn sees the item itself before any of its descendants, so a band passed in is
// visited too.
void ForEachIn(CBkItem& item, const std::function<void(CBkItem&)>& fn)
{
    fn(item);
    for (auto& p : item.vecChildren)
        ForEachIn(*p, fn);
}

} // namespace

// One function-local static instance is shared by every layout that uses it.
IBkLayoutHost* BkNullHost()
{
    static CNullHost s_host;
    return &s_host;
}

// Starting with the null host lets a layout load and place before SetHost is called.
CBkLayout::CBkLayout() : m_pHost(BkNullHost()) {}
CBkLayout::~CBkLayout() {}

// The hover and pressed pointers are nulled together with the bands because they point into the
// trees being destroyed.
void CBkLayout::Clear()
{
    strTitle.clear();
    nWidth = nHeight = 0;
    bAppWin = bResize = false;
    for (auto& p : m_pBands)
        p.reset();
    m_bLoaded = false;
    m_pHover = m_pPressed = nullptr;
    m_bMouseIn = false;
}

// A null pointer becomes an empty string. With resources set, the converted text goes through
// their string substitution.
KString CBkLayout::Caption(const char* pszUtf8) const
{
    KString str = Utf8ToWide(pszUtf8 ? pszUtf8 : "");
    return m_pRes ? m_pRes->strings.Substitute(str) : str;
}

bool CBkLayout::Load(const char* pszXml, const CBkResources* pRes)
{
    // Clearing first means a failed load leaves an empty, unloaded layout. m_pRes is still kept
    // even when the text is null.
    Clear();
    m_pRes = pRes;
    if (!pszXml)
        return false;
    TiXmlDocument doc;
    doc.Parse(BkSkipBom(pszXml), nullptr, TIXML_ENCODING_UTF8);
    // A parse error and a missing or wrongly named root are all reported the same way, as false.
    const TiXmlElement* pRoot = doc.Error() ? nullptr : doc.RootElement();
    if (!pRoot || pRoot->ValueStr() != "layer")
        return false;
    strTitle = Caption(pRoot->Attribute("title"));
    // TinyXML leaves the target untouched when the attribute is missing or not an integer, so
    // width and height stay at the 0 set by Clear.
    pRoot->QueryIntAttribute("width", &nWidth);
    pRoot->QueryIntAttribute("height", &nHeight);
    int n = 0;
    // A flag is true only when the attribute parses as an integer other than zero: appwin="1" sets
    // it, while appwin="0" or appwin="yes" leave it false.
    bAppWin = pRoot->QueryIntAttribute("appwin", &n) == TIXML_SUCCESS && n != 0;
    n = 0;
    bResize = pRoot->QueryIntAttribute("resize", &n) == TIXML_SUCCESS && n != 0;
    // Only the first element of each band name is used. A band that is absent leaves its slot
    // null, and the accessors then return null.
    for (int i = 0; i < 3; ++i) {
        const TiXmlElement* pBand = pRoot->FirstChildElement(BAND_NAMES[i]);
        if (!pBand)
            continue;
        m_pBands[i].reset(new CBkItem(BKITEM_BAND));
        for (const TiXmlAttribute* a = pBand->FirstAttribute(); a; a = a->Next())
            ApplyAttribute(*m_pBands[i], a->NameTStr(), a->ValueStr());
        BuildChildren(*m_pBands[i], pBand);
    }
    // The layout counts as loaded even when the document holds no band at all.
    m_bLoaded = true;
    return true;
}

bool CBkLayout::BuildChildren(CBkItem& parent, const void* pv)
{
    // pv must point to a TiXmlElement. An element whose name is not an item kind is skipped along
    // with its whole subtree.
    const TiXmlElement* pElement = static_cast<const TiXmlElement*>(pv);
    for (const TiXmlElement* p = pElement->FirstChildElement(); p; p = p->NextSiblingElement()) {
        EBkItemKind eKind;
        if (!BkItemKindFromName(p->ValueStr(), eKind))
            continue;
        if (parent.eKind == BKITEM_TABCTRL && eKind != BKITEM_TAB)
            continue; // a tab strip holds pages only
        std::unique_ptr<CBkItem> pItem(new CBkItem(eKind));
        // pParent stays valid as siblings are added because vecChildren holds unique_ptrs, so
        // growing the vector moves the pointers, not the items.
        pItem->pParent = &parent;
        for (const TiXmlAttribute* a = p->FirstAttribute(); a; a = a->Next())
            ApplyAttribute(*pItem, a->NameTStr(), a->ValueStr());
        if (eKind == BKITEM_TEXT || eKind == BKITEM_LINK || eKind == BKITEM_CHECK)
            pItem->strCaption = Caption(p->GetText());
        if (eKind == BKITEM_RICHTEXT)
            ParseRuns(p, pItem->vecRuns);
        // Containers are filled before being pushed, so the tree is built depth first in document
        // order.
        if (pItem->IsContainer())
            BuildChildren(*pItem, p);
        parent.vecChildren.push_back(std::move(pItem));
    }
    // Only the page at nCurSel stays visible, overriding any show attribute on the pages. With
    // cursel="1" and three pages, pages 0 and 2 are hidden. An out-of-range cursel hides every
    // page.
    if (parent.eKind == BKITEM_TABCTRL) {
        for (size_t i = 0; i < parent.vecChildren.size(); ++i) {
            if ((int)i == parent.nCurSel)
                parent.vecChildren[i]->dwState &= ~BKIS_HIDDEN;
            else
                parent.vecChildren[i]->dwState |= BKIS_HIDDEN;
        }
    }
    return true;
}

void CBkLayout::ApplyAttribute(CBkItem& item, const std::string& n, const std::string& v)
{
    // Attributes are applied in document order, and `class` replaces the whole style. So
    // crtext="..." before class="x" is lost, while the same crtext after it overrides the class.
    if (n == "id") {
        item.nId = ParseDecimal(v);
    } else if (n == "class") {
        item.strClass = v;
        const KStyle* pStyle = m_pRes ? m_pRes->styles.Find(v) : nullptr;
        item.style = pStyle ? *pStyle : KStyle();
    } else if (n == "pos") {
        item.pos = ParsePos(v);
    } else if (n == "width") {
        item.width = ParseSizeValue(v);
    } else if (n == "height") {
        item.height = ParseSizeValue(v);
    } else if (n == "crbg" || n == "crtext" || n == "font" || n == "crbghover" || n == "crhover"
               || n == "hoverfont" || n == "textmode") {
        item.style.Apply(n, v);
    } else if (n == "href") {
        item.strHref = Utf8ToWide(v);
    } else if (n == "tip") {
        item.strTip = Utf8ToWide(v);
    } else if (n == "align") {
        // Any other value, such as "left" or a misspelling, gives 0. valign below works the same
        // way.
        item.nAlign = v == "center" ? 1 : v == "right" ? 2 : 0;
    } else if (n == "valign") {
        item.nVAlign = v == "middle" ? 1 : v == "bottom" ? 2 : 0;
    } else if (n == "show") {
        // A value that parses to 0 hides the item, and any other number shows it.
        if (ParseDecimal(v) == 0)
            item.dwState |= BKIS_HIDDEN;
        else
            item.dwState &= ~BKIS_HIDDEN;
    } else if (n == "transparent") {
        item.bTransparent = ParseDecimal(v) != 0;
    } else if (n == "float") {
        item.bFloat = ParseDecimal(v) != 0;
    } else if (n == "onlydrawchild") {
        // Only exactly 1 counts here, unlike transparent and float, where any nonzero value sets
        // the flag. showpercent below also needs exactly 1.
        item.bOnlyDrawChild = ParseDecimal(v) == 1;
    } else if (n == "skin" && (item.eKind == BKITEM_IMG || item.eKind == BKITEM_IMGBTN)) {
        item.strSkin = v;
    } else if (n == "sub") {
        item.nSub = ParseDecimal(v);
    } else if (n == "ctrlid") {
        item.nCtrlId = ParseDecimal(v);
    } else if (n == "size") {
        item.nPenSize = ParseDecimal(v);
    } else if (n == "style" && item.eKind == BKITEM_HR) {
        item.eHrStyle = v == "dash" ? HR_DASH : v == "dot" ? HR_DOT : v == "dashdot" ? HR_DASHDOT
                      : v == "dashdotdot" ? HR_DASHDOTDOT : HR_SOLID;
    } else if (n == "min") {
        item.nMin = ParseDecimal(v);
    } else if (n == "max") {
        item.nMax = ParseDecimal(v);
    } else if (n == "value") {
        if (item.eKind == BKITEM_PROGRESS)
            item.nValue = ParseDecimal(v);
    } else if (n == "bgskin") {
        item.strBgSkin = v;
    } else if (n == "posskin") {
        item.strPosSkin = v;
    } else if (n == "showpercent") {
        item.bShowPercent = ParseDecimal(v) == 1;
    } else if (n == "defaultfont") {
        // Parsed as hexadecimal and cut to 16 bits: "1A2" gives 0x01A2. LayoutRichText uses its
        // high and low bytes separately.
        item.nDefaultFont = (int)(ParseHex(v) & 0xFFFF);
    } else if (n == "linkclass") {
        item.strLinkClass = v;
    } else if (n == "cursel") {
        item.nCurSel = ParseDecimal(v);
    } else if (n == "tabwidth") {
        item.nTabWidth = ParseDecimal(v);
    } else if (n == "tabheight") {
        item.nTabHeight = ParseDecimal(v);
    } else if (n == "tabpos") {
        item.nTabPos = ParseDecimal(v);
    } else if (n == "tabspacing") {
        item.nTabSpacing = ParseDecimal(v);
    } else if (n == "tabskin") {
        item.strTabSkin = v;
    } else if (n == "framepos") {
        item.nFramePos = ParseDecimal(v);
    } else if (n == "text-x") {
        item.nTextX = ParseDecimal(v);
    } else if (n == "text-y") {
        item.nTextY = ParseDecimal(v);
    } else if (n == "title") {
        item.strTitle = Caption(v.c_str());
    }
    // Anything else (the check box's `check` and `value` among them) is ignored.
}

bool CBkLayout::ParseRuns(const void* pv, std::vector<KRichRun>& runs) const
{
    const TiXmlElement* pElement = static_cast<const TiXmlElement*>(pv);
    // Each text node nested inside at least one of c, b, i, u or a becomes a run with the
    // formatting gathered on the way down. For example, <b>x<i>y</i></b> gives "x" in bold and "y"
    // in bold italic.
    struct KWalk {
        static void Visit(const TiXmlElement* p, KRichRun run, bool bInRun, std::vector<KRichRun>& out)
        {
            for (const TiXmlNode* c = p->FirstChild(); c; c = c->NextSibling()) {
                if (const TiXmlText* t = c->ToText()) {
                    if (bInRun) {
                        KRichRun r = run;
                        r.strText = Utf8ToWide(t->ValueStr());
                        out.push_back(r);
                    }
                    continue; // text outside a run is not shown
                }
                const TiXmlElement* e = c->ToElement();
                if (!e)
                    continue;
                const std::string& n = e->ValueStr();
                KRichRun inner = run;
                if (n == "br") {
                    // A break run is built from a default run, so it carries none of the
                    // surrounding formatting.
                    KRichRun r;
                    r.bBreak = true;
                    out.push_back(r);
                    continue;
                } else if (n == "c") {
                    const char* psz = e->Attribute("color");
                    if (psz)
                        inner.crText = ParseColor(psz);
                } else if (n == "b") {
                    inner.nFontBits |= BKFONT_BOLD;
                } else if (n == "i") {
                    inner.nFontBits |= BKFONT_ITALIC;
                } else if (n == "u") {
                    inner.nFontBits |= BKFONT_UNDERLINE;
                } else if (n == "a") {
                    const char* psz = e->Attribute("id");
                    // An `a` without an id gets link id 0, which Click treats as no link.
                    inner.nLinkId = psz ? ParseDecimal(psz) : 0;
                } else {
                    // Unknown tags are skipped together with everything inside them.
                    continue;
                }
                Visit(e, inner, true, out);
            }
        }
    };
    // The vector is emptied first, and the function always returns true.
    runs.clear();
    KWalk::Visit(pElement, KRichRun(), false, runs);
    return true;
}

// ---- placement ----

KSize CBkLayout::NaturalSize(const CBkItem& item) const
{
    KSize sz;
    // A negative font index falls back to font 0.
    unsigned nFont = item.style.nFont >= 0 ? (unsigned)item.style.nFont : 0;
    switch (item.eKind) {
    case BKITEM_TEXT:
    case BKITEM_LINK:
        sz = m_pHost->MeasureText(item.strCaption, nFont);
        // Margins are added on both sides: a 40 x 12 caption with margins 3 and 2 gives 46 x 16.
        sz.cx += 2 * item.style.nXMargin;
        sz.cy += 2 * item.style.nYMargin;
        break;
    case BKITEM_IMG:
    case BKITEM_IMGBTN:
        sz = m_pHost->GetSkinSize(item.strSkin);
        break;
    case BKITEM_CHECK:
        sz = m_pHost->MeasureText(item.strCaption, nFont);
        sz.cx += BK_CHECK_CAPTION_LEFT;
        if (sz.cy < BK_CHECK_BOX_SIZE)
            sz.cy = BK_CHECK_BOX_SIZE;
        break;
    // Every other kind has no content size and returns 0 x 0.
    default:
        break;
    }
    return sz;
}

void CBkLayout::PlaceItem(CBkItem& item, const KRect& rcParent)
{
    KRect rc;
    int cxParent = rcParent.Width();
    int cyParent = rcParent.Height();
    // Four pos values give all four edges, and width and height are then ignored.
    if (item.pos.nCount == 4) {
        rc.left = item.pos.v[0].Resolve(rcParent.left, cxParent);
        rc.top = item.pos.v[1].Resolve(rcParent.top, cyParent);
        // Right and bottom resolve against the parent's left and top, the same origin as left and
        // top.
        rc.right = item.pos.v[2].Resolve(rcParent.left, cxParent);
        rc.bottom = item.pos.v[3].Resolve(rcParent.top, cyParent);
    } else {
        if (item.pos.nCount == 2) {
            rc.left = item.pos.v[0].Resolve(rcParent.left, cxParent);
            rc.top = item.pos.v[1].Resolve(rcParent.top, cyParent);
        } else {
            rc.left = rcParent.left;
            rc.top = rcParent.top;
        }
        // Fixed or full width and height apply only when pos has no values. With two values, or a
        // count of 1 or 3 (which also starts at the parent's corner), the size is the natural
        // size.
        KSize natural = item.HasNaturalSize() ? NaturalSize(item) : KSize();
        if (item.pos.nCount == 0 && item.width.eKind == KSizeValue::FIXED)
            rc.right = rc.left + item.width.n;
        else if (item.pos.nCount == 0 && item.width.eKind == KSizeValue::FULL)
            rc.right = rcParent.right;
        else
            rc.right = rc.left + natural.cx;
        if (item.pos.nCount == 0 && item.height.eKind == KSizeValue::FIXED)
            rc.bottom = rc.top + item.height.n;
        else if (item.pos.nCount == 0 && item.height.eKind == KSizeValue::FULL)
            rc.bottom = rcParent.bottom;
        else
            rc.bottom = rc.top + natural.cy;
    }
    item.rcBox = rc;
    // Children are placed after rcBox is set because they resolve against this item's InnerBox.
    PlaceChildren(item);
    if (item.eKind == BKITEM_REALWND) {
        // The real window is moved, and its resize is announced, each time the item is placed,
        // with visibility taken from the whole ancestor chain.
        m_pHost->PlaceRealWnd(item.nCtrlId, item.rcBox, !item.IsHiddenInTree());
        KBkNotify notify;
        notify.nCode = BKNM_REALWND_RESIZED;
        notify.nItemId = item.nId;
        notify.rcBox = item.rcBox;
        m_pHost->Notify(notify);
    }
}

void CBkLayout::PlaceChildren(CBkItem& item)
{
    // Every page gets the full page area, hidden pages included, and their own pos is not used.
    // Only the pages' children go through PlaceItem.
    if (item.eKind == BKITEM_TABCTRL) {
        KRect rcPage = PageArea(item);
        for (auto& p : item.vecChildren) {
            p->rcBox = rcPage;
            PlaceChildren(*p);
        }
        return;
    }
    KRect rcInner = item.InnerBox();
    for (auto& p : item.vecChildren)
        PlaceItem(*p, rcInner);
}

void CBkLayout::Place(int cx, int cy)
{
    // The size is kept so SetItemVisible can repaint the whole view.
    m_size.cx = cx;
    m_size.cy = cy;
    int nHeader = 0, nFooter = 0;
    if (Header())
        nHeader = Header()->height.eKind == KSizeValue::FIXED ? Header()->height.n : 0;
    if (Footer())
        nFooter = Footer()->height.eKind == KSizeValue::FIXED ? Footer()->height.n : 0;
    if (Header()) {
        Header()->rcBox = MakeRect(0, 0, cx, nHeader);
        PlaceChildren(*Header());
    }
    if (Footer()) {
        Footer()->rcBox = MakeRect(0, cy - nFooter, cx, cy);
        PlaceChildren(*Footer());
    }
    if (Body()) {
        Body()->rcBox = MakeRect(0, nHeader, cx, cy - nFooter);
        PlaceChildren(*Body());
    }
}

KRect CBkLayout::TabRect(const CBkItem& tabctrl, int nIndex) const
{
    KSize skin = m_pHost->GetSkinSize(tabctrl.strTabSkin);
    // An explicit width or height above 0 wins, otherwise the tab skin's size is used.
    int cx = tabctrl.nTabWidth > 0 ? tabctrl.nTabWidth : skin.cx;
    int cy = tabctrl.nTabHeight > 0 ? tabctrl.nTabHeight : skin.cy;
    KRect rc;
    // Tabs run left to right from the strip's left edge. With left 10, tabpos 5, width 60 and
    // spacing 4, tab 2 starts at 10+5+2*64 = 143 and ends at 203.
    rc.left = tabctrl.rcBox.left + tabctrl.nTabPos + nIndex * (cx + tabctrl.nTabSpacing);
    rc.top = tabctrl.rcBox.top;
    rc.right = rc.left + cx;
    rc.bottom = rc.top + cy;
    return rc;
}

KRect CBkLayout::PageArea(const CBkItem& tabctrl) const
{
    KRect rc = tabctrl.rcBox;
    // Pages start below the first tab plus framepos and are clamped so top never passes bottom.
    rc.top = TabRect(tabctrl, 0).bottom + tabctrl.nFramePos;
    if (rc.top > rc.bottom)
        rc.top = rc.bottom;
    return rc;
}

// ---- search and hit testing ----

CBkItem* CBkLayout::FindItem(int nId) const
{
    // This search order differs from the storage order in m_pBands.
    const int ORDER[3] = { 0, 2, 1 }; // header, body, footer
    for (int i : ORDER) {
        if (!m_pBands[i])
            continue;
        CBkItem* p = FindIn(*m_pBands[i], nId);
        if (p)
            return p;
    }
    return nullptr;
}

void CBkLayout::ForEachItem(const std::function<void(CBkItem&)>& fn) const
{
    const int ORDER[3] = { 0, 2, 1 };
    for (int i : ORDER)
        if (m_pBands[i])
            ForEachIn(*m_pBands[i], fn);
}

namespace {

CBkItem* HitIn(CBkItem& parent, KPoint pt)
{
    // Floating children first, then the others; the last in document order wins.
    for (int pass = 0; pass < 2; ++pass) {
        bool bFloating = pass == 0;
        for (auto it = parent.vecChildren.rbegin(); it != parent.vecChildren.rend(); ++it) {
            CBkItem& c = **it;
            // Only the child's own hidden flag is checked here, since its ancestors were already
            // passed on the way down.
            if (c.bFloat != bFloating || c.IsHidden() || c.bTransparent || !c.rcBox.Contains(pt))
                continue;
            // A container with onlydrawchild takes the hit itself. Otherwise a container that
            // contains the point but has no child hit there is returned itself.
            if (c.IsContainer() && !c.bOnlyDrawChild) {
                CBkItem* pDeeper = HitIn(c, pt);
                if (pDeeper)
                    return pDeeper;
            }
            return &c;
        }
    }
    return nullptr;
}

} // namespace

CBkItem* CBkLayout::HitTest(KPoint pt) const
{
    // Bands are tried in storage order (header, footer, body), and the first band containing the
    // point decides, even when nothing in it is hit.
    for (int i = 0; i < 3; ++i) {
        CBkItem* pBand = m_pBands[i].get();
        if (!pBand || pBand->IsHidden() || !pBand->rcBox.Contains(pt))
            continue;
        CBkItem* pHit = HitIn(*pBand, pt);
        // A hit inside a disabled subtree gives null rather than falling back to some other item.
        if (pHit && pHit->IsDisabledInTree())
            return nullptr;
        return pHit;
    }
    return nullptr;
}

bool CBkLayout::IsCaptionPoint(KPoint pt) const
{
    if (!Header() || !Header()->rcBox.Contains(pt))
        return false;
    CBkItem* pHit = HitIn(*Header(), pt);
    // Anything in the header counts except an image button or a link, including empty space.
    // Disabled items are not excluded here.
    return !pHit || (pHit->eKind != BKITEM_IMGBTN && pHit->eKind != BKITEM_LINK);
}

// ---- operations ----

void CBkLayout::Invalidate(const CBkItem& item)
{
    // An item hidden through any ancestor is not repainted.
    if (!item.IsHiddenInTree())
        m_pHost->InvalidateRect(item.DrawnExtent());
}

void CBkLayout::SyncRealWndsUnder(CBkItem& item)
{
    // The item itself is visited as well as everything under it.
    ForEachIn(item, [this](CBkItem& c) {
        if (c.eKind == BKITEM_REALWND)
            m_pHost->PlaceRealWnd(c.nCtrlId, c.rcBox, !c.IsHiddenInTree());
    });
}

void CBkLayout::SyncRealWnds()
{
    for (auto& p : m_pBands)
        if (p)
            SyncRealWndsUnder(*p);
}

int CBkLayout::SetItemText(int nId, const KString& strText)
{
    CBkItem* p = FindItem(nId);
    if (!p)
        return 0;
    // The old extent is repainted before the change and the new one after, because re-placing can
    // change the item's size.
    Invalidate(*p);
    p->strCaption = strText;
    if (p->HasNaturalSize() && p->pParent)
        PlaceItem(*p, p->pParent->InnerBox());
    Invalidate(*p);
    return 1;
}

int CBkLayout::SetItemAttribute(int nId, const char* pszName, const char* pszValue)
{
    CBkItem* p = FindItem(nId);
    if (!p || !pszName || !pszValue)
        return 0;
    Invalidate(*p);
    std::string strName = pszName;
    ApplyAttribute(*p, strName, pszValue);
    bool bParentIsStrip = p->pParent && p->pParent->eKind == BKITEM_TABCTRL;
    // Items are re-placed when pos changes or their size follows content. Tab pages are left out
    // because they take PageArea rather than the parent's InnerBox, and bands are left out too.
    if ((strName == "pos" || p->HasNaturalSize()) && p->pParent && !bParentIsStrip && p->eKind != BKITEM_BAND)
        PlaceItem(*p, p->pParent->InnerBox());
    // Only `show` can change visibility, so real windows are resynced for that name alone.
    if (strName == "show")
        SyncRealWndsUnder(*p);
    Invalidate(*p);
    return 1;
}

int CBkLayout::SetItemIntAttribute(int nId, const char* pszName, int nValue)
{
    // 16 bytes fit any 32-bit int, "-2147483648" plus the terminator.
    char sz[16];
    std::snprintf(sz, sizeof(sz), "%d", nValue);
    return SetItemAttribute(nId, pszName, sz);
}

int CBkLayout::SetRichText(int nId, const KString& strMarkup)
{
    CBkItem* p = FindItem(nId);
    if (!p || p->eKind != BKITEM_RICHTEXT)
        return 0;
    // The wrapping root lets a fragment with several top-level tags parse as one document.
    // Top-level text is then outside any run and is dropped: "Hello <b>you</b>" shows only "you".
    std::string xml = "<richtext>" + WideToUtf8(strMarkup) + "</richtext>";
    TiXmlDocument doc;
    doc.Parse(xml.c_str(), nullptr, TIXML_ENCODING_UTF8);
    const TiXmlElement* pRoot = doc.Error() ? nullptr : doc.RootElement();
    // On bad markup the old runs stay untouched.
    if (!pRoot || pRoot->ValueStr() != "richtext")
        return 0;
    std::vector<KRichRun> runs;
    ParseRuns(pRoot, runs);
    Invalidate(*p);
    p->vecRuns.swap(runs);
    // Setting rich text also clears the item's own hidden flag.
    p->dwState &= ~BKIS_HIDDEN;
    Invalidate(*p);
    return 1;
}

int CBkLayout::SetTabTitle(int nId, const KString& strTitle)
{
    CBkItem* p = FindItem(nId);
    if (!p || p->eKind != BKITEM_TAB)
        return 0;
    p->strTitle = strTitle;
    // The tab titles are drawn with the strip, so the parent is repainted rather than the page.
    if (p->pParent)
        Invalidate(*p->pParent);
    return 1;
}

int CBkLayout::SetItemVisible(int nId, bool bVisible)
{
    CBkItem* p = FindItem(nId);
    if (!p)
        return 0;
    if (!bVisible) {
        // Repainting comes before the hidden flag is set, because Invalidate skips hidden items.
        // The hover is dropped when it is this item or lies under it.
        Invalidate(*p);
        if (m_pHover && (m_pHover == p || m_pHover->IsHiddenInTree()))
            SetHover(nullptr);
    }
    if (bVisible)
        p->dwState &= ~BKIS_HIDDEN;
    else
        p->dwState |= BKIS_HIDDEN;
    SyncRealWndsUnder(*p);
    // The whole view is repainted, not just the item's extent.
    m_pHost->InvalidateRect(MakeRect(0, 0, m_size.cx, m_size.cy));
    return 1;
}

int CBkLayout::GetItemCheck(int nId) const
{
    CBkItem* p = FindItem(nId);
    // An unknown id gives 0, the same as unchecked.
    return p && (p->dwState & BKIS_CHECKED) ? 1 : 0;
}

int CBkLayout::SetItemCheck(int nId, bool bCheck)
{
    CBkItem* p = FindItem(nId);
    if (!p)
        return 0;
    if (bCheck)
        p->dwState |= BKIS_CHECKED;
    else
        p->dwState &= ~BKIS_CHECKED;
    Invalidate(*p);
    return 1;
}

int CBkLayout::DisableItem(int nId)
{
    CBkItem* p = FindItem(nId);
    if (!p)
        return 0;
    // m_pHover is nulled directly, so the old hover gets no separate repaint apart from this
    // item's own. m_pPressed is left as it is.
    p->dwState &= ~BKIS_HOVER;
    p->dwState |= BKIS_DISABLED;
    if (m_pHover == p)
        m_pHover = nullptr;
    Invalidate(*p);
    return 1;
}

int CBkLayout::EnableItem(int nId)
{
    CBkItem* p = FindItem(nId);
    if (!p)
        return 0;
    p->dwState &= ~BKIS_DISABLED;
    Invalidate(*p);
    return 1;
}

int CBkLayout::SetTabCurSel(int nId, int nPage)
{
    CBkItem* p = FindItem(nId);
    if (!p || p->eKind != BKITEM_TABCTRL)
        return 0;
    return SelectTab(*p, nPage);
}

int CBkLayout::SelectTab(CBkItem& tabctrl, int nPage)
{
    // The host is told before any check, even for the current page or an out-of-range index, and
    // it can cancel by setting bVeto.
    KBkNotify notify;
    notify.nCode = BKNM_TAB_SELCHANGE;
    notify.nItemId = tabctrl.nId;
    notify.nNewIndex = nPage;
    notify.nOldIndex = tabctrl.nCurSel;
    m_pHost->Notify(notify);
    if (notify.bVeto)
        return 0;
    if (nPage == tabctrl.nCurSel)
        return 1;
    if (nPage < 0 || nPage >= (int)tabctrl.vecChildren.size())
        return 0;
    // pNew is used unchecked, relying on the range check above.
    CBkItem* pOld = tabctrl.SelectedPage();
    if (pOld)
        pOld->dwState |= BKIS_HIDDEN;
    tabctrl.nCurSel = nPage;
    CBkItem* pNew = tabctrl.SelectedPage();
    pNew->dwState &= ~BKIS_HIDDEN;
    if (m_pHover && m_pHover->IsHiddenInTree())
        SetHover(nullptr);
    // Pages are laid out again and real windows are resynced on both pages, so windows on the old
    // page are hidden and those on the new page are shown.
    PlaceChildren(tabctrl);
    if (pOld)
        SyncRealWndsUnder(*pOld);
    SyncRealWndsUnder(*pNew);
    Invalidate(tabctrl);
    return 1;
}

// ---- mouse ----

int CBkLayout::TabAt(const CBkItem& tabctrl, KPoint pt) const
{
    // Tab count is the number of pages, and the first tab rectangle containing the point wins. -1
    // means the point is on no tab.
    for (int i = 0; i < (int)tabctrl.vecChildren.size(); ++i)
        if (TabRect(tabctrl, i).Contains(pt))
            return i;
    return -1;
}

void CBkLayout::SetHover(CBkItem* pItem)
{
    if (m_pHover == pItem)
        return;
    // The old item loses its tab hover too, and both old and new are repainted.
    if (m_pHover) {
        m_pHover->dwState &= ~BKIS_HOVER;
        m_pHover->nHoverTab = -1;
        Invalidate(*m_pHover);
    }
    m_pHover = pItem;
    if (m_pHover) {
        m_pHover->dwState |= BKIS_HOVER;
        Invalidate(*m_pHover);
    }
}

void CBkLayout::OnMouseMove(KPoint pt)
{
    // The enter notice is sent once, until OnMouseLeave clears m_bMouseIn.
    if (!m_bMouseIn) {
        m_bMouseIn = true;
        KBkNotify notify;
        notify.nCode = BKNM_MOUSE_ENTER;
        m_pHost->Notify(notify);
    }
    CBkItem* pHit = HitTest(pt);
    if (m_pPressed && pHit != m_pPressed)
        pHit = nullptr; // while pressed, only the pressed item can be hovered
    else if (m_pPressed)
        pHit = m_pPressed;
    SetHover(pHit);
    // The hovered tab index changes only on a tab control, with a repaint each time it moves.
    if (pHit && pHit->eKind == BKITEM_TABCTRL) {
        int nTab = TabAt(*pHit, pt);
        if (nTab != pHit->nHoverTab) {
            pHit->nHoverTab = nTab;
            Invalidate(*pHit);
        }
    }
}

CBkItem* CBkLayout::OnLButtonDown(KPoint pt)
{
    CBkItem* pHit = HitTest(pt);
    if (!pHit)
        return nullptr;
    m_pPressed = pHit;
    pHit->dwState |= BKIS_PUSHED;
    SetHover(pHit);
    Invalidate(*pHit);
    return pHit;
}

void CBkLayout::OnLButtonUp(KPoint pt)
{
    CBkItem* pPressed = m_pPressed;
    if (!pPressed)
        return;
    // The pressed state is cleared before Click, and the click fires only when the release lands
    // on the same item.
    m_pPressed = nullptr;
    pPressed->dwState &= ~BKIS_PUSHED;
    Invalidate(*pPressed);
    if (HitTest(pt) == pPressed)
        Click(*pPressed, pt);
}

void CBkLayout::Click(CBkItem& item, KPoint pt)
{
    // A tab strip only switches pages: no href and no command.
    if (item.eKind == BKITEM_TABCTRL) {
        int nTab = TabAt(item, pt);
        if (nTab >= 0)
            SelectTab(item, nTab);
        return;
    }
    // A check box toggles, then still goes on to its href or command.
    if (item.eKind == BKITEM_CHECK) {
        item.dwState ^= BKIS_CHECKED;
        Invalidate(item);
    }
    // An href takes precedence over the command notification.
    if (!item.strHref.empty()) {
        m_pHost->OpenHref(item.strHref);
        return;
    }
    int nId = item.nId;
    const char* pszElement = BkItemElementName(item.eKind);
    if (item.eKind == BKITEM_RICHTEXT) {
        // A link fragment under the point replaces the item's id, and the element name becomes
        // "a".
        for (const KRichFragment& f : LayoutRichText(item)) {
            if (f.nLinkId != 0 && f.rc.Contains(pt)) {
                nId = f.nLinkId;
                pszElement = "a";
                break;
            }
        }
    }
    // Id 0 sends nothing, so a check box without an id toggles silently.
    if (nId == 0)
        return;
    KBkNotify notify;
    notify.nCode = BKNM_COMMAND;
    notify.nItemId = nId;
    notify.pszElement = pszElement;
    m_pHost->Notify(notify);
}

void CBkLayout::OnMouseLeave()
{
    ForEachItem([this](CBkItem& c) {
        if (c.dwState & (BKIS_HOVER | BKIS_PUSHED)) {
            // Flags are cleared on every item, not just the tracked hover, and each affected item
            // is repainted.
            Invalidate(c);
            c.dwState &= ~(BKIS_HOVER | BKIS_PUSHED);
        }
        c.nHoverTab = -1;
    });
    m_pHover = m_pPressed = nullptr;
    m_bMouseIn = false;
    KBkNotify notify;
    notify.nCode = BKNM_MOUSE_LEAVE;
    m_pHost->Notify(notify);
}

// ---- rich text ----

std::vector<KRichFragment> CBkLayout::LayoutRichText(const CBkItem& item) const
{
    std::vector<KRichFragment> out;
    // Link style applies only with both resources and a linkclass.
    const KStyle* pLink = m_pRes && !item.strLinkClass.empty() ? m_pRes->styles.Find(item.strLinkClass) : nullptr;
    int xStart = item.rcBox.left;
    // Only the right margin is taken off, and lines start at rcBox.left.
    int xRight = item.rcBox.right - item.style.nXMargin;
    int x = xStart;
    int y = item.rcBox.top;
    int nLineHeight = item.style.nLineSpacing;
    KSize szBase = m_pHost->MeasureText(AsciiToWide("A"), (unsigned)item.nDefaultFont);
    if (nLineHeight <= 0)
        nLineHeight = szBase.cy > 0 ? szBase.cy : 12;
    for (const KRichRun& run : item.vecRuns) {
        if (run.bBreak) {
            x = xStart;
            y += nLineHeight;
            continue;
        }
        // The default font's high byte is kept, and its low byte is ORed with the run's bits; run
        // bits above 0xFF are dropped.
        unsigned nFont = ((unsigned)item.nDefaultFont & 0xFF00u) | (((unsigned)item.nDefaultFont | run.nFontBits) & 0xFFu);
        // Colour falls back from the run to the item's style, then to 0.
        KColor cr = run.crText != KCOLOR_NONE ? run.crText : (item.style.crText != KCOLOR_NONE ? item.style.crText : 0);
        if (run.nLinkId != 0 && pLink) {
            if (pLink->crText != KCOLOR_NONE)
                cr = pLink->crText;
            // A link style font replaces the whole font word, bits included.
            if (pLink->nFont >= 0)
                nFont = (unsigned)pLink->nFont;
        }
        KRichFragment frag;
        frag.crText = cr;
        frag.nFontWord = nFont;
        frag.nLinkId = run.nLinkId;
        int xFrag = x;
        int cyFrag = 0;
        // A fragment is as tall as its tallest character, or the line height when that is 0.
        auto flush = [&]() {
            if (!frag.strText.empty()) {
                frag.rc = MakeRect(xFrag, y, x, y + (cyFrag > 0 ? cyFrag : nLineHeight));
                out.push_back(frag);
                frag.strText.clear();
            }
        };
        for (WCHAR ch : run.strText) {
            KSize sz = m_pHost->MeasureText(KString(1, ch), nFont);
            // Wrapping goes character by character. With xRight 100, x at 95 and an 8-wide
            // character, 103 > 100 starts a new line. A character wider than a whole line is still
            // placed at the line start.
            if (x + sz.cx > xRight && x > xStart) {
                flush();
                x = xStart;
                y += nLineHeight;
                xFrag = x;
            }
            frag.strText.push_back(ch);
            x += sz.cx;
            if (sz.cy > cyFrag)
                cyFrag = sz.cy;
        }
        flush();
        // nSpacing separates runs but not the lines inside one run.
        x += item.style.nSpacing;
    }
    return out;
}
