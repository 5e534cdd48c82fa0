// The measure of whether texts fit their places, on small layouts with the
// fake host (6 pixels a character, 12 high): what counts as a neighbour a
// text runs into, and what is only its background.
#include <gtest/gtest.h>

#include "FakeHost.h"
#include "TextFit.h"

namespace {

const char* const FIT_SKINS =
    "<skins>"
    "<imglst name=\"icon\" src=\"1\"/>"
    "<imglst name=\"picture\" src=\"2\"/>"
    "<imghorzex name=\"band\" src=\"3\" left=\"5\"/>"
    "<imglst name=\"button\" src=\"4\"/>"
    "</skins>";
const char* const FIT_STYLES =
    "<style>"
    "<class name=\"button\" skin=\"button\"/>"
    "<class name=\"centred\" textmode=\"25\"/>"
    "<class name=\"rich\" linespacing=\"15\"/>"
    "</style>";

struct KFitCase {
    const char* pszName;
    const char* pszItems; // the items of a body 400 x 100
};

struct KMisfitCase {
    const char* pszName;
    const char* pszItems;
    int nItemId;
    int nNeed, nRoom;
    int nBlockerId;
    bool bHeight;
};

const KFitCase FITTING[] = {
    { "ShortCaptionBesideItsNeighbour",
      "<check id=\"1\" pos=\"0,10\">aaaaaaaaaaaaa</check><check id=\"2\" pos=\"100,10\">b</check>" },
    { "NeighbourInAnotherRow",
      "<check id=\"1\" pos=\"0,10\">aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa</check><check id=\"2\" pos=\"100,40\">b</check>" },
    { "HiddenNeighbour",
      "<text id=\"1\" pos=\"0,10\">aaaaaaaaaaaaaaaaaaaa</text><text id=\"2\" pos=\"60,10\" show=\"0\">b</text>" },
    { "CentredCaptionClearOfTheButtonsIcon",
      "<dlg id=\"5\" class=\"button\" pos=\"0,0,120,28\"><text id=\"1\" class=\"centred\" pos=\"7,0,-0,-0\">"
      "aaaaaaaaaaaaa</text><img pos=\"7,6\" skin=\"icon\"/></dlg>" },
    // What lies under the text's first pixel is its background: a picture
    // it is written on, and a stretched band that begins further right.
    { "PictureUnderTheText",
      "<img pos=\"0,0\" skin=\"picture\"/><text id=\"1\" pos=\"10,10\">aaaaaaaaaaaaaaaaaaaa</text>" },
    { "StretchedBandBesideTheText",
      "<text id=\"1\" pos=\"10,10\">aaaaaaaaaaaaaaaaaaaa</text><img pos=\"50,0,-0,-0\" skin=\"band\"/>" },
    { "WrappedTextInItsBox",
      "<richtext id=\"1\" class=\"rich\" pos=\"0,0,60,60\"><c>aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa</c></richtext>" },
    // A frame that reaches only into the room under the letters (22 high
    // from 10, the frame from 30) lies under the text, not beside it.
    { "FrameUnderTheCaption",
      "<text id=\"1\" pos=\"20,10\" font=\"0a00\">aaaaa</text><dlg class=\"button\" pos=\"20,30,-0,-0\"/>" },
    // Wrapped text covers its lines, not the rest of its box.
    { "ButtonInTheEmptyPartOfAWrappedTextsBox",
      "<richtext id=\"1\" class=\"rich\" pos=\"10,0,200,60\"><c>aaaa</c></richtext>"
      "<dlg class=\"button\" pos=\"0,40,84,64\"><text id=\"2\" class=\"centred\" pos=\"0,0,-0,-0\">bb</text></dlg>" },
};

const KMisfitCase MISFITS[] = {
    // 30 letters after the box's 17 pixels reach past the next box at 100.
    { "CheckCaptionIntoItsNeighbour",
      "<check id=\"1\" pos=\"0,10\">aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa</check><check id=\"2\" pos=\"100,10\">b</check>",
      1, 180, 83, 2, false },
    { "NaturalTextOutOfItsContainer",
      "<dlg id=\"5\" pos=\"0,0,100,50\"><text id=\"1\" pos=\"10,10\">aaaaaaaaaaaaaaaaaaaa</text></dlg>",
      1, 120, 90, -1, false },
    // A button's centred caption keeps clear of the icon inside the button:
    // from the icon's edge at 23 to the centre at 63, twice.
    { "CentredCaptionOverTheButtonsIcon",
      "<dlg id=\"5\" class=\"button\" pos=\"0,0,120,28\"><text id=\"1\" class=\"centred\" pos=\"7,0,-0,-0\">"
      "aaaaaaaaaaaaaa</text><img pos=\"7,6\" skin=\"icon\"/></dlg>",
      1, 84, 80, 0, false },
    { "CaptionWiderThanItsOwnBox", "<text id=\"1\" class=\"centred\" pos=\"10,10,70,30\">aaaaaaaaaaaa</text>",
      1, 72, 60, -1, false },
    { "LineAcrossTheRow", "<text id=\"1\" pos=\"10,10\">aaaaaaaaaaaaaaaaaaaa</text><hr pos=\"60,0,60,-0\"/>",
      1, 120, 50, 0, false },
    // Wrapped by character at 60 pixels: 30 letters make three lines of 15.
    { "WrappedTextBelowItsBox",
      "<richtext id=\"1\" class=\"rich\" pos=\"0,0,60,35\"><c>aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa</c></richtext>",
      1, 42, 35, -1, true },
    { "WrappedTextOntoTheButtonUnderIt",
      "<richtext id=\"1\" class=\"rich\" pos=\"0,0,60,60\"><c>aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa</c></richtext>"
      "<dlg id=\"7\" class=\"button\" pos=\"0,25,60,50\"/>",
      1, 42, 25, 7, true },
    { "TabTitleWiderThanItsTab",
      "<tabctrl id=\"3\" pos=\"0,0,-0,-0\" tabwidth=\"50\" tabheight=\"20\"><tab id=\"4\" title=\"aaaaaaaaa\"/>"
      "<tab id=\"6\" title=\"aaaaaaaa\"/></tabctrl>",
      4, 54, 50, -1, false },
};

class CFitLayout {
public:
    CFitLayout()
    {
        res.skins.Load(FIT_SKINS);
        res.styles.Load(FIT_STYLES);
        host.mapSkins["icon"] = KSize{ 16, 16 };
        host.mapSkins["picture"] = KSize{ 200, 50 };
        host.mapSkins["band"] = KSize{ 10, 50 };
        host.mapSkins["button"] = KSize{ 120, 28 };
        layout.SetHost(&host);
    }
    std::vector<KTextMisfit> Misfits(const char* pszItems)
    {
        std::string xml = std::string("<layer width=\"400\" height=\"100\"><body>") + pszItems + "</body></layer>";
        EXPECT_TRUE(layout.Load(xml.c_str(), &res));
        layout.Place(400, 100);
        return FindTextMisfits(layout, res, host);
    }

private:
    CBkResources res;
    CFakeHost host;
    CBkLayout layout;
};

class TextFits : public ::testing::TestWithParam<KFitCase> {};

TEST_P(TextFits, NoMisfit)
{
    std::vector<KTextMisfit> misfits = CFitLayout().Misfits(GetParam().pszItems);
    EXPECT_TRUE(misfits.empty()) << misfits.front().nItemId << ": " << DescribeMisfit(misfits.front());
}

INSTANTIATE_TEST_SUITE_P(Layouts, TextFits, ::testing::ValuesIn(FITTING),
                         [](const ::testing::TestParamInfo<KFitCase>& info) { return std::string(info.param.pszName); });

class TextMisfits : public ::testing::TestWithParam<KMisfitCase> {};

TEST_P(TextMisfits, TheOneMisfit)
{
    const KMisfitCase& c = GetParam();
    std::vector<KTextMisfit> misfits = CFitLayout().Misfits(c.pszItems);
    ASSERT_EQ(misfits.size(), 1u);
    const KTextMisfit& m = misfits.front();
    EXPECT_EQ(m.nItemId, c.nItemId);
    EXPECT_EQ(m.nNeed, c.nNeed) << DescribeMisfit(m);
    EXPECT_EQ(m.nRoom, c.nRoom) << DescribeMisfit(m);
    EXPECT_EQ(m.nBlockerId, c.nBlockerId) << DescribeMisfit(m);
    EXPECT_EQ(m.bHeight, c.bHeight);
}

INSTANTIATE_TEST_SUITE_P(Layouts, TextMisfits, ::testing::ValuesIn(MISFITS),
                         [](const ::testing::TestParamInfo<KMisfitCase>& info) { return std::string(info.param.pszName); });

TEST(TextFitReport, SaysTheTwoWidthsAndWhatTheTextRunsInto)
{
    KTextMisfit m;
    m.nNeed = 245;
    m.nRoom = 183;
    m.nBlockerId = 2696;
    EXPECT_EQ(DescribeMisfit(m), "needs 245 px, has 183 px (runs into item 2696)");
    m.bHeight = true;
    m.nBlockerId = -1;
    EXPECT_EQ(DescribeMisfit(m), "needs 245 px, has 183 px in height (out of its place)");
}

} // namespace
