#include "WebAddress.h"

#include <gtest/gtest.h>

#include <map>

#include "BkLayout.h"
#include "RecordingView.h"

TEST(WebAddress, PageOfAnAddressOnTheDefaultHost)
{
    const struct {
        const char* pszAddress;
        const char* pszPage; // null: not on the default host
    } cases[] = {
        {"http://www.ombrel.example/contact/", "contact/"},
        {"http://www.ombrel.example/", ""},
        {"http://www.ombrel.example/features.php", "features.php"},
        {"http://www.ombrel.example", nullptr},
        {"https://www.ombrel.example/contact/", nullptr},
        {"http://www.ombrel.example.evil/contact/", nullptr},
        {"http://ombrel.example/contact/", nullptr},
        {"www.ombrel.example", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        KString strPage;
        // strPage is compared only when the call returns true; what it holds after false is not
        // checked.
        bool bOnHost = WebPageOfAddress(WS(c.pszAddress), WS("www.ombrel.example"), strPage);
        EXPECT_EQ(bOnHost, c.pszPage != nullptr) << c.pszAddress;
        if (c.pszPage) {
            EXPECT_EQ(WideToUtf8(strPage), c.pszPage) << c.pszAddress;
        }
    }
}

// The main window moves every link of its layout onto the configured host,
// so each must be written on the default host, and a caption that shows
// where it leads must show the whole address, or the host alone.
TEST(WebAddress, MainLayoutLinksAreOnTheDefaultHost)
{
    CBkResources res;
    CBkLayout layout;
    layout.SetHost(BkNullHost());
    ASSERT_TRUE(layout.Load(ReadRes("layout_main.xml").c_str(), &res));
    std::map<std::string, std::string> mapLinks; // page -> caption
    layout.ForEachItem([&](CBkItem& item) {
        if (item.eKind != BKITEM_LINK)
            return;
        KString strPage;
        EXPECT_TRUE(WebPageOfAddress(item.strHref, WS("www.ombrel.example"), strPage)) << WideToUtf8(item.strHref);
        mapLinks[WideToUtf8(strPage)] = WideToUtf8(item.strCaption);
    });
    // Pages are the keys, so two links to one page would share an entry; four entries means four
    // distinct pages, all on the default host.
    ASSERT_EQ(mapLinks.size(), 4u);
    EXPECT_EQ(mapLinks["features.php"], "[ Please click here to download new verion. ]");
    for (const char* pszPage : {"docs/tutorials/", "contact/"})
        EXPECT_EQ(mapLinks[pszPage], std::string("http://www.ombrel.example/") + pszPage);
    EXPECT_EQ(mapLinks[""], "www.ombrel.example");
    EXPECT_EQ(layout.FindItem(155)->strHref, WS("http://www.ombrel.example/features.php"));
}

TEST(WebAddress, MainLayoutLinksMoveToTheConfiguredHost)
{
    CBkResources res;
    CBkLayout layout;
    layout.SetHost(BkNullHost());
    ASSERT_TRUE(layout.Load(ReadRes("layout_main.xml").c_str(), &res));
    // The expected map shows the callback's result used as each link's new address, and as the
    // caption wherever the caption showed the full old address. The caption that showed only the
    // host becomes help.test, and the remaining caption is left as it was.
    MoveLinksToWebHost(layout, WS("www.ombrel.example"), WS("help.test"),
                       [](const KString& strPage) { return WS("http://help.test/") + strPage; });
    std::map<std::string, std::string> mapLinks; // address -> caption
    layout.ForEachItem([&](CBkItem& item) {
        if (item.eKind == BKITEM_LINK)
            mapLinks[WideToUtf8(item.strHref)] = WideToUtf8(item.strCaption);
    });
    EXPECT_EQ(mapLinks, (std::map<std::string, std::string>{
                            {"http://help.test/features.php", "[ Please click here to download new verion. ]"},
                            {"http://help.test/docs/tutorials/", "http://help.test/docs/tutorials/"},
                            {"http://help.test/contact/", "http://help.test/contact/"},
                            {"http://help.test/", "help.test"},
                        }));
}
