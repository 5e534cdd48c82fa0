/*
 * Checks that BkNavigatePath passes each underscore-separated step to the navigator in order, and
 * stops at the first step whose Navigate returns null.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BkNavigator.h"

namespace {

class CRecorder : public CBkNavigator {
public:
    CBkNavigator* Navigate(const KString& strName) override
    {
        vecNames.push_back(strName);
        // Returning null for UI is what ends the second walk after one step.
        return strName == AsciiToWide("UI") ? nullptr : this;
    }
    std::vector<KString> vecNames;
};

} // namespace

TEST(BkNavigator, PathIsSplitAtUnderscoresUntilAStepEndsIt)
{
    CRecorder nav;
    BkNavigatePath(&nav, AsciiToWide("URL_http://a_b"));
    ASSERT_EQ(nav.vecNames.size(), 3u);
    EXPECT_EQ(nav.vecNames[1], AsciiToWide("http://a"));

    CRecorder stop;
    BkNavigatePath(&stop, AsciiToWide("UI_TrayStart"));
    EXPECT_EQ(stop.vecNames.size(), 1u);
}
