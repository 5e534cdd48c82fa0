#include "TextFit.h"

#include <algorithm>
#include <cstdio>

namespace {

// The kit's text modes are the platform's text-drawing flags.
const int TEXT_CENTER = 0x1;
const int TEXT_RIGHT = 0x2;
const int TEXT_VCENTER = 0x4;
const int TEXT_BOTTOM = 0x8;

bool IsUnder(const CBkItem* pItem, const CBkItem& ancestor)
{
    for (; pItem; pItem = pItem->pParent)
        if (pItem == &ancestor)
            return true;
    return false;
}

KRect Union(const std::vector<KRichFragment>& frags)
{
    KRect rc = frags.empty() ? KRect() : frags.front().rc;
    for (const KRichFragment& f : frags) {
        rc.left = std::min(rc.left, f.rc.left);
        rc.top = std::min(rc.top, f.rc.top);
        rc.right = std::max(rc.right, f.rc.right);
        rc.bottom = std::max(rc.bottom, f.rc.bottom);
    }
    return rc;
}

// The pixels an item paints over: a line paints its last point too, and
// wrapped text only its lines, whatever room its box leaves below them.
KRect Covered(const CBkLayout& layout, const CBkItem& item)
{
    const KRect& rc = item.rcBox;
    if (item.eKind == BKITEM_HR) {
        return MakeRect(std::min(rc.left, rc.right), std::min(rc.top, rc.bottom), std::max(rc.left, rc.right) + 1,
                        std::max(rc.top, rc.bottom) + 1);
    }
    if (item.eKind == BKITEM_RICHTEXT)
        return Union(layout.LayoutRichText(item));
    return rc;
}

// Whether the item paints anything a text could run into. A picture
// stretched over its box (a frame or a band's backdrop) is a background.
bool PaintsItself(const CBkItem& item, const CBkResources& res, IBkLayoutHost& host)
{
    switch (item.eKind) {
    case BKITEM_TEXT:
    case BKITEM_LINK:
    case BKITEM_CHECK:
    case BKITEM_REALWND:
    case BKITEM_PROGRESS:
    case BKITEM_HR:
        return true;
    case BKITEM_RICHTEXT:
        return !item.vecRuns.empty();
    case BKITEM_IMG:
    case BKITEM_IMGBTN: {
        const KSkinDef* pSkin = res.skins.Find(item.strSkin);
        if (!pSkin || pSkin->eKind == SKIN_IMGFRAME || pSkin->eKind == SKIN_IMGHORZEX)
            return false;
        KSize sz = host.GetSkinSize(item.strSkin);
        return sz.cx > 0 && sz.cy > 0;
    }
    default: // containers: their own skin or colour
        return !item.style.strSkin.empty() || item.style.crBg != KCOLOR_NONE;
    }
}

// The items shown beside the text that it must keep clear of: not its
// containers, not what lies inside it, not what lies under its first pixel.
std::vector<const CBkItem*> Neighbours(const CBkLayout& layout, const CBkItem& text, const CBkResources& res,
                                       IBkLayoutHost& host)
{
    std::vector<const CBkItem*> out;
    KPoint origin;
    origin.x = text.rcBox.left;
    origin.y = text.rcBox.top;
    layout.ForEachItem([&](CBkItem& other) {
        if (&other == &text || other.IsHiddenInTree() || IsUnder(&text, other) || IsUnder(&other, text))
            return;
        KRect rc = Covered(layout, other);
        if (rc.Width() <= 0 || rc.Height() <= 0 || rc.Contains(origin) || !PaintsItself(other, res, host))
            return;
        out.push_back(&other);
    });
    return out;
}

void CheckLine(const CBkLayout& layout, const CBkItem& item, const CBkResources& res, IBkLayoutHost& host,
               std::vector<KTextMisfit>& out)
{
    KRect rcText = item.InnerBox();
    if (item.eKind == BKITEM_CHECK)
        rcText.left += BK_CHECK_CAPTION_LEFT;
    int nMode = item.style.nTextMode;
    if (nMode < 0) {
        nMode = item.eKind == BKITEM_CHECK ? TEXT_VCENTER : 0;
        nMode |= item.nAlign == 1 ? TEXT_CENTER : item.nAlign == 2 ? TEXT_RIGHT : 0;
        nMode |= item.nVAlign == 1 ? TEXT_VCENTER : item.nVAlign == 2 ? TEXT_BOTTOM : 0;
    }
    KSize sz = host.MeasureText(item.strCaption, item.FontWord());
    KRect ink;
    ink.left = (nMode & TEXT_CENTER) ? rcText.left + (rcText.Width() - sz.cx) / 2
             : (nMode & TEXT_RIGHT)  ? rcText.right - sz.cx
                                     : rcText.left;
    ink.top = (nMode & TEXT_VCENTER) ? rcText.top + (rcText.Height() - sz.cy) / 2
            : (nMode & TEXT_BOTTOM)  ? rcText.bottom - sz.cy
                                     : rcText.top;
    ink.right = ink.left + sz.cx;
    ink.bottom = ink.top + sz.cy;

    // The span the text may take: its own box, or from its start to its
    // container's edge for a text that takes its natural size.
    int nLeft = rcText.left;
    int nRight = item.HasNaturalSize() && item.pParent ? item.pParent->InnerBox().right : rcText.right;
    int nLeftBlocker = -1, nRightBlocker = -1;
    bool bCentred = (nMode & TEXT_CENTER) != 0;
    int nAnchor = bCentred ? (rcText.left + rcText.right) / 2 : (nMode & TEXT_RIGHT) ? ink.right : ink.left;
    // A neighbour the text's middle line crosses lies beside it; one that
    // only reaches into the space above or below its letters lies under it.
    int nMiddle = (ink.top + ink.bottom) / 2;
    for (const CBkItem* p : Neighbours(layout, item, res, host)) {
        KRect rc = Covered(layout, *p);
        if (rc.top > nMiddle || rc.bottom <= nMiddle)
            continue;
        if (rc.left >= nAnchor) {
            if (rc.left < nRight) {
                nRight = rc.left;
                nRightBlocker = p->nId;
            }
        } else if (rc.right <= nAnchor) {
            if (rc.right > nLeft) {
                nLeft = rc.right;
                nLeftBlocker = p->nId;
            }
        } else { // the text begins on it
            nLeft = nRight = nAnchor;
            nLeftBlocker = nRightBlocker = p->nId;
        }
    }
    if (ink.left >= nLeft && ink.right <= nRight)
        return;
    KTextMisfit m;
    m.nItemId = item.nId;
    m.strText = item.strCaption;
    m.nNeed = sz.cx;
    if (bCentred)
        m.nRoom = 2 * std::min(nAnchor - nLeft, nRight - nAnchor);
    else if (nMode & TEXT_RIGHT)
        m.nRoom = ink.right - nLeft;
    else
        m.nRoom = nRight - ink.left;
    m.nRoom = std::max(m.nRoom, 0);
    m.nBlockerId = ink.right > nRight ? nRightBlocker : nLeftBlocker;
    out.push_back(m);
}

KString RichTextOf(const CBkItem& item)
{
    KString str;
    for (const KRichRun& run : item.vecRuns)
        str += run.bBreak ? KString(1, WCHAR(' ')) : run.strText;
    return str;
}

// Wrapped text: its lines must end above its box's bottom and above any
// item under it.
void CheckWrapped(const CBkLayout& layout, const CBkItem& item, const CBkResources& res, IBkLayoutHost& host,
                  std::vector<KTextMisfit>& out)
{
    std::vector<KRichFragment> frags = layout.LayoutRichText(item);
    if (frags.empty())
        return;
    KRect ink = Union(frags);
    const KRect& box = item.rcBox;
    KTextMisfit m;
    m.nItemId = item.nId;
    m.strText = RichTextOf(item);
    // One letter wider than the box is all that wrapping cannot help.
    if (ink.right > box.right - item.style.nXMargin) {
        m.nNeed = ink.Width();
        m.nRoom = box.Width() - item.style.nXMargin;
        out.push_back(m);
        return;
    }
    int nBottom = box.bottom;
    for (const CBkItem* p : Neighbours(layout, item, res, host)) {
        KRect rc = Covered(layout, *p);
        if (rc.right <= box.left || rc.left >= box.right || rc.top <= box.top || rc.top >= nBottom)
            continue;
        nBottom = rc.top;
        m.nBlockerId = p->nId;
    }
    if (ink.bottom <= nBottom)
        return;
    m.bHeight = true;
    m.nNeed = ink.bottom - box.top;
    m.nRoom = nBottom - box.top;
    out.push_back(m);
}

// The titles of a tab strip, each centred in its tab.
void CheckTabTitles(const CBkLayout& layout, const CBkItem& strip, IBkLayoutHost& host, std::vector<KTextMisfit>& out)
{
    unsigned nFont = strip.style.nFont >= 0 ? unsigned(strip.style.nFont) : 0;
    for (size_t i = 0; i < strip.vecChildren.size(); ++i) {
        const CBkItem& page = *strip.vecChildren[i];
        KSize sz = host.MeasureText(page.strTitle, nFont);
        int nRoom = layout.TabRect(strip, int(i)).Width();
        if (sz.cx <= nRoom)
            continue;
        KTextMisfit m;
        m.nItemId = page.nId;
        m.strText = page.strTitle;
        m.nNeed = sz.cx;
        m.nRoom = nRoom;
        out.push_back(m);
    }
}

} // namespace

