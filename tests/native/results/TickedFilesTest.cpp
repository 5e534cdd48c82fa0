#include <gtest/gtest.h>


#include "CheckTreeStates.h"
#include "FindRules.h"
#include "RecoveryPlan.h"
#include "ResultTreeModel.h"
#include "ResultsTestSupport.h"
#include "ScanMode.h"
#include "TickedFiles.h"

namespace {

// The records of a Quick Scan of a stick of photos, documents and music,
// each with its id as the scan gives it. Two records share a path: the
// present Report.docx and an older one that was deleted.
std::vector<_FileInfoItem> StickRecords()
{
    const struct {
        const char* pszPath;
        bool bDeleted;
    } records[] = {
        {"E:\\Photos\\Beach.jpg", false},     {"E:\\Photos\\Lake.jpg", true},
        {"E:\\Documents\\Report.docx", false}, {"E:\\Documents\\Report.docx", true},
        {"E:\\Documents\\Budget.xlsx", true},  {"E:\\Old\\Diary.txt", true},
        {"E:\\Old\\Letters\\Anna.txt", true},  {"E:\\Old\\Letters", false},
        {"E:\\Music\\Song.mp3", true},         {"E:\\Notes.txt", true},
    };
    std::vector<_FileInfoItem> vec;
    for (const auto& r : records) {
        bool bFolder = std::string(r.pszPath) == "E:\\Old\\Letters";
        vec.push_back(MakeItem(r.pszPath, 100, bFolder ? FILE_KIND_DIRECTORY : FILE_KIND_FILE,
                               r.bDeleted || bFolder ? FILE_STATE_DELETED : FILE_STATE_PRESENT));
        vec.back().nRecordId = DWORD(vec.size());
    }
    return vec;
}

// The results page as the window keeps it: the rows listed (a folder of a
// tree or the find results), the ticks, and what a Recover would take.
class CPage {
public:
    CPage() : m_vecAll(StickRecords())
    {
        // The deleted records are copies of the same records, as the scan
        // keeps them.
        for (const _FileInfoItem& item : m_vecAll)
            if (item.nState == FILE_STATE_DELETED)
                m_vecDeleted.push_back(item);
        BuildResultTreesModel(SCAN_MODE_QUICK, m_vecDeleted, m_vecAll, {}, nullptr, m_model);
    }
    void Open(bool bDeletedTree, const char* pszFolder)
    {
        int nNode = Tree(bDeletedTree).FindFolder(Wide(pszFolder));
        ASSERT_GE(nNode, 0) << pszFolder;
        m_vecRows.clear();
        for (const CListedRecord& r : Listed(bDeletedTree))
            if (r.nNode == nNode)
                m_vecRows.push_back(*r.pItem);
        m_bDeletedTree = bDeletedTree;
    }
    void TickRow(const char* pszName, bool bTicked)
    {
        for (const _FileInfoItem& item : m_vecRows)
            if (Utf8(item.strName) == pszName)
                return m_ticks.Tick(item, bTicked);
        ADD_FAILURE() << "no row " << pszName;
    }
    // A click on the folder's box; its release lists the folder.
    void TickFolder(bool bDeletedTree, const char* pszFolder, bool bTicked)
    {
        int nNode = Tree(bDeletedTree).FindFolder(Wide(pszFolder));
        ASSERT_GE(nNode, 0) << pszFolder;
        m_ticks.TickFolder(Tree(bDeletedTree), Listed(bDeletedTree), nNode, bTicked);
        Open(bDeletedTree, pszFolder);
    }
    // "Custom" with a part of the name, over the deleted records.
    void Find(const char* pszPart)
    {
        m_vecRows.clear();
        for (const _FileInfoItem& item : m_vecDeleted)
            if (FindAccepts(FIND_TYPE_CUSTOM, Wide(pszPart), false, item))
                m_vecRows.push_back(item);
    }
    void CheckAll(bool bTicked) { m_ticks.TickAll(m_vecRows, bTicked); }

