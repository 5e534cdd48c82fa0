/*
 * Checks BuildResultTreesModel, which turns scan records into folder trees and per-folder listings
 * for the all-records view and the deleted-records view. Rec builds one record from a path. Exists
 * stands in for the disk and answers true only for E: and E:\DCIM. Shape and Listed flatten a tree
 * and its listing into strings, so that a whole result can be compared in one EXPECT_EQ. The last
 * test also logs each existence query through ExistsAsked into the global g_vecAsked, which it
 * clears before the build.
 */
#include <gtest/gtest.h>

#include "FakeEngine.h"
#include "FileSystemCodes.h"
#include "ResultTreeModel.h"
#include "ScanMode.h"

namespace {

// With the defaults this gives a deleted file. bDir switches the kind and bDeleted false marks the
// record present. Only path, kind and state are set, so tests that need an MFT number set it by
// hand afterward.
_FileInfoItem Rec(const char* psz, bool bDir = false, bool bDeleted = true)
{
    _FileInfoItem item;
    item.strPath = CString::FromUtf8(psz);
    item.nKind = bDir ? FILE_KIND_DIRECTORY : FILE_KIND_FILE;
    item.nState = bDeleted ? FILE_STATE_DELETED : FILE_STATE_PRESENT;
    return item;
}

// Only the drive and E:\DCIM exist on disk.
bool Exists(const CString& strPath)
{
    return strPath == CString::FromUtf8("E:") || strPath == CString::FromUtf8("E:\\DCIM");
}

// "text<parent" for each node, in creation order.
std::vector<std::string> Shape(const CResultTree& tree)
{
    std::vector<std::string> out;
    // Each node becomes its text, '<', its parent's text, then ' gone' when bExists is false. A
    // root has a negative nParent, so its parent text is empty. For example, folder 100 under
    // DCIM, which Exists denies, gives '100<DCIM gone'.
    for (const CTreeNode& n : tree.Nodes())
        out.push_back(U8(n.strText) + "<" + (n.nParent < 0 ? "" : U8(tree.Nodes()[n.nParent].strText)) +
                      (n.bExists ? "" : " gone"));
    return out;
}

std::vector<std::string> Listed(const CResultTree& tree, const std::vector<CListedRecord>& vec)
{
    std::vector<std::string> out;
    // Pairs the path of the node a record is filed under with the record's own path, so a record
    // filed under the wrong folder shows up as text.
    for (const CListedRecord& r : vec)
        out.push_back(U8(tree.Nodes()[r.nNode].strPath) + " : " + U8(r.pItem->strPath));
    return out;
}

} // namespace

TEST(ResultTreeModel, EachFolderGetsOneNodeUnderItsParentAndFilesAreListedUnderIt)
{
    // Covers a deleted file, a present file in the same folder, a record for that folder itself, a
    // file at the drive root, a file whose folder has no record, and a path with no backslash at
    // all.
    std::vector<_FileInfoItem> all = {Rec("E:\\DCIM\\100\\IMG.JPG"), Rec("E:\\DCIM\\100\\IMG2.JPG", false, false),
                                      Rec("E:\\DCIM\\100", true), Rec("E:\\ROOT.TXT", false, false),
                                      Rec("E:\\OLD\\X.TXT"), Rec("NOSLASH")};
    // The deleted input holds copies of IMG.JPG and X.TXT only.
    std::vector<_FileInfoItem> deleted = {all[0], all[4]};
    CResultTreesModel model;
    BuildResultTreesModel(SCAN_MODE_QUICK, deleted, all, {}, Exists, model);

    // NOSLASH has no folder part, so it gets no node. OLD exists only through X.TXT's path and is
    // marked gone. DCIM and E: are the only nodes without ' gone'.
    EXPECT_EQ(Shape(model.treeAll), (std::vector<std::string>{"E:<", "DCIM<E:", "100<DCIM gone", "OLD<E: gone"}));
    // Four rows for six records: neither the folder record E:\DCIM\100 nor NOSLASH is listed.
    EXPECT_EQ(Listed(model.treeAll, model.vecAllListed),
              (std::vector<std::string>{"E:\\DCIM\\100 : E:\\DCIM\\100\\IMG.JPG", "E:\\DCIM\\100 : E:\\DCIM\\100\\IMG2.JPG",
                                        "E: : E:\\ROOT.TXT", "E:\\OLD : E:\\OLD\\X.TXT"}));
    // Built from the two deleted records alone, whose paths still reach every folder of the full
    // tree.
    EXPECT_EQ(Shape(model.treeDeleted),
              (std::vector<std::string>{"E:<", "DCIM<E:", "100<DCIM gone", "OLD<E: gone"}));
    EXPECT_EQ(model.vecDeletedListed.size(), 2u);
    // FindFolder returns the node index for a folder path (2, the third node, for 100) and -1 for
    // a file's path.
    EXPECT_EQ(model.treeAll.FindFolder(CString::FromUtf8("E:\\DCIM\\100")), 2);
    EXPECT_EQ(model.treeAll.FindFolder(CString::FromUtf8("E:\\DCIM\\100\\IMG.JPG")), -1);
}

