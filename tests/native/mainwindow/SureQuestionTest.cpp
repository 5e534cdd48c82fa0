/*
 * Checks ApplySureQuestion, which fills the confirmation box. For each mode it sets the question's
 * rich text in item 107; in the return mode it first moves that item. It then sets the Yes and No
 * captions in 170 and 171, even for an unknown mode. SureLayout loads the real layout_sure.xml
 * with the program's styles and a null host, so the effect on the placed items can be checked
 * through CLayoutItemView.
 */
#include "SureQuestion.h"

#include <gtest/gtest.h>

#include "RecordingView.h"

namespace {

SureTexts Texts()
{
    SureTexts t;
    t.strClose = U("<c color=\"000000\">close?</c>");
    t.strQuick = U("<c color=\"000000\">quick?</c>");
    t.strReturn = U("<c color=\"000000\">return?</c>");
    t.strFormat = U("<c color=\"000000\">format?</c>");
    t.strYes = U("Ja");
    t.strNo = U("Nein");
    return t;
}

// The confirmation box's own layout, placed at its size.
class SureLayout : public ::testing::Test {
protected:
    // The styles must be in res before the layout is loaded against it.
    void SetUp() override
    {
        ASSERT_TRUE(res.styles.Load(ReadRes("styles.xml").c_str()));
        layout.SetHost(BkNullHost());
        ASSERT_TRUE(layout.Load(ReadRes("layout_sure.xml").c_str(), &res));
        // Placed at the layout's own declared size, which gives the question its box of
        // 80,55,320,115.
        layout.Place(layout.nWidth, layout.nHeight);
    }
    // Joins the text of every run and leaves out the markup, so the checks compare only the words.
    std::string Question() const
    {
        std::string str;
        for (const KRichRun& run : layout.FindItem(ID_SURE_QUESTION)->vecRuns)
            str += WideToUtf8(run.strText);
        return str;
    }
    CBkResources res;
    CBkLayout layout;
};

} // namespace

TEST(SureQuestion, EachModeSetsItsQuestionThenTheButtons)
{
    const std::string strButtons[] = {"text 170 Ja", "text 171 Nein"};
    const struct {
        int nMode;
        std::vector<std::string> vecCalls;
    } cases[] = {
        {SURE_CLOSE, {"rich 107 <c color=\"000000\">close?</c>"}},
        {SURE_QUICK_SCAN, {"rich 107 <c color=\"000000\">quick?</c>"}},
        {SURE_RETURN, {"attr 107 pos=80,15,308,90", "rich 107 <c color=\"000000\">return?</c>"}},
        {SURE_FORMAT_SCAN, {"rich 107 <c color=\"000000\">format?</c>"}},
        {4, {}},
        {-1, {}},
    };
    for (const auto& c : cases) {
        CRecordingView view;
        ApplySureQuestion(view, c.nMode, Texts());
        std::vector<std::string> vecExpected = c.vecCalls;
        vecExpected.insert(vecExpected.end(), std::begin(strButtons), std::end(strButtons));
        EXPECT_EQ(view.vecCalls, vecExpected) << c.nMode;
    }
}

// In the return mode the question's top moves from 55 to 40 and its right edge from 320 to 308,
// while its bottom stays at 115.
TEST_F(SureLayout, ReturnQuestionMovesUpAndNarrows)
{
    CLayoutItemView view(layout);
    EXPECT_EQ(layout.FindItem(ID_SURE_QUESTION)->rcBox, MakeRect(80, 55, 320, 115));
    ApplySureQuestion(view, SURE_RETURN, Texts());
    EXPECT_EQ(layout.FindItem(ID_SURE_QUESTION)->rcBox, MakeRect(80, 40, 308, 115));
    EXPECT_EQ(Question(), "return?");
    EXPECT_EQ(layout.FindItem(ID_SURE_YES_TEXT)->strCaption, WS("Ja"));
    EXPECT_EQ(layout.FindItem(ID_SURE_NO_TEXT)->strCaption, WS("Nein"));
}

// An unclosed tag, a stray closing tag and crossed tags are each turned down. The layout keeps its
// own question and its box.
TEST_F(SureLayout, QuestionThatIsNotMarkupLeavesTheLayoutsQuestion)
{
    CLayoutItemView view(layout);
    for (const char* pszBad : {"<c color=\"000000\">unclosed", "</c>", "<c><b>crossed</c></b>"}) {
        SureTexts texts = Texts();
        texts.strClose = U(pszBad);
        ApplySureQuestion(view, SURE_CLOSE, texts);
        EXPECT_EQ(Question(), "Are you sure want to Close?") << pszBad;
        EXPECT_EQ(layout.FindItem(ID_SURE_QUESTION)->rcBox, MakeRect(80, 55, 320, 115));
    }
}
