/*
 * Tests CSoftMgrQueryEdit, an edit box that shows strPlaceholder in grey when it is empty and
 * unfocused. It limits typed text to 20 characters and passes Enter to pCallBack. A second edit,
 * other, takes the focus away so that leaving the box can be tested. Text colour is read the way
 * the box is painted: WM_CTLCOLOREDIT is sent to the host, which hands it back to the box.
 */
#include <gtest/gtest.h>

#include "CSoftMgrQueryEdit.h"
#include "ControlsTestHost.h"

namespace {

// Counts Enter presses. The return value is the running count.
class CEnterCounter : public IEditCallBack {
public:
    int nCalls = 0;
    int OnEnterKey() override { return ++nCalls; }
};

class EditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(host.m_hWnd, nullptr);
        CRect rc(10, 10, 210, 32);
        ASSERT_NE(edit.Create(host, &rc, L"", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 0, 10007), nullptr);
        other = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 10, 50, 100, 20, host, nullptr,
                                  ::GetModuleHandleW(nullptr), nullptr);
        ::SetForegroundWindow(host);
        PumpMessages();
    }
    void TearDown() override { ::DestroyWindow(other); }
    std::wstring Text()
    {
        WCHAR sz[128] = {};
        ::GetWindowTextW(edit, sz, 128);
        return sz;
    }
    void Type(const WCHAR* psz)
    {
        // Posts each character as typed input, then pumps, so the box's typing limit applies.
        for (; *psz; ++psz)
            edit.PostMessage(WM_CHAR, *psz, 1);
        PumpMessages();
    }
    // The colour the edit box asks its text to be drawn in, through the
    // parent's reflection.
    COLORREF TextColour(LRESULT* pBrush = nullptr)
    {
        HDC hdc = ::GetDC(edit);
        ::SetTextColor(hdc, RGB(1, 2, 3));
        LRESULT lr = host.SendMessage(WM_CTLCOLOREDIT, (WPARAM)hdc, (LPARAM)edit.m_hWnd);
        COLORREF c = ::GetTextColor(hdc);
        ::ReleaseDC(edit, hdc);
        if (pBrush)
            *pBrush = lr;
        return c;
    }
    CControlsHost& host = SharedHost();
    CSoftMgrQueryEdit edit;
    HWND other = nullptr;
};

} // namespace

TEST_F(EditTest, PlaceholderCycle)
{
    EXPECT_EQ(1, edit.bShowingPlaceholder);
    EXPECT_EQ(nullptr, edit.pCallBack);
    edit.strPlaceholder = L"name";
    edit.SetFocus();
    EXPECT_EQ(0, edit.bShowingPlaceholder);
    ::SetFocus(other);
    EXPECT_EQ(L"name", Text());
    EXPECT_EQ(1, edit.bShowingPlaceholder);
    LRESULT lBrush = 0;
    // While the placeholder shows, the text is grey on the stock white brush.
    EXPECT_EQ(0x666666u, TextColour(&lBrush));
    EXPECT_EQ((LRESULT)::GetStockObject(WHITE_BRUSH), lBrush);

    edit.SetFocus();  // empties the placeholder
    EXPECT_EQ(L"", Text());
    Type(L"abc");
    EXPECT_EQ(L"abc", Text());
    // Typed text is drawn black (0).
    EXPECT_EQ(0u, TextColour());
    ::SetFocus(other);  // text stays, black
    EXPECT_EQ(L"abc", Text());
    EXPECT_EQ(0u, TextColour());

    // Typed text equal to the placeholder goes at the next focus.
    edit.SetWindowText(L"");
    edit.SetFocus();
    Type(L"name");
    // Typed text equal to the placeholder is not flagged as the placeholder, yet it is cleared at
    // the next focus as if it were.
    EXPECT_EQ(0, edit.bShowingPlaceholder);
    ::SetFocus(other);
    EXPECT_EQ(L"name", Text());
    edit.SetFocus();
    EXPECT_EQ(L"", Text());

    // The owner's text: grey when it equals the placeholder.
    edit.SetWindowText(L"name");
    // Text set by the owner is flagged whenever it equals the placeholder.
    EXPECT_EQ(1, edit.bShowingPlaceholder);
    edit.SetWindowText(L"other");
    EXPECT_EQ(0, edit.bShowingPlaceholder);
    edit.SendMessage(WM_SETTEXT, 0, 0);  // a null text counts as empty
    EXPECT_EQ(0, edit.bShowingPlaceholder);
}