TEST(ResultTreeModel, SamePathTwiceIsListedTwice)
{
    // A present NTFS file from the index, then a deleted one of the same name from the MFT scan.
    _FileInfoItem present = Rec("E:\\A.TXT", false, false);
    present.ullMftNumber = 40;
    _FileInfoItem gone = Rec("E:\\A.TXT");
    gone.ullMftNumber = 90;
    std::vector<_FileInfoItem> all = {present, gone};
    std::vector<_FileInfoItem> deleted = {gone};
    CResultTreesModel model;
    // Both records share a path but have different MFT numbers. The test expects one row for each,
    // in input order, with no merging by path.
    BuildResultTreesModel(SCAN_MODE_QUICK, deleted, all, {}, Exists, model);
    ASSERT_EQ(model.vecAllListed.size(), 2u);
    EXPECT_EQ(model.vecAllListed[0].pItem->ullMftNumber, 40u);
    EXPECT_EQ(model.vecAllListed[1].pItem->ullMftNumber, 90u);
}

TEST(ResultTreeModel, UnformattingScanFillsTheDeletedTreeFromThePlacedRecordsOnly)
{
    // The deleted list holds a name with no drive part, PHOTO.JPG. The format list holds records
    // with full paths, one of them under 'Unknow Folder'.
    std::vector<_FileInfoItem> deleted = {Rec("E:\\gone.txt"), Rec("PHOTO.JPG")};
    std::vector<_FileInfoItem> format = {Rec("E:\\gone.txt"), Rec("E:\\Unknow Folder\\SUB\\NAME.TXT"),
                                         Rec("E:\\Unknow Folder\\SUB", true)};
    CResultTreesModel model;
    // In format mode the deleted records are passed as both the deleted and the all inputs. The
    // test expects the deleted tree to come from the format list only, while the all tree and its
    // listing stay empty.
    BuildResultTreesModel(SCAN_MODE_FORMAT, deleted, deleted, format, Exists, model);
    // Both folders are made from the file path and the folder record and are marked gone.
    // PHOTO.JPG leaves no trace in the tree.
    EXPECT_EQ(Shape(model.treeDeleted),
              (std::vector<std::string>{"E:<", "Unknow Folder<E: gone", "SUB<Unknow Folder gone"}));
    EXPECT_TRUE(model.treeAll.Nodes().empty());
    EXPECT_TRUE(model.vecAllListed.empty());
    // Two rows: gone.txt and NAME.TXT. The SUB folder record is not listed.
    EXPECT_EQ(model.vecDeletedListed.size(), 2u);
}

namespace {

// Every path the build passes to the existence callback, in call order.
std::vector<std::string> g_vecAsked;

bool ExistsAsked(const CString& strPath)
{
    g_vecAsked.push_back(U8(strPath));
    return Exists(strPath);
}

} // namespace

// Files of one folder in a row, folders whose names begin alike, a folder
// met again after another, names that differ in case only: each folder is
// one node, asked about once, and every file is listed under its own.
TEST(ResultTreeModel, FolderNodesAreMadeOnceWhateverOrderTheFilesComeIn)
{
    // Covers files of one folder in a row, DCIM beside DCIMX, DCIM met again after other folders,
    // a lower-case dcim, a file at the drive root, and two paths that start with a backslash.
    std::vector<_FileInfoItem> all = {Rec("E:\\DCIM\\A.JPG"),    Rec("E:\\DCIM\\B.JPG"),   Rec("E:\\DCIMX\\C.JPG"),
                                      Rec("E:\\DCIM\\SUB\\D.JPG"), Rec("E:\\DCIM\\E.JPG"), Rec("E:\\dcim\\F.JPG"),
                                      Rec("E:\\G.JPG"),           Rec("E:\\DCIM\\H.JPG"),   Rec("\\I.JPG"),
                                      Rec("\\J.JPG")};
    CResultTreesModel model;
    g_vecAsked.clear();
    BuildResultTreesModel(SCAN_MODE_QUICK, {}, all, {}, ExistsAsked, model);
    // DCIM keeps its single node after DCIMX and SUB. 'dcim' gets a node of its own, so folder
    // matching is case-sensitive. Both leading-backslash paths share one node with empty text and
    // no parent, and that node is marked gone.
    EXPECT_EQ(Shape(model.treeAll), (std::vector<std::string>{"E:<", "DCIM<E:", "DCIMX<E: gone", "SUB<DCIM gone",
                                                              "dcim<E: gone", "< gone"}));
    // Each folder path is asked about once, in first-met order, the empty path included.
    EXPECT_EQ(g_vecAsked, (std::vector<std::string>{"E:", "E:\\DCIM", "E:\\DCIMX", "E:\\DCIM\\SUB", "E:\\dcim", ""}));
    std::vector<std::string> vecFolders;
    for (const CListedRecord& r : model.vecAllListed)
        vecFolders.push_back(U8(model.treeAll.Nodes()[r.nNode].strPath));
    // One entry per file, in input order, each under its own folder. G.JPG goes under the drive
    // node, and I.JPG and J.JPG under the empty-path node.
    EXPECT_EQ(vecFolders, (std::vector<std::string>{"E:\\DCIM", "E:\\DCIM", "E:\\DCIMX", "E:\\DCIM\\SUB", "E:\\DCIM",
                                                    "E:\\dcim", "E:", "E:\\DCIM", "", ""}));
}
