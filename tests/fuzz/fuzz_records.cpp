// Hostile record sequences through the program's own code. A crafted
// volume reaches the program as the records the engine's callbacks
// deliver; here a scripted engine delivers whatever the input says (paths,
// first, parent and directory clusters, MFT numbers, sizes, dates, kinds,
// states), re-entered from inside the callbacks as the real one is, for
// both scan modes and every file system. The records go the program's way:
// the scan's callbacks and their conversion, the placement of an
// Unformatting Scan's records, the result tree model, the rows' texts, the
// recovery plan and the safe names of the output files.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "FileListRules.h"
#include "FileSystemCodes.h"
#include "RecoveryPlan.h"
#include "ResultTreeModel.h"
#include "SafeNames.h"
#include "ScanMode.h"
#include "ScanRun.h"

namespace {

// The input as the engine's answers, read once from the front.
class CScript {
public:
    CScript(const uint8_t* p, size_t n) : m_p(p), m_n(n) {}
    bool Empty() const { return m_i >= m_n; }
    uint8_t Byte() { return m_i < m_n ? m_p[m_i++] : 0; }
    uint32_t U32()
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = (v << 8) | Byte();
        return v;
    }
    uint64_t U64() { return (uint64_t(U32()) << 32) | U32(); }
    // Mostly small numbers, so that clusters and MFT numbers meet.
    uint32_t Id32()
    {
        uint8_t b = Byte();
        return b & 0x80 ? U32() : uint32_t(b & 0x0F);
    }
    uint64_t Id64()
    {
        uint8_t b = Byte();
        return b & 0x80 ? U64() : uint64_t(b & 0x0F);
    }
    uint64_t Size()
    {
        uint8_t b = Byte();
        switch (b & 3) {
        case 0:
            return 0;
        case 1:
            return b >> 2;
        case 2:
            return U32();
        default:
            return U64();
        }
    }
    // Path code units from a small alphabet that holds every separator and
    // oddity a name can bring, or raw 16-bit units.
    CString Text()
    {
        static const WCHAR ALPHABET[] = {'A', 'b', '\\', '\\', '.', ' ', ':', '/', '$', '?', 0,
                                         0x00E9, 0x00B9, 0xD83D, 0xDE00, 0xDC00, 0xFFFF};
        size_t n = Byte(); // as long as a name on a volume can be
        std::vector<WCHAR> vec;
        for (size_t i = 0; i < n && !Empty(); ++i) {
            uint8_t b = Byte();
            if (b < 0xF0)
                vec.push_back(ALPHABET[b % (sizeof(ALPHABET) / sizeof(ALPHABET[0]))]);
            else
                vec.push_back(WCHAR((Byte() << 8) | Byte()));
        }
        return CString(vec.data(), int(vec.size()));
    }

private:
    const uint8_t* m_p;
    size_t m_n;
    size_t m_i = 0;
};

// At most this many records in all, whatever the input says.
const int MAX_RECORDS = 4096;

struct CFuzzEngine {
    CScript* pScript = nullptr;
    int nRecords = 0;
    bool bInit = true;
};
CFuzzEngine g_engine;

// A path as the engine makes one: below the folder being listed, or
// straight from the input (a sweep's bare name, or anything).
CString MakePath(const CString& strFolder)
{
    CScript& s = *g_engine.pScript;
    uint8_t b = s.Byte();
    CString strText = s.Text();
    if (b & 1)
        return strText;
    return strFolder + W("\\") + strText;
}

// Mostly a few records a call, sometimes thousands (a sweep of a volume).
int ListLength()
{
    CScript& s = *g_engine.pScript;
    if (s.Empty() || g_engine.nRecords >= MAX_RECORDS)
        return 0;
    uint8_t b = s.Byte();
    return b & 0x80 ? (b & 0x7F) * 32 : b % 16;
}

void ReportFat(const CString& strFolder, FileInfoFatCallback pfn, void* pCtx)
{
    CScript& s = *g_engine.pScript;
    for (int n = ListLength(); n > 0 && !s.Empty() && g_engine.nRecords < MAX_RECORDS; --n) {
        ++g_engine.nRecords;
        _FileInfoFat info;
        uint8_t b = s.Byte();
        info.dwKind = b & 3;         // 1 folder, 2 file, and the values no engine gives
        info.dwState = (b >> 2) & 3; // 1 deleted, 2 present, and the others
        info.dwAttributes = s.Byte();
        info.dwReserved = 0;
        info.dwParentCluster = s.Id32();
        info.dwDirCluster = s.Id32();
        info.dwFirstCluster = s.Id32();
        info.ullSize = s.Size();
        info.bySecond = s.Byte();
        info.byMinute = s.Byte();
        info.byHour = s.Byte();
        info.byDay = s.Byte();
        info.byMonth = s.Byte();
        info.wYear = WORD((s.Byte() << 8) | s.Byte());
        info.strPath = MakePath(strFolder);
        pfn(info, pCtx);
    }
}

