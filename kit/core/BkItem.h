// One item of a loaded layout: its kind, attributes, state, box and
// children. Containers (bands, `dlg`, `tabctrl`, `tab`) hold children.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "BkResources.h"
#include "BkValues.h"

enum EBkItemKind {
    BKITEM_BAND,
    BKITEM_DLG,
    BKITEM_TEXT,
    BKITEM_LINK,
    BKITEM_IMG,
    BKITEM_IMGBTN,
    BKITEM_CHECK,
    BKITEM_REALWND,
    BKITEM_HR,
    BKITEM_PROGRESS,
    BKITEM_RICHTEXT,
    BKITEM_TABCTRL,
    BKITEM_TAB,
};

// A check item's box, square, and where its caption begins from the
// item's left edge: the placement measures with them, the drawing draws
// with them.
const int BK_CHECK_BOX_SIZE = 13;
const int BK_CHECK_CAPTION_LEFT = 17;

// How a check item is drawn: its box, the box's frame, the tick (when
// checked) and the caption.
struct BkCheckLook {
    KColor crBox;
    KColor crFrame;
    KColor crTick;
    KColor crText;
};

// The element name of a kind, as the click notification reports it.
const char* BkItemElementName(EBkItemKind eKind);
// The kind of an element name; false for elements the layout ignores.
bool BkItemKindFromName(const std::string& strName, EBkItemKind& eKind);

// One styled run of rich text (a `br` is a run with bBreak set).
struct KRichRun {
    KString strText;
    KColor crText = KCOLOR_NONE;
    unsigned nFontBits = 0; // BKFONT_BOLD / UNDERLINE / ITALIC over the default font
    bool bBreak = false;
    int nLinkId = 0;
};

enum EBkHrStyle { HR_SOLID, HR_DASH, HR_DOT, HR_DASHDOT, HR_DASHDOTDOT };

class CBkItem {
public:
    explicit CBkItem(EBkItemKind eKind) : eKind(eKind) {}

    EBkItemKind eKind;
    CBkItem* pParent = nullptr;
    std::vector<std::unique_ptr<CBkItem>> vecChildren;

    // Common attributes.
    int nId = 0;
    std::string strClass;
    KStyle style;
    KPlacement pos;
    KSizeValue width;
    KSizeValue height;
    KString strCaption;
    KString strHref;
    KString strTip;
    int nAlign = 0;  // 0 left, 1 center, 2 right
    int nVAlign = 0; // 0 top, 1 middle, 2 bottom
    bool bTransparent = false;
    bool bFloat = false;
    uint32_t dwState = 0;
    KRect rcBox;

    // Kind-specific attributes.
    bool bOnlyDrawChild = false;                        // dlg
    std::string strSkin;                                // img, imgbtn
    int nSub = 0;                                       // img
    int nCtrlId = 0;                                    // realwnd
    int nPenSize = 1;                                   // hr
    EBkHrStyle eHrStyle = HR_SOLID;                     // hr
    int nMin = 0, nMax = 100, nValue = 0;               // progress
    std::string strBgSkin, strPosSkin;                  // progress
    bool bShowPercent = false;                          // progress
    int nDefaultFont = 0;                               // richtext
    std::string strLinkClass;                           // richtext
    std::vector<KRichRun> vecRuns;                      // richtext
    int nCurSel = 0;                                    // tabctrl
    int nTabWidth = 0, nTabHeight = 0, nTabPos = 0;     // tabctrl
    int nTabSpacing = 0, nFramePos = 0;                 // tabctrl
    int nTextX = 0, nTextY = 0;                         // tabctrl
    std::string strTabSkin;                             // tabctrl
    int nHoverTab = -1;                                 // tabctrl
    KString strTitle;                                   // tab

    bool IsContainer() const
    {
        return eKind == BKITEM_BAND || eKind == BKITEM_DLG || eKind == BKITEM_TABCTRL || eKind == BKITEM_TAB;
    }
    bool IsHidden() const { return (dwState & BKIS_HIDDEN) != 0; }
    // Hidden, or under a hidden ancestor.
    bool IsHiddenInTree() const;
    bool IsDisabledInTree() const;
    // The item takes its size from its content (a `pos` of two values, or
    // no valid `pos` and no fixed width and height).
    bool HasNaturalSize() const;
    // What the item's drawing may cover, and so what a change of it
    // repaints: its box; a text of natural size is not clipped to its box
    // (a last glyph's overhang, a renderer that places glyphs a few pixels
    // from where measuring did) and may reach one line height past it on
    // either side, no further.
    KRect DrawnExtent() const;
    // The box less the class's margins: where the children are placed.
    KRect InnerBox() const;
    // The font word the item draws with in its current state.
    unsigned FontWord() const;
    KColor TextColor() const;
    KColor BackColor() const;
    // A check item's colours in its state: normal, under the mouse, or
    // disabled, which greys the box, the tick and the caption (the style's
    // disabled text colour, else a grey), so that a box that ignores clicks
    // does not look as one that takes them.
    BkCheckLook CheckLook() const;
    // The state sub-image of a class skin (0 normal, 1 hover, 2 pushed off, 3 pushed on).
    int ClassSkinState() const;
    // The state sub-image of an image button or a stretched skin.
    int ButtonSkinState() const;
    // The value part of a progress bar, 0..1000; an empty range draws empty.
    int ProgressPermille() const;
    CBkItem* SelectedPage() const;
};