std::vector<KTextMisfit> FindTextMisfits(const CBkLayout& layout, const CBkResources& res, IBkLayoutHost& host)
{
    std::vector<KTextMisfit> out;
    layout.ForEachItem([&](CBkItem& item) {
        if (item.IsHiddenInTree())
            return;
        switch (item.eKind) {
        case BKITEM_TEXT:
        case BKITEM_LINK:
        case BKITEM_CHECK:
            if (!item.strCaption.empty())
                CheckLine(layout, item, res, host, out);
            break;
        case BKITEM_RICHTEXT:
            CheckWrapped(layout, item, res, host, out);
            break;
        case BKITEM_TABCTRL:
            CheckTabTitles(layout, item, host, out);
            break;
        default:
            break;
        }
    });
    return out;
}

std::string DescribeMisfit(const KTextMisfit& m)
{
    char sz[160];
    std::snprintf(sz, sizeof(sz), "needs %d px, has %d px%s", m.nNeed, m.nRoom, m.bHeight ? " in height" : "");
    std::string str = sz;
    if (m.nBlockerId > 0)
        str += " (runs into item " + std::to_string(m.nBlockerId) + ")";
    else if (m.nBlockerId == 0)
        str += " (runs into an item without id)";
    else
        str += " (out of its place)";
    return str;
}