void ReportNtfs(const CString& strFolder, FileInfoNtfsCallback pfn, void* pCtx)
{
    CScript& s = *g_engine.pScript;
    for (int n = ListLength(); n > 0 && !s.Empty() && g_engine.nRecords < MAX_RECORDS; --n) {
        ++g_engine.nRecords;
        _FileInfoNtfs info;
        uint8_t b = s.Byte();
        info.dwKind = b & 3;
        info.dwState = (b >> 2) & 3;
        info.dwAttributes = s.U32();
        info.dwReserved = 0;
        info.ullMftNumber = s.Id64();
        info.ullParentMftNumber = s.Id64();
        info.ullSize = s.Size();
        uint64_t ullTime = s.Byte() & 1 ? s.U64() : (uint64_t(s.Byte()) << 56);
        info.ftTime.dwLowDateTime = DWORD(ullTime);
        info.ftTime.dwHighDateTime = DWORD(ullTime >> 32);
        info.strPath = MakePath(strFolder);
        pfn(info, pCtx);
    }
}

bool FuzzInit(int, const WCHAR*) { return g_engine.bInit; }

bool FuzzScanFatDisk(FileInfoFatCallback pfn, void* pCtx, int, const WCHAR* pszPath)
{
    ReportFat(CString(pszPath), pfn, pCtx);
    return true;
}

bool FuzzScanFatFormatDisk(ULONGLONG, FileInfoFatCallback pfn, void* pCtx)
{
    ReportFat(CString(), pfn, pCtx);
    return true;
}

bool FuzzFatDirectory(DWORD) { return (g_engine.pScript->Byte() & 1) != 0; }

bool FuzzSearchCluster(CString strPath, const WCHAR*, DWORD, DWORD*, FileInfoFatCallback pfn, void* pCtx)
{
    ReportFat(strPath, pfn, pCtx);
    return true;
}

bool FuzzScanNtfsEx(const WCHAR* pszPath, FileInfoNtfsCallback pfn, void* pCtx)
{
    ReportNtfs(CString(pszPath), pfn, pCtx);
    return true;
}

bool FuzzFindMftnum(CString strPath, const WCHAR*, ULONGLONG, ULONGLONG*, FileInfoNtfsCallback pfn, void* pCtx)
{
    ReportNtfs(strPath, pfn, pCtx);
    return true;
}

bool FuzzScanNtfsDisk(FileInfoNtfsCallback pfn, void* pCtx, const WCHAR* pszPath, MftScanProgressCallback)
{
    ReportNtfs(CString(pszPath), pfn, pCtx);
    return true;
}

// Never paused; a stop may come after some records.
class CFuzzProgress : public IScanProgress {
public:
    explicit CFuzzProgress(int nStopAfter) : m_nStopAfter(nStopAfter) {}
    bool WaitWhilePaused() override { return !IsStopRequested(); }
    bool IsStopRequested() override { return m_nStopAfter > 0 && g_engine.nRecords >= m_nStopAfter; }
    void CountFolder() override {}
    void CountFile() override {}
    void SetLastItem(const CString& strItem) override { m_strLast = strItem; }
    void SetDivisor(ULONGLONG) override {}
    void SetProgress(int) override {}

private:
    int m_nStopAfter;
    CString m_strLast;
};

bool FolderExists(const CString& strPath)
{
    return (strPath.GetLength() & 1) != 0;
}

void Check(bool b)
{
    if (!b)
        __builtin_trap();
}

bool IsSeparatorOrControl(WCHAR c)
{
    return c < 0x20 || c == '\\' || c == '/' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' ||
           c == '|';
}

// What a recovered file's name must be, whatever the volume said.
void CheckSafeName(const CString& strSafe)
{
    Check(!strSafe.IsEmpty() && strSafe.GetLength() <= SAFE_NAME_MAX);
    Check(strSafe != W(".") && strSafe != W(".."));
    for (int i = 0; i < strSafe.GetLength(); ++i)
        Check(!IsSeparatorOrControl(strSafe[i]));
    WCHAR cLast = strSafe[strSafe.GetLength() - 1];
    Check(cLast != '.' && cLast != ' ');
}