    // "Name+" for a ticked row, "Name-" for one that is not.
    std::string Rows() const
    {
        std::string s;
        for (const _FileInfoItem& item : m_vecRows)
            s += (s.empty() ? "" : " ") + Utf8(item.strName) + (m_ticks.IsTicked(item) ? "+" : "-");
        return s;
    }
    // "Folder=state" for every folder of the tree in use: - unchecked,
    // x checked, ~ partly checked.
    std::string Folders() const
    {
        std::vector<int> vecStates = m_ticks.FolderStates(Tree(m_bDeletedTree), Listed(m_bDeletedTree));
        std::string s;
        for (size_t i = 0; i < vecStates.size(); ++i)
            s += (s.empty() ? "" : " ") + Utf8(Tree(m_bDeletedTree).Nodes()[i].strText) + "=" +
                 "?-x~"[vecStates[i]];
        return s;
    }
    // The paths Recover takes, in its order, with the state of each record.
    std::string Recovered() const
    {
        CRecoveryPlan plan = CRecoveryPlan::FromFiles(m_ticks.TickedFiles(m_vecAll));
        std::string s;
        for (size_t i = 0; i < plan.Count(); ++i)
            s += (s.empty() ? "" : " ") + Utf8(plan.At(i).item.strPath).substr(3) +
                 (plan.At(i).item.nState == FILE_STATE_DELETED ? "" : "(present)");
        return s;
    }

private:
    const CResultTree& Tree(bool bDeletedTree) const { return bDeletedTree ? m_model.treeDeleted : m_model.treeAll; }
    const std::vector<CListedRecord>& Listed(bool bDeletedTree) const
    {
        return bDeletedTree ? m_model.vecDeletedListed : m_model.vecAllListed;
    }

