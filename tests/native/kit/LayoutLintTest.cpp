// Loads every shipped layout with the shipped skins, styles and strings and
// checks what the dialogs rely on: layers, bands, ids, kinds and captions,
// and that every class and skin an item names exists.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "BkLayout.h"
#include "FakeHost.h"

namespace {

// Reads the named file from OMBREL_RES_DIR whole and in binary; a file that cannot be opened gives
// an empty string.
std::string ReadRes(const char* pszName)
{
    std::ifstream in(std::string(OMBREL_RES_DIR) + "/" + pszName, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// One shipped layout and what it must report once loaded: its id, title, size, whether it is an
// app window, whether it resizes, and whether it has a header band.
struct KLayer {
    int nId;
    const char* pszFile;
    const char* pszTitle;
    int cx, cy;
    bool bAppWin, bResize, bHeader;
};

// SetUp places each layout at cx by cy, and LayersAndBands expects nWidth and nHeight to equal the
// same numbers.
const KLayer LAYERS[] = {
    { 103, "layout_main.xml", "Ombrel", 800, 540, true, true, true },
    { 104, "layout_quickscan.xml", "", 204, 55, true, true, false },
    { 105, "layout_config.xml", "", 800, 450, false, false, false },
    { 108, "layout_sure.xml", "Ombrel", 340, 140, true, false, true },
    { 109, "layout_progress.xml", "Ombrel", 520, 180, true, false, false },
    { 110, "layout_find.xml", "Ombrel", 415, 220, true, false, true },
    { 111, "layout_formatscan.xml", "", 204, 55, true, true, false },
    { 112, "layout_language.xml", "Ombrel", 400, 240, true, false, true },
};

// An item that a dialog looks up by id in one layout, with the element name its kind must map back
// to.
struct KNamed {
    int nLayout;
    int nId;
    const char* pszElement;
    const char* pszCaption; // null: not checked
};

// Ids may repeat across layouts (111, 120 and 3002 each appear in two), since each entry is looked
// up only in its own layout.
const KNamed ITEMS[] = {
    { 103, 110, "imgbtn", nullptr }, { 103, 115, "imgbtn", nullptr }, { 103, 111, "imgbtn", nullptr },
    { 103, 130, "text", "Version: 2.0.0.0" }, { 103, 131, "text", "[ USB Drive Data Recovery Made Easy ]" },
    { 103, 155, "link", "[ Please click here to download new verion. ]" }, { 103, 117, "text", "Language:" },
    { 103, 118, "dlg", nullptr }, { 103, 132, "text", "English" }, { 103, 120, "tabctrl", nullptr },
    { 103, 1011, "tab", nullptr }, { 103, 1013, "tab", nullptr }, { 103, 254, "dlg", nullptr },
    { 103, 208, "img", nullptr }, { 103, 108, "text", "USB Drive Data Recovery Made Easy!" },
    { 103, 109, "richtext", nullptr }, { 103, 252, "dlg", nullptr }, { 103, 2000, "realwnd", nullptr },
    { 103, 251, "img", nullptr }, { 103, 250, "img", nullptr }, { 103, 205, "text", "Refresh Disk List" },
    { 103, 253, "dlg", nullptr }, { 103, 2699, "dlg", nullptr }, { 103, 2001, "realwnd", nullptr },
    { 103, 2696, "check", "Check All" }, { 103, 2698, "dlg", nullptr }, { 103, 150, "text", "Folders" },
    { 103, 10004, "realwnd", nullptr }, { 103, 10005, "realwnd", nullptr },
    { 103, 2899, "check", "Only display deleted files" }, { 103, 214, "dlg", nullptr },
    { 103, 151, "text", "Return" }, { 103, 215, "dlg", nullptr }, { 103, 152, "text", "Find" },
    { 103, 204, "dlg", nullptr }, { 103, 153, "text", "Recover" }, { 103, 216, "dlg", nullptr },
    { 103, 154, "text", "Back" }, { 103, 3002, "img", nullptr }, { 103, 165, "text", "USB Drive Data Recovery Made Easy!" },
    { 103, 167, "text", "Ombrel For USB drive 2.0.0.0" }, { 103, 136, "richtext", nullptr },
    { 103, 137, "richtext", nullptr }, { 103, 138, "richtext", nullptr }, { 103, 228, "dlg", nullptr },
    { 103, 139, "text", "Click here to help us improve software quality." },
    { 104, 202, "dlg", nullptr }, { 104, 168, "text", "Qucik Scan" },
    { 111, 888, "dlg", nullptr }, { 111, 169, "text", "Unformatting Scan" },
    { 105, 203, "dlg", nullptr }, { 105, 8000, "check", "Adobe Photoshop(.psd)" },
    { 105, 8011, "check", "Sigma X3F Raw(.x3f)" }, { 105, 8012, "check", "ASF,WMA,WMV media file(.asf.wma.wmv.asx)" },
    { 105, 8023, "check", "WAVE media file(.wav)" },
    { 108, 107, "richtext", nullptr }, { 108, 210, "dlg", nullptr }, { 108, 170, "text", "Yes" },
    { 108, 211, "dlg", nullptr }, { 108, 171, "text", "No" },
    { 109, 1600, "progress", nullptr }, { 109, 140, "text", "Folders:" }, { 109, 141, "text", "Files:" },
    { 109, 142, "text", "Last file found:" }, { 109, 106, "text", "0" }, { 109, 105, "text", "0" },
    { 109, 104, "text", "NULL" }, { 109, 143, "text", "Scanning..." }, { 109, 212, "dlg", nullptr },
    { 109, 144, "text", "Pause" }, { 109, 3002, "img", nullptr }, { 109, 213, "dlg", nullptr },
    { 109, 145, "text", "Stop" }, { 109, 3001, "img", nullptr },
    { 110, 160, "text", "File Filter" }, { 110, 161, "text", "File type:" }, { 110, 10006, "realwnd", nullptr },
    { 110, 162, "text", "All or part of the file name:" }, { 110, 10007, "realwnd", nullptr },
    { 110, 2898, "check", "Do not display files of 0 byte in size" }, { 110, 218, "dlg", nullptr },
    { 110, 163, "text", "OK" }, { 110, 219, "dlg", nullptr }, { 110, 164, "text", "Cancel" },
    { 112, 111, "imgbtn", nullptr }, { 112, 2003, "realwnd", nullptr }, { 112, 119, "dlg", nullptr },
    { 112, 120, "dlg", nullptr },
};

// Each test gets fresh resources, a fake host that knows every skin, and all layouts loaded and
// placed.
class LayoutLint : public ::testing::Test {
protected:
    // A failed ASSERT here ends SetUp, and gtest then skips the test body.
    void SetUp() override
    {
        ASSERT_TRUE(res.skins.Load(ReadRes("skins.xml").c_str()));
        ASSERT_TRUE(res.styles.Load(ReadRes("styles.xml").c_str()));
        ASSERT_TRUE(res.strings.Load(ReadRes("strings.xml").c_str()));
        // Every skin the pool knows is given 16 by 16, because CFakeHost returns an empty size for
        // any name it was not told about.
        for (const auto& s : res.skins.All())
            host.mapSkins[s.first] = KSize{ 16, 16 };
        for (const KLayer& l : LAYERS) {
            // operator[] default-constructs each CBkLayout in the map; res and host are declared
            // before layouts, so they are destroyed after them.
            layouts[l.nId].SetHost(&host);
            // The file name in the message shows which layout failed to load.
            ASSERT_TRUE(layouts[l.nId].Load(ReadRes(l.pszFile).c_str(), &res)) << l.pszFile;
            layouts[l.nId].Place(l.cx, l.cy);
        }
    }
    CBkResources res;
    CFakeHost host;
    // Keyed by layer id, matching KLayer::nId and KNamed::nLayout.
    std::map<int, CBkLayout> layouts;
};

} // namespace

// Compares each layout's window attributes with LAYERS, then the sizes and classes of a few bands.
TEST_F(LayoutLint, LayersAndBands)
{
    for (const KLayer& l : LAYERS) {
        const CBkLayout& lay = layouts[l.nId];
        EXPECT_EQ(lay.strTitle, WS(l.pszTitle)) << l.nId;
        EXPECT_EQ(lay.nWidth, l.cx) << l.nId;
        EXPECT_EQ(lay.nHeight, l.cy) << l.nId;
        EXPECT_EQ(lay.bAppWin, l.bAppWin) << l.nId;
        EXPECT_EQ(lay.bResize, l.bResize) << l.nId;
        // Header() is null for a layout without a header band, while every layout must have a
        // body.
        EXPECT_EQ(lay.Header() != nullptr, l.bHeader) << l.nId;
        EXPECT_NE(lay.Body(), nullptr) << l.nId;
    }
    // Main's header band is 70 high and its footer band 35 high at the placed 800 by 540.
    EXPECT_EQ(layouts[103].Header()->rcBox.Height(), 70);
    EXPECT_EQ(layouts[103].Footer()->rcBox.Height(), 35);
    EXPECT_EQ(layouts[108].Header()->strClass, "sure_header_bg");
    EXPECT_EQ(layouts[110].Body()->strClass, "find_body_bg");
}

// Finds each listed item in its layout and checks its kind and, when a caption is given, its
// caption.
TEST_F(LayoutLint, ItemsTheDialogsUse)
{
    for (const KNamed& n : ITEMS) {
        const CBkItem* p = layouts[n.nLayout].FindItem(n.nId);
        // ASSERT ends the test here, because the lines below dereference p.
        ASSERT_NE(p, nullptr) << n.nLayout << "/" << n.nId;
        // EXPECT_STREQ compares the strings' contents, not their pointers.
        EXPECT_STREQ(BkItemElementName(p->eKind), n.pszElement) << n.nLayout << "/" << n.nId;
        if (n.pszCaption) {
            EXPECT_EQ(p->strCaption, WS(n.pszCaption)) << n.nLayout << "/" << n.nId;
        }
        // A realwnd item's control id must equal its own id.
        if (p->eKind == BKITEM_REALWND) {
            EXPECT_EQ(p->nCtrlId, p->nId);
        }
    }
    // Starting states the dialogs rely on.
    EXPECT_TRUE(layouts[103].FindItem(253)->IsHidden());
    EXPECT_TRUE(layouts[103].FindItem(155)->IsHidden());
    EXPECT_EQ(layouts[103].GetItemCheck(2696), 0);
    EXPECT_EQ(layouts[103].FindItem(1011)->strTitle, WS("Removable Disk"));
    EXPECT_EQ(layouts[103].FindItem(3002)->strSkin, "iconback"); // the first of three
    EXPECT_EQ(layouts[109].FindItem(1600)->nMax, 100);
    // The box is compared after Place at 340 by 140, so it depends on that size.
    EXPECT_EQ(layouts[108].FindItem(107)->rcBox, MakeRect(80, 55, 320, 115));
}

// Walks every item in every layout and collects the class and skin names that the loaded pools do
// not know.
TEST_F(LayoutLint, EveryClassAndSkinExists)
{
    std::set<std::string> missing;
    for (auto& entry : layouts) {
        entry.second.ForEachItem([&](CBkItem& item) {
            if (!item.strClass.empty() && !res.styles.Find(item.strClass))
                missing.insert("class " + item.strClass);
            // Five skin fields are checked on each item, and main_header_bg and main_footer_bg may
            // be absent from skins.xml.
            for (const std::string* s : { &item.strSkin, &item.style.strSkin, &item.strTabSkin, &item.strBgSkin, &item.strPosSkin })
                if (!s->empty() && !res.skins.Find(*s) && *s != "main_header_bg" && *s != "main_footer_bg")
                    missing.insert("skin " + *s);
        });
    }
    // These five skin names must exist whether or not a layout item names them.
    for (const char* psz : { "iconstart", "imgquickscan", "imgformatscan", "main_restore", "iconsacning" })
        if (!res.skins.Find(psz))
            missing.insert(psz);
    // The message after << is only evaluated when the expectation fails, so begin() is never read
    // from an empty set; std::set makes it the first missing name in sorted order.
    EXPECT_TRUE(missing.empty()) << *missing.begin();
}
