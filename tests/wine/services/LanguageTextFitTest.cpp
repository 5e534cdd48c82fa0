// Every text of every language, the built-in English and each installed
// language file, fits the place its window gives it: the texts are applied
// as the program applies them (the table of translated texts, the readers
// of its globals), the windows placed by the kit's own code at the sizes
// the program gives them, and the texts measured by GDI in the fonts the
// kit draws them with. Each window is also drawn, for a person to look at,
// into text_fit\<language>_<window>.png beside this program.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "BkDialogView.h"
#include "BkPools.h"
#include "CLanguageText.h"
#include "FileVersion.h"
#include "KitTestDialog.h"
#include "LanguageTable.h"
#include "MainWindowLooks.h"
#include "ResultsPage.h"
#include "ScanMode.h"
#include "ScanPanelPlacement.h"
#include "ServicesHarness.h"
#include "SureQuestion.h"
#include "TextFit.h"
#include "WinProfileStore.h"
#include "WlGdi.h"
#include "WlGdiPlus.h"

using namespace services_test;

namespace {

std::string Utf8(const CString& str) { return WideToUtf8(ToKString(str)); }

// Reads a language file through the platform's profile functions, or gives
// the built-in texts, and knows which key it read last.
class CKeyedReader : public IProfileStore {
public:
    explicit CKeyedReader(bool bBuiltIn) : m_bBuiltIn(bBuiltIn) {}
    CString ReadString(const CString& strFile, const WCHAR* pszSection, const WCHAR* pszKey, const WCHAR* pszDefault,
                       int cchBuffer) override
    {
        strKey = WideToUtf8(pszKey);
        return m_bBuiltIn ? CString(pszDefault) : m_store.ReadString(strFile, pszSection, pszKey, pszDefault, cchBuffer);
    }
    int ReadInt(const CString& strFile, const WCHAR* pszSection, const WCHAR* pszKey, int nDefault) override
    {
        return m_store.ReadInt(strFile, pszSection, pszKey, nDefault);
    }
    bool WriteString(const CString&, const WCHAR*, const WCHAR*, const WCHAR*) override { return true; }
    std::string strKey;

private:
    bool m_bBuiltIn;
    CWinProfileStore m_store;
};

struct KKeyedText {
    std::string strKey;
    CString strText;
};

// Where the table of translated texts puts each text, by key.
class CTextRecorder : public ILanguageTarget {
public:
    explicit CTextRecorder(const CKeyedReader& reader) : m_reader(reader) {}
    void SetItemText(int nItem, const CString& s) override { vecItems.push_back({nItem, false, Keyed(s)}); }
    void SetRichText(int nItem, const CString& s) override { vecItems.push_back({nItem, true, Keyed(s)}); }
    void SetTabTitle(int nTab, const CString& s) override { mapTabs[nTab] = Keyed(s); }
    void SetColumnTitle(int nList, int nColumn, const CString& s) override { mapColumns[{nList, nColumn}] = Keyed(s); }
    void SetGlobal(LanguageGlobal e, const CString& s) override { globals[e] = Keyed(s); }
    void SetPanelText(LanguagePanel e, int nItem, const CString& s) override { mapPanels[e] = {nItem, false, Keyed(s)}; }
    void SetMember(LanguageMember e, const CString& s) override { members[e] = Keyed(s); }
    void SaveLanguage(const CString&) override {}
    void VisitTabs() override {}

