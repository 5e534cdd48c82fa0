// The program's boxes answered as a user answers them: by real keys and
// real clicks on the display that the journey and the program have to
// themselves (own_display.sh), which go where the X server sends them, the
// keys to the window that holds the keyboard focus. Each box takes the
// focus when it shows and hands it back, when it ends, to the window that
// had it. And Check All, read from the screen, over lists that empty.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <utility>

#include "RealInputJourney.h"

using namespace journey;

namespace {

// Points of the layouts in their views: the confirmation box's No, the
// file filter's Cancel right of its OK, the language picker's buttons, the
// header's close button.
const int SURE_NO_X = 222;
const int FIND_CANCEL_DX = FIND_OK_DX + 100;
const int PICKER_OK_X = 242, PICKER_CANCEL_X = 342, PICKER_BUTTON_Y = 212;
const int CLOSE_X = 760, CLOSE_Y = 10;
// A box that has ended is gone at once; one that a click did not end is
// still there after this.
const DWORD BOX_GONE_MS = 1500;
// To German and back, each by the drive list's "Capacity" column.
const std::pair<const WCHAR*, const WCHAR*> LANGUAGES_THERE_AND_BACK[] = {{L"Deutsch", L"Kapazit\u00E4t"},
                                                                          {L"English", L"Capacity"}};

class BoxesJourney : public RealInputJourney {
protected:
    // Opens a box by a real click and waits for it; it has the focus.
    HWND OpenBox(const std::function<void()>& open)
    {
        open();
        HWND hBox = program.WaitForDialog(10000);
        if (!hBox) {
            ADD_FAILURE() << "no box";
            return nullptr;
        }
        EXPECT_TRUE(WaitForFocus(hBox, true)) << "the box does not have the focus; " << Describe(Focus()) << " has";
        return hBox;
    }
    bool WaitUntilDestroyed(HWND hBox, DWORD dwMs) const
    {
        for (DWORD dwStart = ::GetTickCount(); ::GetTickCount() - dwStart < dwMs; ::Sleep(10))
            if (!::IsWindow(hBox))
                return true;
        return !::IsWindow(hBox);
    }
    // A real key to the display; true once the box has ended.
    bool AnswerByKey(HWND hBox, const char* pszKey)
    {
        if (!hBox || !RealKey(pszKey))
            return false;
        return WaitUntilDestroyed(hBox, 5000);
    }
    // One real click in the box; true once it has ended, as at once as a
    // user would see it go.
    bool AnswerByClick(HWND hBox, int x, int y)
    {
        if (!hBox || !RealClickInDialog(hBox, x, y))
            return false;
        return WaitUntilDestroyed(hBox, BOX_GONE_MS);
    }
    void ExpectFocusBack(HWND hBefore)
    {
        EXPECT_TRUE(WaitForFocus(hBefore, false))
            << "the focus went to " << Describe(Focus()) << ", not back to " << Describe(hBefore);
    }
    void ClickLanguageButton() { EXPECT_TRUE(RealClickInDialog(program.hMain, LANGUAGE_BUTTON_X, LANGUAGE_BUTTON_Y)); }
    void ClickCloseButton() { EXPECT_TRUE(RealClickInDialog(program.hMain, CLOSE_X, CLOSE_Y)); }
    void ClickPanel(HWND hPanel) { EXPECT_TRUE(RealClickInDialog(hPanel, PANEL_X, PANEL_Y)); }
    // The language picker's row of that name, clicked.
    bool ClickLanguageRow(HWND hPicker, const std::wstring& strName)
    {
        HWND hLanguages = FindChild(hPicker, 2003);
        auto rows = program.ListRows(hLanguages, 1);
        for (size_t r = 0; r < rows.size(); ++r)
            if (rows[r][0] == strName) {
                RECT rc = RowBounds(hLanguages, int(r));
                return RealClick(hLanguages, rc.left + 60, (rc.top + rc.bottom) / 2);
            }
        ADD_FAILURE() << "no language " << Narrow(strName);
        return false;
    }
    bool WaitForCapacityTitle(const std::wstring& strTitle)
    {
        for (int i = 0; i < 100 && ColumnTitle(program.hDrives, 1) != strTitle; ++i)
            ::Sleep(20);
        return ColumnTitle(program.hDrives, 1) == strTitle;
    }
    // The file filter's OK, from its name box.
    static POINT FindOkPoint(HWND hFind)
    {
        HWND hView = ::GetDlgItem(hFind, 1000);
        RECT rc = {};
        ::GetWindowRect(::GetDlgItem(hView, 10007), &rc);
        ::MapWindowPoints(nullptr, hView, reinterpret_cast<POINT*>(&rc), 2);
        return {rc.left + FIND_OK_DX, rc.top + FIND_OK_DY};
    }
    // The results page of the one scan started, its clicks real, the file
    // list's first row clicked so that the list has the focus.
    void ReachResults(CResultsPage& page)
    {
        page.UseRealClicks();
        ASSERT_TRUE(WaitForResultsPage(page));
        EXPECT_EQ(1u, program.TraceLines("scan start").size());
        ASSERT_NO_FATAL_FAILURE(FocusOnRow(page.hFiles, 0));
    }
};

} // namespace