    std::vector<_FileInfoItem> m_vecAll, m_vecDeleted, m_vecRows;
    CResultTreesModel m_model;
    CTickedFiles m_ticks;
    bool m_bDeletedTree = true;
};

const bool DELETED = true, ALL = false;

enum Action { OPEN, TICK_ROW, UNTICK_ROW, TICK_FOLDER, UNTICK_FOLDER, FIND, BACK, CHECK_ALL, UNCHECK_ALL };

// One user's road, step by step: what the list then shows, the boxes of
// the folders of the tree in use, and what Recover would take.
TEST(TickedFiles, ATickBelongsToTheFileWhereverItIsListed)
{
    const struct Step {
        Action eAction;
        bool bTree;
        const char* pszWhat;
        const char* pszRows;
        const char* pszFolders;
        const char* pszRecovered;
    } steps[] = {
        {OPEN, DELETED, "E:\\Documents", "Report.docx- Budget.xlsx-",
         "E:=- Photos=- Documents=- Old=- Letters=- Music=-", ""},
        {TICK_ROW, DELETED, "Budget.xlsx", "Report.docx- Budget.xlsx+",
         "E:=~ Photos=- Documents=~ Old=- Letters=- Music=-", "Documents\\Budget.xlsx"},
        // Another folder, then back: the tick is still there.
        {OPEN, DELETED, "E:\\Photos", "Lake.jpg-", "E:=~ Photos=- Documents=~ Old=- Letters=- Music=-",
         "Documents\\Budget.xlsx"},
        {TICK_ROW, DELETED, "Lake.jpg", "Lake.jpg+", "E:=~ Photos=x Documents=~ Old=- Letters=- Music=-",
         "Photos\\Lake.jpg Documents\\Budget.xlsx"},
        {OPEN, DELETED, "E:\\Documents", "Report.docx- Budget.xlsx+",
         "E:=~ Photos=x Documents=~ Old=- Letters=- Music=-", "Photos\\Lake.jpg Documents\\Budget.xlsx"},
        // The other tree shows the same files ticked; the present file of
        // the same path as the deleted one is another file.
        {OPEN, ALL, "E:\\Documents", "Report.docx- Report.docx- Budget.xlsx+",
         "E:=~ Photos=~ Documents=~ Old=- Letters=- Music=-", "Photos\\Lake.jpg Documents\\Budget.xlsx"},
        {TICK_ROW, ALL, "Report.docx", "Report.docx+ Report.docx- Budget.xlsx+",
         "E:=~ Photos=~ Documents=~ Old=- Letters=- Music=-",
         "Photos\\Lake.jpg Documents\\Report.docx(present) Documents\\Budget.xlsx"},
        {UNTICK_ROW, ALL, "Report.docx", "Report.docx- Report.docx- Budget.xlsx+",
         "E:=~ Photos=~ Documents=~ Old=- Letters=- Music=-", "Photos\\Lake.jpg Documents\\Budget.xlsx"},
        // A folder's box ticks every file below it, also those not listed.
        {TICK_FOLDER, DELETED, "E:\\Old", "Diary.txt+", "E:=~ Photos=x Documents=~ Old=x Letters=x Music=-",
         "Photos\\Lake.jpg Documents\\Budget.xlsx Old\\Diary.txt Old\\Letters\\Anna.txt"},
        {OPEN, DELETED, "E:\\Old\\Letters", "Anna.txt+", "E:=~ Photos=x Documents=~ Old=x Letters=x Music=-",
         "Photos\\Lake.jpg Documents\\Budget.xlsx Old\\Diary.txt Old\\Letters\\Anna.txt"},
        // One file below the ticked folder unticked: the folder is partly ticked.
        {UNTICK_ROW, DELETED, "Anna.txt", "Anna.txt-", "E:=~ Photos=x Documents=~ Old=~ Letters=- Music=-",
         "Photos\\Lake.jpg Documents\\Budget.xlsx Old\\Diary.txt"},
        // Find lists the ticks as they are; Check All ticks the rows shown.
        {FIND, DELETED, ".txt", "Diary.txt+ Anna.txt- Notes.txt-",
         "E:=~ Photos=x Documents=~ Old=~ Letters=- Music=-",
         "Photos\\Lake.jpg Documents\\Budget.xlsx Old\\Diary.txt"},
        {CHECK_ALL, DELETED, "", "Diary.txt+ Anna.txt+ Notes.txt+",
         "E:=~ Photos=x Documents=~ Old=x Letters=x Music=-",
         "Photos\\Lake.jpg Documents\\Budget.xlsx Old\\Diary.txt Old\\Letters\\Anna.txt Notes.txt"},
        {BACK, DELETED, "", "Notes.txt+", "E:=~ Photos=x Documents=~ Old=x Letters=x Music=-",
         "Photos\\Lake.jpg Documents\\Budget.xlsx Old\\Diary.txt Old\\Letters\\Anna.txt Notes.txt"},
        // The root's box: every file of the tree; unticked: none.
        {TICK_FOLDER, DELETED, "E:", "Notes.txt+", "E:=x Photos=x Documents=x Old=x Letters=x Music=x",
         "Photos\\Lake.jpg Documents\\Report.docx Documents\\Budget.xlsx Old\\Diary.txt Old\\Letters\\Anna.txt "
         "Music\\Song.mp3 Notes.txt"},
        {UNCHECK_ALL, DELETED, "", "Notes.txt-", "E:=~ Photos=x Documents=x Old=x Letters=x Music=x",
         "Photos\\Lake.jpg Documents\\Report.docx Documents\\Budget.xlsx Old\\Diary.txt Old\\Letters\\Anna.txt "
         "Music\\Song.mp3"},
        {UNTICK_FOLDER, DELETED, "E:", "Notes.txt-", "E:=- Photos=- Documents=- Old=- Letters=- Music=-", ""},
    };
    CPage page;
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(&s - steps) + ": " + s.pszWhat);
        switch (s.eAction) {
        case OPEN:
            page.Open(s.bTree, s.pszWhat);
            break;
        case TICK_ROW:
        case UNTICK_ROW:
            page.TickRow(s.pszWhat, s.eAction == TICK_ROW);
            break;
        case TICK_FOLDER:
        case UNTICK_FOLDER:
            page.TickFolder(s.bTree, s.pszWhat, s.eAction == TICK_FOLDER);
            break;
        case FIND:
            page.Find(s.pszWhat);
            break;
        case BACK:
            page.Open(DELETED, "E:");
            break;
        case CHECK_ALL:
        case UNCHECK_ALL:
            page.CheckAll(s.eAction == CHECK_ALL);
            break;
        }
        EXPECT_EQ(s.pszRows, page.Rows());
        EXPECT_EQ(s.pszFolders, page.Folders());
        EXPECT_EQ(s.pszRecovered, page.Recovered());
    }
}