    struct KItemText {
        int nItem;
        bool bRich;
        KKeyedText text;
    };
    std::vector<KItemText> vecItems;
    std::map<int, KKeyedText> mapTabs;
    std::map<std::pair<int, int>, KKeyedText> mapColumns;
    std::map<int, KItemText> mapPanels;
    KKeyedText globals[LAN_GLOBAL_COUNT];
    KKeyedText members[2];

private:
    KKeyedText Keyed(const CString& s) const { return KKeyedText{m_reader.strKey, s}; }
    const CKeyedReader& m_reader;
};

// One language's texts: the built-in ones, or a language file's.
struct KLanguage {
    std::string strName; // its folder's name, or "built-in"
    CString strPath;
    CString strDisplayName, strTranslator; // as the language picker lists them
};

std::vector<KLanguage> Languages()
{
    std::vector<KLanguage> out = {{"built-in", CString(), CString(), CString()}};
    CLanguageText langText;
    if (langText.EnumLanguageFolders() == 1)
        langText.LoadLanguageInfos();
    std::vector<CString> vecNames = langText.GetLanguageNames();
    std::vector<CString> vecTranslators = langText.GetTranslators();
    for (size_t i = 0; i < langText.GetLanguageCount(); ++i) {
        std::wstring strPath = langText.GetLanguageIniPathAt(i).GetString();
        std::wstring strFolder = strPath.substr(0, strPath.rfind(L'\\'));
        out.push_back({WideToUtf8(strFolder.substr(strFolder.rfind(L'\\') + 1)), CString(strPath.c_str()), vecNames[i],
                       vecTranslators[i]});
    }
    return out;
}

CString ProgramVersion() { return GetFileVersionString(CString(ProgramFile(L"Ombrel.exe").c_str())); }

// A window of the program as a kit view, not shown, at the size the
// program gives it (0: the layout's own); its items are read back and the
// view draws it into a picture.
class CPlacedWindow {
public:
    CPlacedWindow(UINT uLayout, int cx, int cy)
    {
        if (!view.LoadLayout(uLayout))
            return;
        RECT rc = {0, 0, cx ? cx : view.Layout().nWidth, cy ? cy : view.Layout().nHeight};
        m_hHost = MakeHostWindow(rc.right, rc.bottom, WS_POPUP);
        bPlaced = view.CreateView(m_hHost, rc) != nullptr;
    }
    ~CPlacedWindow()
    {
        if (view.m_hWnd)
            view.DestroyWindow();
        if (m_hHost)
            ::DestroyWindow(m_hHost);
    }
    CPlacedWindow(const CPlacedWindow&) = delete;
    CPlacedWindow& operator=(const CPlacedWindow&) = delete;

    void Save(const std::wstring& strFile)
    {
        CRect rc = view.GetClientRect();
        CClientDc screen(nullptr);
        CMemoryDc mem(screen, rc.Width(), rc.Height());
        view.DrawAll(mem);
        ::GdiFlush();
        CGpImage img;
        EXPECT_TRUE(img.FromBitmap(mem.Bitmap()) && img.SavePng(strFile.c_str())) << WideToUtf8(strFile);
    }