// Esc answers No or Cancel and Enter Yes or OK, as real keys: the scan,
// close and return questions, the file filter and the language picker.
TEST_F(BoxesJourney, EscAndEnterAnswerEveryBoxAndTheFocusComesBack)
{
    SettingsFile settings(L"Language", L"English");
    ASSERT_TRUE(settings.bWritten);
    ASSERT_TRUE(Start());
    ASSERT_NO_FATAL_FAILURE(FocusOnRow(program.hDrives, 0));

    // The scan question: Esc is No, and no scan starts.
    HWND hBox = OpenBox([&] { ClickPanel(program.QuickScanPanel()); });
    ASSERT_TRUE(AnswerByKey(hBox, "Escape")) << "Esc did not answer the scan question";
    ExpectFocusBack(program.hDrives);
    ::Sleep(300);
    EXPECT_TRUE(program.TraceLines("scan start").empty());

    // The close question: Esc is No, and the program goes on.
    hBox = OpenBox([&] { ClickCloseButton(); });
    ASSERT_TRUE(AnswerByKey(hBox, "Escape")) << "Esc did not answer the close question";
    EXPECT_TRUE(::IsWindowVisible(program.hMain));
    ExpectFocusBack(program.hDrives);

    // The language picker: Esc is Cancel; Enter is OK on the row chosen.
    hBox = OpenBox([&] { ClickLanguageButton(); });
    ASSERT_TRUE(AnswerByKey(hBox, "Escape")) << "Esc did not cancel the language picker";
    EXPECT_EQ(L"Capacity", ColumnTitle(program.hDrives, 1));
    ExpectFocusBack(program.hDrives);
    for (const auto& language : LANGUAGES_THERE_AND_BACK) {
        hBox = OpenBox([&] { ClickLanguageButton(); });
        ASSERT_TRUE(ClickLanguageRow(hBox, language.first));
        ASSERT_TRUE(AnswerByKey(hBox, "Return")) << "Enter did not answer the language picker";
        EXPECT_TRUE(WaitForCapacityTitle(language.second)) << Narrow(language.first);
        ExpectFocusBack(program.hDrives);
    }

    // Enter is Yes to the scan question: the scan runs.
    hBox = OpenBox([&] { ClickPanel(program.QuickScanPanel()); });
    ASSERT_TRUE(AnswerByKey(hBox, "Return")) << "Enter did not answer the scan question";
    CResultsPage page(program);
    ASSERT_NO_FATAL_FAILURE(ReachResults(page));
    auto listed = ListedNames(page.hFiles);

    // The file filter: Esc is Cancel and leaves the list, but an open
    // drop-down list takes the first Esc itself; Enter is OK and shows what
    // the filter found in the list's place.
    hBox = OpenBox([&] { page.ClickFind(); });
    HWND hTypes = ::GetDlgItem(::GetDlgItem(hBox, 1000), 10006);
    RECT rcTypes = {};
    ::GetClientRect(hTypes, &rcTypes);
    ASSERT_TRUE(RealClick(hTypes, rcTypes.right / 2, rcTypes.bottom / 2));
    for (int i = 0; i < 100 && !::SendMessageW(hTypes, CB_GETDROPPEDSTATE, 0, 0); ++i)
        ::Sleep(20);
    ASSERT_TRUE(::SendMessageW(hTypes, CB_GETDROPPEDSTATE, 0, 0)) << "the type list did not open";
    ASSERT_TRUE(RealKey("Escape"));
    for (int i = 0; i < 100 && ::SendMessageW(hTypes, CB_GETDROPPEDSTATE, 0, 0); ++i)
        ::Sleep(20);
    EXPECT_FALSE(::SendMessageW(hTypes, CB_GETDROPPEDSTATE, 0, 0));
    ASSERT_TRUE(::IsWindow(hBox)) << "the Esc that closed the type list cancelled the file filter";
    ASSERT_TRUE(AnswerByKey(hBox, "Escape")) << "Esc did not cancel the file filter";
    EXPECT_EQ(listed, ListedNames(page.hFiles));
    EXPECT_TRUE(::IsWindowVisible(page.hTreeDeleted));
    ExpectFocusBack(page.hFiles);
    hBox = OpenBox([&] { page.ClickFind(); });
    ASSERT_TRUE(AnswerByKey(hBox, "Return")) << "Enter did not answer the file filter";
    EXPECT_TRUE(WaitForTrees(page, false)) << "no find results";
    ExpectFocusBack(page.hFiles);
    page.ClickReturnOrBack();
    ASSERT_TRUE(WaitForTrees(page, true));

    // The return question: Esc stays on the results; Enter returns.
    ASSERT_NO_FATAL_FAILURE(FocusOnRow(page.hFiles, 0));
    hBox = OpenBox([&] { page.ClickReturnOrBack(); });
    ASSERT_TRUE(AnswerByKey(hBox, "Escape")) << "Esc did not answer the return question";
    EXPECT_TRUE(page.IsShown());
    ExpectFocusBack(page.hFiles);
    hBox = OpenBox([&] { page.ClickReturnOrBack(); });
    ASSERT_TRUE(AnswerByKey(hBox, "Return")) << "Enter did not answer the return question";
    for (int i = 0; i < 100 && !::IsWindowVisible(program.hDrives); ++i)
        ::Sleep(20);
    EXPECT_TRUE(::IsWindowVisible(program.hDrives));

    // Enter is Yes to the close question: the program ends.
    hBox = OpenBox([&] { ClickCloseButton(); });
    ASSERT_TRUE(AnswerByKey(hBox, "Return")) << "Enter did not answer the close question";
    EXPECT_EQ(0, program.WaitForExit(30000));
}