void CheckTree(const CResultTree& tree)
{
    const std::vector<CTreeNode>& nodes = tree.Nodes();
    for (size_t i = 0; i < nodes.size(); ++i) {
        Check(nodes[i].nParent >= -1 && nodes[i].nParent < int(i));
        Check(tree.FindFolder(nodes[i].strPath) == int(i));
    }
}

void Outputs(const CScanResults& results)
{
    CResultTreesModel model;
    BuildResultTreesModel(results.nMode, results.vecDeletedItems, results.vecAllItems, results.vecFormatItems,
                          FolderExists, model);
    CheckTree(model.treeDeleted);
    CheckTree(model.treeAll);
    for (const CListedRecord& r : model.vecDeletedListed)
        Check(r.nNode >= 0 && size_t(r.nNode) < model.treeDeleted.Nodes().size());
    for (const CListedRecord& r : model.vecAllListed)
        Check(r.nNode >= 0 && size_t(r.nNode) < model.treeAll.Nodes().size());

    // The rows the file list would show, and a recovery of all of them
    // into one folder, where no name is taken twice.
    const std::vector<_FileInfoItem>& vecShown =
        results.nMode == SCAN_MODE_FORMAT ? results.vecFormatItems : results.vecAllItems;
    std::vector<int> vecRows;
    for (size_t i = 0; i < vecShown.size() && i < 512; ++i) {
        MakeFileRowTexts(vecShown[i]);
        RowIconKind(results.nMode, vecShown[i]);
        vecRows.push_back(int(i));
    }
    CRecoveryPlan plan = CRecoveryPlan::FromRows(vecRows, vecShown);
    const CString strFolder(W("C:\\Recovered"));
    std::set<std::basic_string<WCHAR>> setTaken;
    auto fExists = [&](const CString& str) {
        return setTaken.count(std::basic_string<WCHAR>(str.GetString(), size_t(str.GetLength()))) != 0;
    };
    for (size_t i = 0; i < plan.Count() && i < 128; ++i) {
        if (!plan.At(i).bHasRecord)
            continue;
        CString strSafe = MakeSafeFileName(plan.At(i).item.strName);
        CheckSafeName(strSafe);
        CString strPath, strPlatform;
        if (!ChooseFreePath(strFolder, strSafe, fExists, strPath))
            continue;
        // Inside the folder, one level down.
        Check(strPath.Left(strFolder.GetLength() + 1) == strFolder + W("\\"));
        Check(strPath.Mid(strFolder.GetLength() + 1).Find('\\') < 0);
        Check(setTaken.insert(std::basic_string<WCHAR>(strPath.GetString(), size_t(strPath.GetLength()))).second);
        Check(ToPlatformPath(strPath, strPlatform));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t cbData)
{
    CScript script(pData, cbData);
    g_engine = CFuzzEngine();
    g_engine.pScript = &script;
    uint8_t bHeader = script.Byte();
    static const char* const FILE_SYSTEMS[] = {"FAT", "FAT32", "exFAT", "NTFS"};
    ScanJob job;
    job.strRoot = W("F:\\");
    job.strFileSystem = WidenAscii(FILE_SYSTEMS[bHeader & 3]);
    job.nMode = bHeader & 4 ? SCAN_MODE_FORMAT : SCAN_MODE_QUICK;
    job.ullTotalBytes = bHeader & 8 ? 0 : 64ULL << 20;
    job.nGeneration = 1;
    g_engine.bInit = (bHeader & 0x10) == 0;
    int nStopAfter = bHeader & 0x20 ? script.Byte() : 0;

    EngineFunctions fns;
    fns.pfnInitTvEngine = FuzzInit;
    fns.pfnTvScanFatDisk = FuzzScanFatDisk;
    fns.pfnTvScanFatFormatDisk = FuzzScanFatFormatDisk;
    fns.pfnTvScanNtfsDisk = FuzzScanNtfsDisk;
    fns.pfnTvFatDirectory = FuzzFatDirectory;
    fns.pfnTvSearchCluster = FuzzSearchCluster;
    fns.pfnTvScanNtfsEx = FuzzScanNtfsEx;
    fns.pfnTvFindMftnumByFileName = FuzzFindMftnum;

    CFuzzProgress progress(nStopAfter);
    CScanRun run(fns, job, progress);
    if (run.Run()) {
        std::unique_ptr<CScanResults> pResults = run.TakeResults();
        Check(pResults != nullptr);
        Outputs(*pResults);
    }
    g_engine = CFuzzEngine();
    return 0;
}
