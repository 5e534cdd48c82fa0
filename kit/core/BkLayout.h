// A loaded layout: the layer's attributes, its three bands and their item
// trees; placement, hit testing, the item operations by id, the mouse, and
// the notifications they raise. Windows and text measuring come in through
// IBkLayoutHost, so the whole model runs without a window.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BkItem.h"
#include "BkResources.h"

// Notification codes that the view sends its dialog.
const int BKNM_COMMAND = 1;
const int BKNM_REALWND_RESIZED = 2;
const int BKNM_MOUSE_ENTER = 3;
const int BKNM_MOUSE_LEAVE = 4;
const int BKNM_TAB_SELCHANGE = 5;
const int BKNM_INVALIDATE_RECT = 1000;

struct KBkNotify {
    int nCode = 0;
    int nItemId = 0;
    const char* pszElement = "";
    KRect rcBox;
    int nNewIndex = 0;
    int nOldIndex = 0;
    bool bVeto = false;
};

class IBkLayoutHost {
public:
    // Extent of one line of text in the font of a font word.
    virtual KSize MeasureText(const KString& strText, unsigned nFontWord) = 0;
    // Size of one sub-image of a skin; 0 x 0 when there is no such skin.
    virtual KSize GetSkinSize(const std::string& strSkin) = 0;
    virtual void InvalidateRect(const KRect& rc) = 0;
    virtual void PlaceRealWnd(int nCtrlId, const KRect& rc, bool bVisible) = 0;
    virtual void Notify(KBkNotify& notify) = 0;
    virtual void OpenHref(const KString& strHref) = 0;

protected:
    ~IBkLayoutHost() {}
};

// A piece of laid-out rich text, drawn in one font and colour.
struct KRichFragment {
    KRect rc;
    KString strText;
    KColor crText = 0;
    unsigned nFontWord = 0;
    int nLinkId = 0;
};

class CBkLayout {
public:
    CBkLayout();
    ~CBkLayout();

    void SetHost(IBkLayoutHost* pHost) { m_pHost = pHost; }
    // Builds the item trees from a `layer` document; false when the text is
    // not such a document (the layout is then empty).
    bool Load(const char* pszXml, const CBkResources* pRes);
    bool IsLoaded() const { return m_bLoaded; }

    // The layer.
    KString strTitle;
    int nWidth = 0;
    int nHeight = 0;
    bool bAppWin = false;
    bool bResize = false;
    CBkItem* Header() const { return m_pBands[0].get(); }
    CBkItem* Footer() const { return m_pBands[1].get(); }
    CBkItem* Body() const { return m_pBands[2].get(); }

    // Places the bands in a client area of that size, and every item in them.
    void Place(int cx, int cy);

    // First item of that id: header, body, footer; in each container the
    // direct children first, then each child container depth first.
    CBkItem* FindItem(int nId) const;
    // The item that takes the mouse at a point, or null.
    CBkItem* HitTest(KPoint pt) const;
    // Calls fn for every item in document order (bands: header, body, footer).
    void ForEachItem(const std::function<void(CBkItem&)>& fn) const;
    // Hands every real window its place and visibility again.
    void SyncRealWnds();

    // Item operations: 1 done, 0 not (unknown id, wrong kind, bad markup).
    int SetItemText(int nId, const KString& strText);
    int SetItemAttribute(int nId, const char* pszName, const char* pszValue);
    int SetItemIntAttribute(int nId, const char* pszName, int nValue);
    int SetRichText(int nId, const KString& strMarkup);
    int SetTabTitle(int nId, const KString& strTitle);
    int SetItemVisible(int nId, bool bVisible);
    int GetItemCheck(int nId) const;
    int SetItemCheck(int nId, bool bCheck);
    int DisableItem(int nId);
    int EnableItem(int nId);
    int SetTabCurSel(int nId, int nPage);

    // The mouse, in view coordinates.
    void OnMouseMove(KPoint pt);
    // Presses the item under the point; returns it (null: nothing pressed).
    CBkItem* OnLButtonDown(KPoint pt);
    void OnLButtonUp(KPoint pt);
    void OnMouseLeave();
    // A press here drags the window: the header band, but not on an image
    // button or a link.
    bool IsCaptionPoint(KPoint pt) const;
    CBkItem* HoverItem() const { return m_pHover; }

    // Geometry the drawing side shares.
    KRect TabRect(const CBkItem& tabctrl, int nIndex) const;
    KRect PageArea(const CBkItem& tabctrl) const;
    std::vector<KRichFragment> LayoutRichText(const CBkItem& item) const;

private:
    void Clear();
    bool BuildChildren(CBkItem& parent, const void* pElement);
    void ApplyAttribute(CBkItem& item, const std::string& strName, const std::string& strValue);
    void PlaceItem(CBkItem& item, const KRect& rcParent);
    void PlaceChildren(CBkItem& item);
    KSize NaturalSize(const CBkItem& item) const;
    void Invalidate(const CBkItem& item);
    void SyncRealWndsUnder(CBkItem& item);
    void Click(CBkItem& item, KPoint pt);
    int SelectTab(CBkItem& tabctrl, int nPage);
    int TabAt(const CBkItem& tabctrl, KPoint pt) const;
    void SetHover(CBkItem* pItem);
    bool ParseRuns(const void* pElement, std::vector<KRichRun>& runs) const;
    KString Caption(const char* pszUtf8) const;

    IBkLayoutHost* m_pHost;
    const CBkResources* m_pRes = nullptr;
    std::unique_ptr<CBkItem> m_pBands[3];
    bool m_bLoaded = false;
    KSize m_size;
    CBkItem* m_pHover = nullptr;
    CBkItem* m_pPressed = nullptr;
    bool m_bMouseIn = false;
};

// The host that does nothing: a layout without a window.
IBkLayoutHost* BkNullHost();