// One real click on a box's button answers it, and the box is gone at
// once: the scan and close questions, the file filter's OK and Cancel and
// the language picker's.
TEST_F(BoxesJourney, OneRealClickAnswersEachBox)
{
    SettingsFile settings(L"Language", L"English");
    ASSERT_TRUE(settings.bWritten);
    ASSERT_TRUE(Start());
    ASSERT_NO_FATAL_FAILURE(FocusOnRow(program.hDrives, 0));

    HWND hBox = OpenBox([&] { ClickPanel(program.FormatScanPanel()); });
    ASSERT_TRUE(AnswerByClick(hBox, SURE_NO_X, SURE_BUTTON_Y)) << "one click on No did not end the box";
    ExpectFocusBack(program.hDrives);
    hBox = OpenBox([&] { ClickPanel(program.QuickScanPanel()); });
    ASSERT_TRUE(AnswerByClick(hBox, SURE_YES_X, SURE_BUTTON_Y)) << "one click on Yes did not end the box";
    CResultsPage page(program);
    ASSERT_NO_FATAL_FAILURE(ReachResults(page));
    auto listed = ListedNames(page.hFiles);

    hBox = OpenBox([&] { page.ClickFind(); });
    POINT ptOk = FindOkPoint(hBox);
    ASSERT_TRUE(AnswerByClick(hBox, ptOk.x - FIND_OK_DX + FIND_CANCEL_DX, ptOk.y))
        << "one click on Cancel did not end the file filter";
    EXPECT_EQ(listed, ListedNames(page.hFiles));
    ExpectFocusBack(page.hFiles);
    hBox = OpenBox([&] { page.ClickFind(); });
    ptOk = FindOkPoint(hBox);
    ASSERT_TRUE(AnswerByClick(hBox, ptOk.x, ptOk.y)) << "one click on OK did not end the file filter";
    EXPECT_TRUE(WaitForTrees(page, false)) << "no find results";
    page.ClickReturnOrBack();
    ASSERT_TRUE(WaitForTrees(page, true));

    ASSERT_NO_FATAL_FAILURE(FocusOnRow(page.hFiles, 0));
    hBox = OpenBox([&] { ClickLanguageButton(); });
    ASSERT_TRUE(AnswerByClick(hBox, PICKER_CANCEL_X, PICKER_BUTTON_Y))
        << "one click on Cancel did not end the language picker";
    EXPECT_EQ(L"Capacity", ColumnTitle(program.hDrives, 1));
    ExpectFocusBack(page.hFiles);
    for (const auto& language : LANGUAGES_THERE_AND_BACK) {
        hBox = OpenBox([&] { ClickLanguageButton(); });
        ASSERT_TRUE(ClickLanguageRow(hBox, language.first));
        Shot(L"language-picker", hBox);
        ASSERT_TRUE(AnswerByClick(hBox, PICKER_OK_X, PICKER_BUTTON_Y))
            << "one click on OK did not end the language picker";
        EXPECT_TRUE(WaitForCapacityTitle(language.second)) << Narrow(language.first);
    }

    hBox = OpenBox([&] { ClickCloseButton(); });
    ASSERT_TRUE(AnswerByClick(hBox, SURE_NO_X, SURE_BUTTON_Y)) << "one click on No did not end the close question";
    EXPECT_TRUE(::IsWindowVisible(program.hMain));
    hBox = OpenBox([&] { ClickCloseButton(); });
    ASSERT_TRUE(AnswerByClick(hBox, SURE_YES_X, SURE_BUTTON_Y)) << "one click on Yes did not end the close question";
    EXPECT_EQ(0, program.WaitForExit(30000));
}