// What "Check All" shows over the rows listed, by which files are ticked:
// ticked only when there is a row and every row's file is ticked. The
// list empties after a tree switch, a folder without files, a find that
// found nothing or a scan that found nothing; ticks kept elsewhere do not
// tick it.
TEST(TickedFiles, CheckAllIsTickedOnlyOverAListWhoseEveryFileIsTicked)
{
    const std::vector<_FileInfoItem> vecRecords = StickRecords();
    const struct Case {
        const char* pszWhat;
        std::vector<int> vecRows;   // records listed, by index
        std::vector<int> vecTicked; // records ticked, by index
        bool bTicked;
    } cases[] = {
        {"an empty list", {}, {}, false},
        {"an empty list, the files listed before all ticked", {}, {0, 1, 2}, false},
        {"one row, not ticked", {4}, {}, false},
        {"one row, ticked", {4}, {4}, true},
        {"every row ticked", {0, 1, 2}, {0, 1, 2}, true},
        {"every row but the last", {0, 1, 2}, {0, 1}, false},
        {"every row but the first", {0, 1, 2}, {1, 2}, false},
        {"the rows ticked, and files not listed", {5}, {5, 6, 8}, true},
        {"a file on two rows, ticked once", {3, 3}, {3}, true},
    };
    for (const Case& c : cases) {
        std::vector<_FileInfoItem> vecRows;
        for (int n : c.vecRows)
            vecRows.push_back(vecRecords[size_t(n)]);
        CTickedFiles ticks;
        for (int n : c.vecTicked)
            ticks.Tick(vecRecords[size_t(n)], true);
        EXPECT_EQ(c.bTicked, ticks.CheckAllTicked(vecRows)) << c.pszWhat;
    }
}

// An Unformatting Scan may place one swept entry under several folders:
// each copy shows the one tick, and Recover takes the file once.
TEST(TickedFiles, AFilePlacedUnderTwoFoldersIsTickedAndRecoveredOnce)
{
    std::vector<_FileInfoItem> vecPlaced = {MakeItem("E:\\Unknow Folder\\A\\X.TXT"),
                                            MakeItem("E:\\Unknow Folder\\B\\X.TXT"),
                                            MakeItem("E:\\Unknow Folder\\B\\Y.TXT")};
    vecPlaced[0].nRecordId = vecPlaced[1].nRecordId = 7;
    vecPlaced[2].nRecordId = 8;
    CResultTreesModel model;
    BuildResultTreesModel(SCAN_MODE_FORMAT, {}, {}, vecPlaced, nullptr, model);
    int nA = model.treeDeleted.FindFolder(Wide("E:\\Unknow Folder\\A"));
    int nB = model.treeDeleted.FindFolder(Wide("E:\\Unknow Folder\\B"));
    ASSERT_TRUE(nA >= 0 && nB >= 0);
    CTickedFiles ticks;
    ticks.TickFolder(model.treeDeleted, model.vecDeletedListed, nA, true);
    EXPECT_TRUE(ticks.IsTicked(vecPlaced[1]));
    EXPECT_FALSE(ticks.IsTicked(vecPlaced[2]));
    std::vector<int> vecStates = ticks.FolderStates(model.treeDeleted, model.vecDeletedListed);
    EXPECT_EQ(CHECK_STATE_CHECKED, vecStates[size_t(nA)]);
    EXPECT_EQ(CHECK_STATE_PARTIAL, vecStates[size_t(nB)]);
    std::vector<const _FileInfoItem*> vecFiles = ticks.TickedFiles(vecPlaced);
    ASSERT_EQ(1u, vecFiles.size());
    EXPECT_EQ(&vecPlaced[0], vecFiles[0]);
}

} // namespace

namespace {

// A folder's row can be ticked where a list shows one (a find matches
// folders by name too): Recover still takes files only, a folder's files
// coming by their own ticks.
TEST(TickedFiles, RecoverTakesNoFolderRecordEvenWhenItsRowIsTicked)
{
    std::vector<_FileInfoItem> vecAll = StickRecords();
    CTickedFiles ticks;
    for (const _FileInfoItem& item : vecAll)
        if (Utf8(item.strPath) == "E:\\Old\\Letters" || Utf8(item.strPath) == "E:\\Old\\Diary.txt")
            ticks.Tick(item, true);
    std::vector<const _FileInfoItem*> vecFiles = ticks.TickedFiles(vecAll);
    ASSERT_EQ(1u, vecFiles.size());
    EXPECT_EQ("E:\\Old\\Diary.txt", Utf8(vecFiles[0]->strPath));
}

} // namespace
