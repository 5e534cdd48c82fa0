// The report list's column header: the list control's own header window,
// subclassed, painted from skin bitmap 1000 and given a fixed height when
// its owner asks for one.
#pragma once

#include "WlControls.h"

class CHeaderCtrlEx : public CWindowImpl<CHeaderCtrlEx, CHeaderCtrl> {
public:
    CHeaderCtrlEx();
    ~CHeaderCtrlEx();

    HBITMAP hBackBitmap = nullptr;  // borrowed from the kit's pool
    HFONT hDefaultFont = nullptr;   // borrowed from the kit's pool
    HFONT hTextFont = nullptr;      // the owner's; null = the default font
    int nHeight = -1;               // -1 = the height the header computes

    // Paints the whole header onto a device context.
    void PaintHeader(HDC hdc);

    WL_BEGIN_MSG_MAP(CHeaderCtrlEx)
        WL_MESSAGE_HANDLER(WM_PAINT, OnPaint)
        WL_MESSAGE_HANDLER(WM_PRINTCLIENT, OnPrintClient)
        WL_MESSAGE_HANDLER(WM_ERASEBKGND, OnEraseBackground)
        WL_MESSAGE_HANDLER(HDM_LAYOUT, OnHeaderLayout)
    WL_END_MSG_MAP()

private:
    LRESULT OnPaint(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnPrintClient(UINT, WPARAM wParam, LPARAM, BOOL&);
    LRESULT OnEraseBackground(UINT, WPARAM, LPARAM, BOOL&) { return 1; }
    LRESULT OnHeaderLayout(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL&);
};