// Check All, as the screen shows it, is never ticked over an empty list:
// not over a scan's empty deleted-files tree, not after a click on it
// there, not when the tree that listed ticked files is left for an empty
// one, and not after a later scan that found nothing.
TEST_F(BoxesJourney, CheckAllShowsUntickedOverAnEmptyList)
{
    ASSERT_TRUE(Start());
    // The stick's files are all there: nothing deleted.
    ASSERT_TRUE(WaitForResults(StartScan(program.QuickScanPanel())));
    CResultsPage page(program);
    ASSERT_EQ(0, int(::SendMessageW(page.hFiles, LVM_GETITEMCOUNT, 0, 0)));
    EXPECT_TRUE(WaitForCheckAll(page, false));
    page.ClickCheckAll();
    ::Sleep(300);
    EXPECT_TRUE(WaitForCheckAll(page, false)) << "ticked by a click over the empty list";

    // Every file ticked with Check All in the all-files tree, then back to
    // the empty deleted-files tree, and to the ticked files again.
    ASSERT_TRUE(SwitchTrees(page, true));
    int nRows = 0;
    for (int i = 0; i < 100 && (nRows = int(::SendMessageW(page.hFiles, LVM_GETITEMCOUNT, 0, 0))) == 0; ++i)
        ::Sleep(20);
    ASSERT_GT(nRows, 0);
    TickListed(page, true);
    EXPECT_TRUE(WaitForCheckAll(page, true));
    Shot(L"check-all-ticked", program.hMain);
    ASSERT_TRUE(SwitchTrees(page, false));
    for (int i = 0; i < 100 && ::SendMessageW(page.hFiles, LVM_GETITEMCOUNT, 0, 0) != 0; ++i)
        ::Sleep(20);
    EXPECT_EQ(0, int(::SendMessageW(page.hFiles, LVM_GETITEMCOUNT, 0, 0)))
        << "the deleted-files tree, which is empty, shows the other tree's files";
    EXPECT_TRUE(WaitForCheckAll(page, false)) << "ticked over the empty deleted-files tree";
    Shot(L"check-all-empty", program.hMain);
    ASSERT_TRUE(SwitchTrees(page, true));
    EXPECT_TRUE(WaitForCheckAll(page, true));

    // An Unformatting Scan of the stick: whatever it finds, nothing of it
    // is ticked.
    ASSERT_TRUE(ReturnToDrivePage(page));
    ASSERT_TRUE(WaitForResults(StartScan(program.FormatScanPanel())));
    EXPECT_TRUE(WaitForCheckAll(page, false)) << "ticked after the Unformatting Scan";
    Shot(L"format-scan-results", program.hMain);
}
