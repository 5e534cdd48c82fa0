/*
 * Runs navigation paths through BkNavigatePath into a module navigator whose step is
 * ModuleNavigateStep. The hooks record opened URLs and exit codes instead of acting on them. For
 * each path the test checks what was opened, which exits were asked for, which names reached the
 * main window's navigator and whether the main window stays shown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Navigation.h"

namespace {

// The hooks append to these globals, and every case clears them before it runs.
std::vector<std::string> g_vecOpened;
std::vector<int> g_vecExits;

void FakeOpen(const CString& strUrl) { g_vecOpened.push_back(strUrl.ToUtf8()); }
void FakeExit(int nCode) { g_vecExits.push_back(nCode); }

const CNavigationHooks HOOKS = {FakeOpen, FakeExit};

// The main window's navigator takes no further name.
class CMainNavigator : public CBkNavigator {
public:
    CBkNavigator* Navigate(const KString& strName) override
    {
        vecNames.push_back(CString(strName.c_str(), int(strName.size())).ToUtf8());
        return nullptr;
    }
    std::vector<std::string> vecNames;
};

class CModuleNavigator : public CBkNavigator {
public:
    CBkNavigator* Navigate(const KString& strName) override
    {
        // ModuleNavigateStep may hand the rest of the path to main or url, and may clear
        // bShowMainWindow through its reference.
        return ModuleNavigateStep(strName, bShowMainWindow, &main, &url, HOOKS);
    }
    BOOL bShowMainWindow = TRUE;
    CMainNavigator main;
    // The URL navigator is given the same hooks, so the URLs it opens land in g_vecOpened.
    COmbrelUrlNavigator url{&HOOKS};
};

} // namespace

TEST(Navigation, PathsAndTheirEffects)
{
    // Step names match whatever their case, and '_' ends a step. "ui_more" passes "more" to the
    // main navigator, and a URL is cut at its next '_'. Only http and https URLs are opened, the
    // scheme in any case, and a scheme alone opens nothing. The braced identifier asks for exit
    // code 0 and keeps the window shown, while an unknown or empty path changes nothing.
    struct Case {
        const char* path;
        std::vector<std::string> opened;
        std::vector<int> exits;
        std::vector<std::string> mainNames;
        bool bShown;
    } cases[] = {
        {"UI", {}, {}, {}, true},
        {"ui_more", {}, {}, {"more"}, true},
        {"TrayStart", {}, {}, {}, false},
        {"URL_http://example.test/a_b", {"http://example.test/a"}, {}, {}, false},
        {"url_HTTPS://example.test", {"HTTPS://example.test"}, {}, {}, false},
        {"URL_C:\\Windows\\system32\\calc.exe", {}, {}, {}, false},
        {"URL_file:///etc/passwd", {}, {}, {}, false},
        {"URL_http://", {}, {}, {}, false},
        {"{B2C96360-9354-4686-A04B-0F9870D892C9}", {}, {0}, {}, true},
        {"{b2c96360-9354-4686-a04b-0f9870d892c9}_UI", {}, {0}, {}, true},
        {"Unknown_UI", {}, {}, {}, true},
        {"", {}, {}, {}, true},
    };
    for (const Case& c : cases) {
        g_vecOpened.clear();
        g_vecExits.clear();
        CModuleNavigator module;
        CString strPath = CString::FromUtf8(c.path);
        // The KString is built from the CString's characters and its length.
        BkNavigatePath(&module, KString(strPath.GetString(), size_t(strPath.GetLength())));
        EXPECT_EQ(g_vecOpened, c.opened) << c.path;
        EXPECT_EQ(g_vecExits, c.exits) << c.path;
        EXPECT_EQ(module.main.vecNames, c.mainNames) << c.path;
        EXPECT_EQ(bool(module.bShowMainWindow), c.bShown) << c.path;
    }
}
