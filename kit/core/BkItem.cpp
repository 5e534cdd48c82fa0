/*
 * Maps layout element names to item kinds through one table, and derives an item's look from its
 * state flags and its ancestors' flags. Hidden and disabled states pass down the tree, so the
 * colour and skin-state methods check the ancestors before the item's own hover and pushed bits.
 */
#include "BkItem.h"

namespace {

struct KKindName {
    const char* psz;
    EBkItemKind eKind;
};

// Searched linearly in both directions. BKITEM_BAND has no entry, so no element name parses to a
// band, and BkItemElementName names it separately.
const KKindName KIND_NAMES[] = {
    { "dlg", BKITEM_DLG },       { "text", BKITEM_TEXT },         { "link", BKITEM_LINK },
    { "img", BKITEM_IMG },       { "imgbtn", BKITEM_IMGBTN },     { "check", BKITEM_CHECK },
    { "realwnd", BKITEM_REALWND }, { "hr", BKITEM_HR },           { "progress", BKITEM_PROGRESS },
    { "richtext", BKITEM_RICHTEXT }, { "tabctrl", BKITEM_TABCTRL }, { "tab", BKITEM_TAB },
};

} // namespace

const char* BkItemElementName(EBkItemKind eKind)
{
    for (const KKindName& k : KIND_NAMES)
        if (k.eKind == eKind)
            return k.psz;
    return eKind == BKITEM_BAND ? "band" : "";
}

// eKind is left untouched when the name is not in the table.
bool BkItemKindFromName(const std::string& strName, EBkItemKind& eKind)
{
    for (const KKindName& k : KIND_NAMES) {
        if (strName == k.psz) {
            eKind = k.eKind;
            return true;
        }
    }
    return false;
}

bool CBkItem::IsHiddenInTree() const
{
    // Walks pParent up to the root, so a flag on any ancestor counts as the item's own.
    for (const CBkItem* p = this; p; p = p->pParent)
        if (p->dwState & BKIS_HIDDEN)
            return true;
    return false;
}

bool CBkItem::IsDisabledInTree() const
{
    for (const CBkItem* p = this; p; p = p->pParent)
        if (p->dwState & BKIS_DISABLED)
            return true;
    return false;
}

bool CBkItem::HasNaturalSize() const
{
    // A count of 2 means natural size and a count of 4 means fixed size. Any other count falls
    // back to whether width or height is NATURAL.
    if (pos.nCount == 2)
        return true;
    if (pos.nCount == 4)
        return false;
    return width.eKind == KSizeValue::NATURAL || height.eKind == KSizeValue::NATURAL;
}

KRect CBkItem::DrawnExtent() const
{
    KRect rc = rcBox;
    bool bText = eKind == BKITEM_TEXT || eKind == BKITEM_LINK || eKind == BKITEM_CHECK;
    // A text box of 100x20 with left 10 gives an extent from -10 to 130, one box height past each
    // side.
    if (bText && HasNaturalSize()) {
        rc.left -= rcBox.Height();
        rc.right += rcBox.Height();
    }
    return rc;
}

KRect CBkItem::InnerBox() const
{
    return MakeRect(rcBox.left + style.nXMargin, rcBox.top + style.nYMargin, rcBox.right - style.nXMargin,
                    rcBox.bottom - style.nYMargin);
}

unsigned CBkItem::FontWord() const
{
    // A negative font index means unset; hover falls back to the normal font, and that falls back
    // to 0.
    if ((dwState & BKIS_HOVER) && style.nHoverFont >= 0)
        return (unsigned)style.nHoverFont;
    return style.nFont >= 0 ? (unsigned)style.nFont : 0;
}

KColor CBkItem::TextColor() const
{
    // Disabled takes precedence over hover, so a disabled item never shows its hover colour.
    if (IsDisabledInTree() && style.crDisabled != KCOLOR_NONE)
        return style.crDisabled;
    if ((dwState & BKIS_HOVER) && style.crHover != KCOLOR_NONE)
        return style.crHover;
    return style.crText != KCOLOR_NONE ? style.crText : 0;
}

BkCheckLook CBkItem::CheckLook() const
{
    if (IsDisabledInTree()) {
        KColor crText = style.crDisabled != KCOLOR_NONE ? style.crDisabled : KRgb(0xA0, 0xA4, 0xAA);
        return BkCheckLook{ KRgb(0xF0, 0xF1, 0xF3), KRgb(0xC4, 0xC9, 0xD0), KRgb(0xA8, 0xAE, 0xB8), crText };
    }
    bool bHot = (dwState & BKIS_HOVER) != 0;
    return BkCheckLook{ bHot ? KRgb(0xEE, 0xF4, 0xFC) : KRgb(0xFF, 0xFF, 0xFF),
                        bHot ? KRgb(0x2D, 0x7B, 0xD8) : KRgb(0x8A, 0x95, 0xA5), KRgb(0x1E, 0x6A, 0xC8), TextColor() };
}

KColor CBkItem::BackColor() const
{
    if ((dwState & BKIS_HOVER) && style.crBgHover != KCOLOR_NONE)
        return style.crBgHover;
    return style.crBg;
}

int CBkItem::ClassSkinState() const
{
    bool bPushed = (dwState & BKIS_PUSHED) != 0;
    bool bHover = (dwState & BKIS_HOVER) != 0;
    if (bPushed)
        return bHover ? 3 : 2;
    return bHover ? 1 : 0;
}

int CBkItem::ButtonSkinState() const
{
    // A disabled item shows state 3 even while it is pushed or hovered.
    if (IsDisabledInTree())
        return 3;
    // Held down shows pushed, also while the pointer is off the button.
    if (dwState & BKIS_PUSHED)
        return 2;
    if (dwState & BKIS_HOVER)
        return 1;
    return 0;
}

int CBkItem::ProgressPermille() const
{
    if (nMax <= nMin)
        return 0;
    // Computed in long long so that the difference and v * 1000 stay out of int range. With nMin
    // 10, nMax 50 and nValue 30: v is 20, range is 40, and the result is 500.
    long long v = (long long)nValue - nMin;
    if (v <= 0)
        return 0;
    long long range = (long long)nMax - nMin;
    if (v >= range)
        return 1000;
    return (int)(v * 1000 / range);
}

CBkItem* CBkItem::SelectedPage() const
{
    // Returns null for a non-tabctrl item or an nCurSel outside its children.
    if (eKind != BKITEM_TABCTRL || nCurSel < 0 || nCurSel >= (int)vecChildren.size())
        return nullptr;
    return vecChildren[(size_t)nCurSel].get();
}