    CBkDialogView view;
    bool bPlaced = false;

private:
    HWND m_hHost = nullptr;
};

class CResultsPage : public IResultsPageView {
public:
    explicit CResultsPage(CBkDialogView& view) : m_view(view) {}
    void SetItemVisible(int nId, bool b) override { m_view.SetItemVisible(UINT(nId), b); }
    void SetItemCheck(int nId, bool b) override { m_view.SetItemCheck(UINT(nId), b); }
    void EnableItem(int nId) override { m_view.EnableItem(UINT(nId)); }
    void DisableItem(int nId) override { m_view.DisableItem(UINT(nId)); }
    void SetItemAttribute(int nId, const char* n, const char* v) override { m_view.SetItemAttribute(UINT(nId), n, v); }

private:
    CBkDialogView& m_view;
};

// Which key gave each item its text, for the report.
typedef std::map<int, std::string> KeyMap;

void SetText(CBkDialogView& view, KeyMap& keys, int nItem, const KKeyedText& text)
{
    view.SetItemText(UINT(nItem), text.strText.GetString());
    keys[nItem] = text.strKey;
}

// The main window as the language leaves it.
void ApplyToMainWindow(CBkDialogView& view, KeyMap& keys, const CTextRecorder& rec)
{
    for (const CTextRecorder::KItemText& t : rec.vecItems) {
        if (t.bRich)
            view.SetRichText(UINT(t.nItem), t.text.strText.GetString());
        else
            view.SetItemText(UINT(t.nItem), t.text.strText.GetString());
        keys[t.nItem] = t.text.strKey;
    }
    for (const auto& tab : rec.mapTabs) {
        view.SetTabTitle(UINT(tab.first), tab.second.strText.GetString());
        keys[tab.first] = tab.second.strKey;
    }
}

void Hover(CBkDialogView& view, KeyMap& keys, const CTextRecorder& rec, int64_t nPanel)
{
    HoverTexts texts;
    texts.strProTitle = rec.members[LAN_MEMBER_PRO_TITLE].strText;
    texts.strProText = rec.members[LAN_MEMBER_PRO_TEXT].strText;
    texts.strQuickTitle = rec.globals[LAN_QUICK_TITLE].strText;
    texts.strQuickText = rec.globals[LAN_QUICK_TEXT].strText;
    texts.strFormatTitle = rec.globals[LAN_FORMAT_TITLE].strText;
    texts.strFormatText = rec.globals[LAN_FORMAT_TEXT].strText;
    CLayoutItemView items(view.Layout());
    ApplyScanPanelHover(items, nPanel, texts);
    keys[ID_HOVER_TITLE] = rec.globals[nPanel == HOVER_QUICK_SCAN ? LAN_QUICK_TITLE : LAN_FORMAT_TITLE].strKey;
    keys[ID_HOVER_TEXT] = rec.globals[nPanel == HOVER_QUICK_SCAN ? LAN_QUICK_TEXT : LAN_FORMAT_TEXT].strKey;
}

void AskSure(CBkDialogView& view, KeyMap& keys, const CTextRecorder& rec, int nMode)
{
    const LanguageGlobal QUESTIONS[] = {LAN_SURE_CLOSE, LAN_SURE_QUICK, LAN_SURE_RETURN, LAN_SURE_FORMAT};
    SureTexts texts;
    texts.strClose = rec.globals[LAN_SURE_CLOSE].strText;
    texts.strQuick = rec.globals[LAN_SURE_QUICK].strText;
    texts.strReturn = rec.globals[LAN_SURE_RETURN].strText;
    texts.strFormat = rec.globals[LAN_SURE_FORMAT].strText;
    texts.strYes = rec.globals[LAN_SURE_YES].strText;
    texts.strNo = rec.globals[LAN_SURE_NO].strText;
    CLayoutItemView items(view.Layout());
    ApplySureQuestion(items, nMode, texts);
    keys[ID_SURE_QUESTION] = rec.globals[QUESTIONS[nMode]].strKey;
    keys[ID_SURE_YES_TEXT] = rec.globals[LAN_SURE_YES].strKey;
    keys[ID_SURE_NO_TEXT] = rec.globals[LAN_SURE_NO].strKey;
}

// The progress dialog's items and the file filter's, with the texts their
// dialogs put there when they open (the progress dialog's Pause becomes
// Continue while paused).
struct KGlobalPlace {
    int nItem;
    LanguageGlobal eGlobal;
};

const KGlobalPlace PROGRESS_SCANNING[] = {
    {140, LAN_SCAN_FOLDER}, {141, LAN_SCAN_FILE}, {142, LAN_SCAN_LAST},
    {143, LAN_SCAN_TEXT},   {144, LAN_SCAN_BTN_PAUSE}, {145, LAN_SCAN_BTN_STOP},
};
const KGlobalPlace PROGRESS_RECOVERING_PAUSED[] = {
    {140, LAN_SCAN_FOLDER}, {141, LAN_SCAN_FILE}, {142, LAN_SCAN_LAST},
    {143, LAN_REC_TEXT},    {144, LAN_SCAN_BTN_CON}, {145, LAN_SCAN_BTN_STOP},
};
const KGlobalPlace FILE_FILTER[] = {
    {160, LAN_FIND_TITLE},      {161, LAN_FIND_CMB_TEXT}, {162, LAN_FIND_EDIT_TEXT},
    {2898, LAN_FIND_BYTE_TEXT}, {163, LAN_FIND_BTN_OK},   {164, LAN_FIND_BTN_CANCLE},
};

typedef std::function<void(CBkDialogView&, KeyMap&, const CTextRecorder&)> SetUpFn;

struct KScene {
    const char* pszName;
    UINT uLayout;
    SetUpFn fnSetUp; // null: no language reaches the window; its own texts are measured once
    int cx = 0, cy = 0;
};

void ShowResults(CBkDialogView& view, UINT uShown, UINT uHidden)
{
    CResultsPage page(view);
    ShowResultsPage(page, SCAN_MODE_QUICK);
    view.SetItemVisible(uShown, TRUE);
    view.SetItemVisible(uHidden, FALSE);
}

// The main window as the language leaves it, then changed as the program
// changes it.
SetUpFn MainWindow(SetUpFn fnThen)
{
    return [fnThen](CBkDialogView& view, KeyMap& keys, const CTextRecorder& rec) {
        ApplyToMainWindow(view, keys, rec);
        fnThen(view, keys, rec);
    };
}

SetUpFn PanelCaption(LanguagePanel ePanel)
{
    return [ePanel](CBkDialogView& view, KeyMap& keys, const CTextRecorder& rec) {
        const CTextRecorder::KItemText& t = rec.mapPanels.at(ePanel);
        SetText(view, keys, t.nItem, t.text);
    };
}

SetUpFn SureBox(int nMode)
{
    return [nMode](CBkDialogView& view, KeyMap& keys, const CTextRecorder& rec) { AskSure(view, keys, rec, nMode); };
}

template <size_t N>
SetUpFn GlobalTexts(const KGlobalPlace (&places)[N])
{
    return [&places](CBkDialogView& view, KeyMap& keys, const CTextRecorder& rec) {
        for (const KGlobalPlace& p : places)
            SetText(view, keys, p.nItem, rec.globals[p.eGlobal]);
    };
}

// The windows as the program shows them, each in the states that change
// its texts or their neighbours.
std::vector<KScene> Scenes()
{
    KRect rcQuick, rcFormat;
    PlaceScanPanels(1, MakeRect(0, 0, 800, 540), rcQuick, rcFormat);
    auto Nothing = [](CBkDialogView&, KeyMap&, const CTextRecorder&) {};
    return {
        {"main_drive_page", 103, MainWindow(Nothing)},
        {"main_quick_scan_hovered", 103,
         MainWindow([](CBkDialogView& v, KeyMap& k, const CTextRecorder& r) { Hover(v, k, r, HOVER_QUICK_SCAN); })},
        {"main_unformatting_scan_hovered", 103,
         MainWindow([](CBkDialogView& v, KeyMap& k, const CTextRecorder& r) { Hover(v, k, r, HOVER_FORMAT_SCAN); })},
        {"main_results", 103,
         MainWindow([](CBkDialogView& v, KeyMap&, const CTextRecorder&) { ShowResults(v, ID_RETURN, ID_BACK); })},
        {"main_results_found", 103,
         MainWindow([](CBkDialogView& v, KeyMap&, const CTextRecorder&) { ShowResults(v, ID_BACK, ID_RETURN); })},
        {"main_help", 103, MainWindow([](CBkDialogView& v, KeyMap&, const CTextRecorder&) { v.SetTabCurSel(ID_TABS, 1); })},
        {"quick_scan_panel", 104, PanelCaption(LAN_PANEL_QUICK), rcQuick.Width(), rcQuick.Height()},
        {"unformatting_scan_panel", 111, PanelCaption(LAN_PANEL_FORMAT), rcFormat.Width(), rcFormat.Height()},
        {"sure_close", 108, SureBox(SURE_CLOSE)},
        {"sure_quick_scan", 108, SureBox(SURE_QUICK_SCAN)},
        {"sure_return", 108, SureBox(SURE_RETURN)},
        {"sure_unformatting_scan", 108, SureBox(SURE_FORMAT_SCAN)},
        {"progress_scanning", 109, GlobalTexts(PROGRESS_SCANNING)},
        {"progress_recovering_paused", 109, GlobalTexts(PROGRESS_RECOVERING_PAUSED)},
        {"file_filter", 110, GlobalTexts(FILE_FILTER)},
        {"language_picker", 112, nullptr},
        // The main window gives the page this size when it makes it.
        {"file_types", 105, nullptr, 784, 426},
    };
}

// The lists' column titles: each list's columns as the program makes them
// (the widths stay whatever the language), the font its header draws with,
// and the header's inset of 2 pixels on either side.
struct KColumns {
    int nList;
    std::vector<int> vecWidths;
    bool bOwnFont; // the drive list's header has a font of its own
};

const KColumns COLUMNS[] = {
    {ID_DRIVE_LIST, {140, 120, 120, 130}, true},
    {ID_FILE_LIST, {130, 170, 80, 80, 80}, false},
};
const int HEADER_TEXT_INSET = 2;

// The language picker's rows: a language's name after its flag, its
// translator in the next column, each cell 3 pixels in from its edges.
const int PICKER_NAME_COLUMN = 180;
const int PICKER_TRANSLATOR_COLUMN = 150;
const int PICKER_FLAG = 18;
const int CELL_MARGIN = 3;

// The drive list's header font, as the main window makes it.
HFONT HeaderFont() { return ::CreateFontW(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, L"MS Sans Serif"); }

int TextWidth(HFONT hFont, const CString& str)
{
    CClientDc screen(nullptr);
    CSelectObj font(screen, hFont);
    SIZE sz = {};
    ::GetTextExtentPoint32W(screen, str.GetString(), str.GetLength(), &sz);
    return sz.cx;
}

// One misfit, for the report.
std::string Report(const std::string& strLanguage, const std::string& strWhere, const std::string& strKey,
                   const CString& strText, const std::string& strHow)
{
    return strLanguage + ": " + (strKey.empty() ? "its own text" : strKey) + " \"" + Utf8(strText) + "\" in " +
           strWhere + ": " + strHow;
}

// A text on one line in a place of a fixed width.
void CheckWidth(const std::string& strLanguage, const std::string& strWhere, const KKeyedText& text, HFONT hFont,
                int nRoom, std::vector<std::string>& out)
{
    KTextMisfit m;
    m.nNeed = TextWidth(hFont, text.strText);
    m.nRoom = nRoom;
    if (m.nNeed > m.nRoom)
        out.push_back(Report(strLanguage, strWhere, text.strKey, text.strText, DescribeMisfit(m)));
}

void CheckWindows(const KLanguage& language, const CTextRecorder& rec, const std::wstring& strPictures,
                  std::vector<std::string>& out)
{
    for (const KScene& scene : Scenes()) {
        if (!scene.fnSetUp && !language.strPath.IsEmpty())
            continue;
        CPlacedWindow wnd(scene.uLayout, scene.cx, scene.cy);
        if (!wnd.bPlaced) {
            out.push_back(language.strName + ": cannot place " + scene.pszName);
            continue;
        }
        KeyMap keys;
        if (scene.fnSetUp)
            scene.fnSetUp(wnd.view, keys, rec);
        for (const KTextMisfit& m :
             FindTextMisfits(wnd.view.Layout(), CBkResourceLoader::Shared(), static_cast<IBkLayoutHost&>(wnd.view))) {
            auto it = keys.find(m.nItemId);
            std::string strWhere = std::string(scene.pszName) + ", item " + std::to_string(m.nItemId);
            out.push_back(Report(language.strName, strWhere, it == keys.end() ? "" : it->second,
                                 CString(m.strText.c_str()), DescribeMisfit(m)));
        }
        std::string strFile = language.strName + "_" + scene.pszName + ".png";
        wnd.Save(strPictures + L"\\" + std::wstring(strFile.begin(), strFile.end()));
    }
}

void CheckColumnTitles(const KLanguage& language, const CTextRecorder& rec, std::vector<std::string>& out)
{
    CFontObj headerFont(HeaderFont());
    for (const KColumns& list : COLUMNS) {
        for (size_t i = 0; i < list.vecWidths.size(); ++i) {
            std::string strWhere = "list " + std::to_string(list.nList) + ", column " + std::to_string(i);
            auto it = rec.mapColumns.find({list.nList, int(i)});
            if (it == rec.mapColumns.end())
                out.push_back(language.strName + ": no title for " + strWhere);
            else
                CheckWidth(language.strName, strWhere, it->second,
                           list.bOwnFont ? HFONT(headerFont) : CBkFontPool::GetFont(0),
                           list.vecWidths[i] - 2 * HEADER_TEXT_INSET, out);
        }
    }
}

void CheckPickerRow(const KLanguage& language, std::vector<std::string>& out)
{
    CheckWidth(language.strName, "the language picker's list", {"LanguageText", language.strDisplayName},
               CBkFontPool::GetFont(0), PICKER_NAME_COLUMN - PICKER_FLAG - 2 * CELL_MARGIN, out);
    CheckWidth(language.strName, "the language picker's list", {"Translator", language.strTranslator},
               CBkFontPool::GetFont(0), PICKER_TRANSLATOR_COLUMN - 2 * CELL_MARGIN, out);
}

std::vector<std::string> MisfitsOf(const KLanguage& language, const std::wstring& strPictures)
{
    LoadKitTables();
    bool bBuiltIn = language.strPath.IsEmpty();
    CKeyedReader reader(bBuiltIn);
    CTextRecorder rec(reader);
    // The table reads no key for an empty path; the reader gives the
    // built-in texts by their keys instead.
    ApplyLanguageTable(reader, bBuiltIn ? CString(L"built-in") : language.strPath, ProgramVersion(), rec);
    std::vector<std::string> out;
    CheckWindows(language, rec, strPictures, out);
    CheckColumnTitles(language, rec, out);
    if (!bBuiltIn)
        CheckPickerRow(language, out);
    return out;
}

std::wstring PictureFolder()
{
    std::wstring str = ProgramFile(L"text_fit");
    ::CreateDirectoryW(str.c_str(), nullptr);
    return str;
}

// The face a font is drawn with, and its full name ("Liberation Sans Bold").
std::string DrawnFace(HFONT hFont)
{
    CClientDc screen(nullptr);
    CSelectObj font(screen, hFont);
    UINT cb = ::GetOutlineTextMetricsW(screen, 0, nullptr);
    if (!cb) {
        WCHAR szFace[LF_FACESIZE] = {};
        ::GetTextFaceW(screen, LF_FACESIZE, szFace);
        return WideToUtf8(szFace) + " (not an outline font)";
    }
    std::vector<BYTE> metrics(cb);
    OUTLINETEXTMETRICW* pMetrics = reinterpret_cast<OUTLINETEXTMETRICW*>(metrics.data());
    ::GetOutlineTextMetricsW(screen, cb, pMetrics);
    return WideToUtf8(reinterpret_cast<const WCHAR*>(metrics.data() + size_t(pMetrics->otmpFaceName)));
}

TEST(TranslatedTextFit, EveryTextOfEveryLanguageFitsItsPlace)
{
    std::vector<KLanguage> languages = Languages();
    // The built-in texts and the three files that ship.
    ASSERT_GE(languages.size(), 4u);
    // The fit depends on the fonts Wine draws the kit's face and the drive
    // list header's face with: the log says which they were.
    LoadKitTables();
    CFontObj headerFont(HeaderFont());
    std::printf("measured with \"tahoma\" drawn as %s and %s, \"MS Sans Serif\" as %s\n",
                DrawnFace(CBkFontPool::GetFont(0)).c_str(), DrawnFace(CBkFontPool::GetFont(0x0004)).c_str(),
                DrawnFace(headerFont).c_str());
    std::wstring strPictures = PictureFolder();
    for (const KLanguage& language : languages)
        for (const std::string& str : MisfitsOf(language, strPictures))
            ADD_FAILURE() << str;
}

} // namespace