TEST_F(EditTest, EmptyPlaceholderMakesTypedTextGrey)
{
    // With an empty placeholder, empty text always counts as the placeholder, so the flag stays at
    // 1 through every focus change, and even typed text is drawn grey.
    edit.SetFocus();  // "" equals the empty placeholder: set to "" again
    EXPECT_EQ(1, edit.bShowingPlaceholder);
    ::SetFocus(other);  // empty: the text is set to "" again
    EXPECT_EQ(1, edit.bShowingPlaceholder);
    edit.SetFocus();  // "" equals the placeholder: set to "" again
    EXPECT_EQ(1, edit.bShowingPlaceholder);
    Type(L"abc");
    EXPECT_EQ(0x666666u, TextColour());
}

TEST_F(EditTest, LimitOfTwentyTypedCharactersAndEnter)
{
    CEnterCounter counter;
    edit.pCallBack = &counter;
    edit.SetFocus();
    edit.SetWindowText(L"abcdefghijklmnopqrs");  // 19
    edit.SendMessage(EM_SETSEL, 19, 19);
    Type(L"t");
    EXPECT_EQ(L"abcdefghijklmnopqrst", Text());
    // The 20th character was accepted; the 21st is refused.
    Type(L"u");
    EXPECT_EQ(L"abcdefghijklmnopqrst", Text());
    edit.SendMessage(EM_SETSEL, 0, -1);
    Type(L"z");  // typing over a selection in a full box is refused too
    EXPECT_EQ(L"abcdefghijklmnopqrst", Text());
    // Enter calls the callback once and inserts nothing.
    Type(L"\r");
    EXPECT_EQ(1, counter.nCalls);
    EXPECT_EQ(L"abcdefghijklmnopqrst", Text());
    edit.SendMessage(EM_SETSEL, 20, 20);
    // Backspace still works in a full box.
    Type(L"\b");
    EXPECT_EQ(L"abcdefghijklmnopqrs", Text());
    edit.SetWindowText(L"abcdefghijklmnopqrstuvwxyz0123");  // not typed: not limited
    EXPECT_EQ(30u, Text().size());

    edit.pCallBack = nullptr;
    edit.SetWindowText(L"abc");
    edit.SendMessage(EM_SETSEL, 3, 3);
    // With no callback, Enter changes nothing and counter stays at 1.
    Type(L"\r");
    EXPECT_EQ(L"abc", Text());
    EXPECT_EQ(1, counter.nCalls);
    EXPECT_EQ(TRUE, edit.SendMessage(WM_SETCURSOR, (WPARAM)edit.m_hWnd, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
}

TEST_F(EditTest, DrawsThePlaceholderGreyAndTextBlack)
{
    edit.strPlaceholder = L"MMMM";
    edit.SetWindowText(L"MMMM");
    CRect rc = edit.GetClientRect();
    CPixels px(rc.Width(), rc.Height());
    px.Fill(RGB(255, 255, 255));
    edit.SendMessage(WM_PRINTCLIENT, (WPARAM)(HDC)px, PRF_CLIENT | PRF_ERASEBKGND);
    px.Save(L"edit.png");
    // Grey "MMMM" marks more than 20 pixels, but none of them is dark under 0x40.
    EXPECT_GT(px.CountIn(rc, [](COLORREF c) { return c != RGB(255, 255, 255); }), 20);
    EXPECT_EQ(0, px.CountIn(rc, [](COLORREF c) { return IsDark(c, 0x40); }));

    edit.SetWindowText(L"WWWW");
    px.Fill(RGB(255, 255, 255));
    edit.SendMessage(WM_PRINTCLIENT, (WPARAM)(HDC)px, PRF_CLIENT | PRF_ERASEBKGND);
    // Once the text no longer equals the placeholder, "WWWW" is drawn dark.
    EXPECT_GT(px.CountIn(rc, [](COLORREF c) { return IsDark(c, 0x40); }), 10);
}
