// tvdump: runs the program's own scan and recovery (CScanRun, CRecoveryRun)
// on the engine's exported functions, and prints what the engine reports.
//
//   tvdump --fs FAT|FAT32|exFAT|NTFS [--image PATH] [--format-scan] [--recover DIR] X:
//
// One line per reported entry: state, kind, size, first cluster or MFT
// number, date, full path (UTF-8, tab-separated); after --format-scan one
// line per record the program's results show, under the path the program
// places it at. --recover names each file it could not recover on standard
// error and exits 3.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FileSystemNames.h"
#include "FoundRecords.h"
#include "LinkedEngine.h"
#include "RecoveryRun.h"
#include "SafeNames.h"
#include "ScanMode.h"
#include "ScanRun.h"
#include "TarvikApi.h"
#include "../../Tarvik/util/PathWalk.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <sys/stat.h>
#include <unistd.h>

#include "../../Tarvik/device/TvDevice.h"
#endif

namespace {

void PrintLine(bool bDeleted, bool bDirectory, ULONGLONG ullSize, ULONGLONG ullId, const std::string& strDate,
               const CString& strPath)
{
    char szHead[96];
    snprintf(szHead, sizeof(szHead), "%s\t%s\t%llu\t%llu\t", bDeleted ? "deleted" : "present",
             bDirectory ? "dir" : "file", (unsigned long long)ullSize, (unsigned long long)ullId);
    std::string line = szHead + strDate + "\t" + strPath.ToUtf8() + "\n";
    fwrite(line.data(), 1, line.size(), stdout);
}

void PrintLine(bool bDeleted, bool bDirectory, ULONGLONG ullSize, ULONGLONG ullId, int nYear, int nMonth, int nDay,
               int nHour, int nMinute, int nSecond, const CString& strPath)
{
    char szDate[64];
    snprintf(szDate, sizeof(szDate), "%04d-%02d-%02d %02d:%02d:%02d", nYear, nMonth, nDay, nHour, nMinute, nSecond);
    PrintLine(bDeleted, bDirectory, ullSize, ullId, szDate, strPath);
}

// A record of the results: an Unformatting Scan's, of the FAT family, whose
// date text is the record's own.
void PrintItem(const _FileInfoItem& item)
{
    PrintLine(item.nState == FILE_STATE_DELETED, item.nKind == FILE_KIND_DIRECTORY, item.ullFileSize,
              item.nFirstCluster, item.strDate.ToUtf8(), item.strPath);
}

// Prints each record as the scan run receives it from the engine.
class CPrintedRecords : public IScanRecords {
public:
    void FatRecord(const _FileInfoFat& info) override
    {
        PrintLine(info.dwState == FILE_STATE_DELETED, info.dwKind == FILE_KIND_DIRECTORY, info.ullSize,
                  info.dwFirstCluster, info.wYear, info.byMonth, info.byDay, info.byHour, info.byMinute,
                  info.bySecond, info.strPath);
    }
    void NtfsRecord(const _FileInfoNtfs& info) override
    {
        int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
        FileTimeToFields(info.ftTime, y, mo, d, h, mi, s); // no time: zeros
        PrintLine(info.dwState == FILE_STATE_DELETED, info.dwKind == FILE_KIND_DIRECTORY, info.ullSize,
                  info.ullMftNumber, y, mo, d, h, mi, s, info.strPath);
    }
};

// Nobody pauses or stops tvdump, and it shows no progress.
class CUnwatchedProgress : public IScanProgress, public IRecoveryProgress {
public:
    bool WaitWhilePaused() override { return true; }
    bool IsStopRequested() override { return false; }
    void CountFolder() override {}
    void CountFile() override {}
    void SetLastItem(const CString&) override {}
    void SetDivisor(ULONGLONG) override {}
    void SetProgress(int) override {}
    void SetFileIndex(int) override {}
};

// ---- the recovery folder -------------------------------------------------

#ifdef _WIN32
bool PathExists(const CString& strPath) { return GetFileAttributesW(strPath) != INVALID_FILE_ATTRIBUTES; }
bool IsFolder(const CString& strPath)
{
    DWORD dwAttributes = GetFileAttributesW(strPath);
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY);
}
// Makes the folder unless one is there; false when no folder is there then,
// with the system's reason in pstrWhy (without its closing full stop).
// *pbMade: this call made it.
bool MakeFolder(const CString& strPath, std::string* pstrWhy = nullptr, bool* pbMade = nullptr)
{
    if (CreateDirectoryW(strPath, nullptr)) {
        if (pbMade)
            *pbMade = true;
        return true;
    }
    if (IsFolder(strPath))
        return true;
    if (pstrWhy) {
        DWORD dwError = GetLastError();
        char szWhy[256];
        DWORD cch = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, dwError, 0,
                                   szWhy, sizeof(szWhy), nullptr);
        while (cch > 0 && strchr("\r\n .", szWhy[cch - 1]))
            --cch;
        if (cch == 0)
            cch = DWORD(snprintf(szWhy, sizeof(szWhy), "system error %lu", (unsigned long)dwError));
        pstrWhy->assign(szWhy, cch);
    }
    return false;
}
// Removes the folder when it is empty.
void RemoveEmptyFolder(const CString& strPath) { RemoveDirectoryW(strPath); }
const WCHAR PATH_SEPARATOR = '\\';
#else
bool PathExists(const CString& strPath) { return access(strPath.ToUtf8().c_str(), F_OK) == 0; }
bool MakeFolder(const CString& strPath, std::string* pstrWhy = nullptr, bool* pbMade = nullptr)
{
    const std::string strNative = strPath.ToUtf8();
    if (mkdir(strNative.c_str(), 0755) == 0) {
        if (pbMade)
            *pbMade = true;
        return true;
    }
    int nError = errno;
    struct stat st;
    if (stat(strNative.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return true;
    if (pstrWhy)
        *pstrWhy = strerror(nError);
    return false;
}
void RemoveEmptyFolder(const CString& strPath) { rmdir(strPath.ToUtf8().c_str()); }
const WCHAR PATH_SEPARATOR = '/';
#endif

// Why tvdump could not give a file its output path.
const char* const WHY_NO_TARGET_FOLDER = "the target folder cannot be made";
const char* const WHY_NO_FOLDER = "its folder cannot be made";
const char* const WHY_NO_FREE_NAME = "no free name is left";

// Why the engine's copy gave no file, where it says; null where it does not.
const char* EngineWhy(RecoverFailure eWhy)
{
    switch (eWhy) {
    case RECOVER_FAILURE_OVERWRITTEN:
        return "overwritten";
    case RECOVER_FAILURE_READ:
        return "the volume cannot be read";
    case RECOVER_FAILURE_WRITE:
        return "the file cannot be written";
    case RECOVER_FAILURE_PRESENT:
        return "present";
    case RECOVER_FAILURE_LAYOUT_UNKNOWN:
        return "the old layout is not known";
    case RECOVER_FAILURE_DAMAGED:
        return "the record is damaged";
    case RECOVER_FAILURE_COMPRESSED:
        return "compressed";
    case RECOVER_FAILURE_ENCRYPTED:
        return "encrypted";
    case RECOVER_FAILURE_RUNS_OVER_FOUND:
        return "runs over another file or folder found";
    case RECOVER_FAILURE_UNKNOWN:
        break;
    }
    return nullptr;
}

// The folders tvdump makes below the target folder, each tried once.
struct CMadeFolders {
    std::map<std::string, bool> mapTried; // folder -> there
    std::vector<CString> vecMade;         // in the order made: a folder before those in it
    // A folder made for files that were not recovered is not left behind.
    void RemoveThoseLeftEmpty()
    {
        for (auto it = vecMade.rbegin(); it != vecMade.rend(); ++it)
            RemoveEmptyFolder(*it);
    }
};

// The output path of a listed path: below strOut, drive dropped (a bare
// name lies on the root of strDrive), every piece made safe and the file's
// name made free as the program makes the names of the files it recovers,
// folders created.
// folders holds the folders tried so far and whether each is there, so that
// none is tried again. False, with the reason, when a folder on the way is
// not there or no free name is left.
bool OutputPathFor(const CString& strOut, const CString& strDrive, const CString& strReported,
                   CMadeFolders& folders, CString& strPath, const char*& pszWhy)
{
    // The pieces as the engine reads a stored path back.
    const bool bOnDrive = strReported.GetLength() >= 2 && strReported[1] == ':';
    std::vector<CString> vecPieces;
    ForEachPathName(bOnDrive ? strReported : strDrive + W("\\") + strReported, [&](const CString& strName) {
        vecPieces.push_back(MakeSafeFileName(strName));
        return true;
    });
    if (vecPieces.empty())
        vecPieces.push_back(MakeSafeFileName(CString()));
    CString strFolder = strOut;
    for (size_t k = 0; k + 1 < vecPieces.size(); ++k) {
        strFolder += PATH_SEPARATOR;
        strFolder += vecPieces[k];
        auto tried = folders.mapTried.emplace(strFolder.ToUtf8(), false);
        bool bMade = false;
        if (tried.second)
            tried.first->second = MakeFolder(strFolder, nullptr, &bMade);
        if (bMade)
            folders.vecMade.push_back(strFolder);
        if (!tried.first->second) {
            pszWhy = WHY_NO_FOLDER;
            return false;
        }
    }
    CString strName;
    auto fTaken = [&](const CString& strCandidate) { return PathExists(strFolder + PATH_SEPARATOR + strCandidate); };
    if (!ChooseFreeName(vecPieces.back(), fTaken, strName)) {
        pszWhy = WHY_NO_FREE_NAME;
        return false;
    }
    strPath = strFolder + PATH_SEPARATOR + strName;
    return true;
}

// A file not recovered, on standard error: its path on the volume, and
// after a tab the reason where tvdump or the engine's copy knows one.
void PrintNotRecovered(const CString& strPath, const char* pszWhy)
{
    std::string line = "not recovered: " + strPath.ToUtf8();
    if (pszWhy) {
        line += '\t';
        line += pszWhy;
    }
    line += '\n';
    fwrite(line.data(), 1, line.size(), stderr);
}

// Every file listed, present or deleted, in the order listed, copied as
// the program's recovery worker copies its chosen files; only the target
// paths differ: tvdump keeps the drive's folders. Each file is a run of its
// own, so that a file not recovered is named with the reason its target
// gave, if any. 3 when any file was not recovered, or the target folder
// could not be made.
int Recover(const CString& strFileSystem, const CString& strDrive, const std::vector<_FileInfoItem>& vecItems,
            const CString& strOut)
{
    std::string strWhy;
    const bool bFolder = MakeFolder(strOut, &strWhy);
    if (!bFolder)
        fprintf(stderr, "tvdump: cannot make the folder %s: %s\n", strOut.ToUtf8().c_str(), strWhy.c_str());
    EngineFunctions fns = LinkedEngineFunctions();
    CMadeFolders folders;
    CUnwatchedProgress progress;
    int nTotal = 0, nRecovered = 0;
    for (size_t i = 0; i < vecItems.size(); ++i) {
        RecoveryJob job;
        job.plan = CRecoveryPlan::FromRows({int(i)}, vecItems);
        if (job.plan.IsEmpty())
            continue; // a folder: its files have their own rows
        ++nTotal;
        job.strFolder = strOut;
        TakeEngineCopies(job, strFileSystem, fns);
        const char* pszWhy = nullptr;
        auto fTarget = [&](const _FileInfoItem& item, CString& strPath) {
            if (!bFolder) {
                pszWhy = WHY_NO_TARGET_FOLDER;
                return false;
            }
            return OutputPathFor(strOut, strDrive, item.strPath, folders, strPath, pszWhy);
        };
        CRecoveryRun run(job, progress, RecoveryTargetFn(fTarget));
        RecoveryOutcome outcome = run.Run();
        if (outcome.tally.FailedCount() == 0)
            ++nRecovered;
        const CRecoveryTally& tally = outcome.tally;
        for (size_t k = 0; k < tally.NotRecovered().size(); ++k)
            PrintNotRecovered(tally.NotRecovered()[k], pszWhy ? pszWhy : EngineWhy(tally.WhyNotRecovered()[k]));
    }
    folders.RemoveThoseLeftEmpty();
    printf("recovered %d of %d files\n", nRecovered, nTotal);
    return bFolder && nRecovered == nTotal ? 0 : 3;
}

#ifndef _WIN32
// Why an image file cannot stand for a volume at all; null when it can be tried.
const char* ImageUnfit(const CString& strImage)
{
    struct stat st;
    if (stat(strImage.ToUtf8().c_str(), &st) != 0)
        return "does not exist";
    if (S_ISDIR(st.st_mode))
        return "is a directory, not a volume image";
    if (S_ISREG(st.st_mode) && st.st_size == 0)
        return "is empty";
    return nullptr;
}
#endif

int Usage()
{
    fputs("usage: tvdump --fs FAT|FAT32|exFAT|NTFS [--image PATH] [--format-scan] [--recover DIR] X:\n", stderr);
    return 2;
}

int Run(const std::vector<CString>& args)
{
    CString strFs, strImage, strRecover, strDrive;
    bool bFormatScan = false, bRecover = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const CString& a = args[i];
        if (a == W("--fs") && i + 1 < args.size()) {
            strFs = args[++i];
        } else if (a == W("--image") && i + 1 < args.size()) {
            strImage = args[++i];
        } else if (a == W("--recover") && i + 1 < args.size()) {
            strRecover = args[++i];
            bRecover = true;
        } else if (a == W("--format-scan")) {
            bFormatScan = true;
        } else if (a.GetLength() >= 2 && a[1] == ':' && strDrive.IsEmpty()) {
            strDrive = a.Left(2);
        } else {
            return Usage();
        }
    }
    int nCode = FileSystemCodeOf(strFs);
    if (!nCode || strDrive.IsEmpty() || (bFormatScan && !FormatScanRunsOn(nCode)))
        return Usage();
#ifdef _WIN32
    if (!strImage.IsEmpty())
        return Usage();
#else
    if (!strImage.IsEmpty()) {
        if (const char* pszWhy = ImageUnfit(strImage)) {
            fprintf(stderr, "tvdump: %s %s\n", strImage.ToUtf8().c_str(), pszWhy);
            return 1;
        }
        TvMapDriveImage(char(strDrive[0]), strImage.ToUtf8().c_str());
    }
#endif

    ScanJob job;
    job.strRoot = strDrive;
    job.strFileSystem = strFs;
    job.nMode = bFormatScan ? SCAN_MODE_FORMAT : SCAN_MODE_QUICK;
    job.ullTotalBytes = ~0ULL; // the sweep runs to the end of the volume
    CUnwatchedProgress progress;
    // A Quick Scan's records are printed as the engine reports them; an
    // Unformatting Scan's once the program has placed them.
    CPrintedRecords printed;
    CScanRun scan(LinkedEngineFunctions(), job, progress, bFormatScan ? nullptr : &printed);
    scan.Run();
    // What the engine could not read: an image is named, a drive letter
    // may also be missing.
    std::string strWhat = (strImage.IsEmpty() ? strDrive : strImage).ToUtf8();
    if (!scan.VolumeOpened() || (!scan.FolderListed() && !scan.RootUnread())) {
        fflush(stdout);
        const char* pszWhy = !strImage.IsEmpty() || scan.VolumeOpened() ? "does not hold" : "could not be opened as";
        fprintf(stderr, "tvdump: %s %s %s %s volume\n", strWhat.c_str(), pszWhy,
                nCode == FS_NTFS || nCode == FS_EXFAT ? "an" : "a", strFs.ToUtf8().c_str());
        return 1;
    }
    // What the program's results show: after an Unformatting Scan the
    // placed records, each under its folder, in the order they came.
    std::unique_ptr<CScanResults> pResults = scan.TakeResults();
    const std::vector<_FileInfoItem>& vecShown = bFormatScan ? pResults->vecFormatItems : pResults->vecAllItems;
    if (bFormatScan)
        for (const _FileInfoItem& item : vecShown)
            PrintItem(item);
    fflush(stdout);
    // A read of the scan that failed on the way (a device that ends before
    // its volume does): what was printed is not all the volume holds. It is
    // taken before the copies, whose own failed reads they name themselves.
    const bool bScanReadFailed = TvVolumeReadFailed();
    // What was listed is copied even when the listing is incomplete: the
    // files found are the ones the user wants back.
    const int nCopied = bRecover ? Recover(strFs, strDrive, vecShown, strRecover) : 0;
    fflush(stdout);
    if (bScanReadFailed) {
        fprintf(stderr, "tvdump: %s could not be read in part: the listing is incomplete\n", strWhat.c_str());
        return 1;
    }
    // An NTFS root folder whose record is not a whole folder's: its present
    // files are not listed, its deleted ones are (the MFT scan).
    if (scan.RootUnread()) {
        fprintf(stderr, "tvdump: %s: the root folder cannot be read: the listing is incomplete\n", strWhat.c_str());
        return 1;
    }
    return nCopied;
}

} // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv)
{
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    std::vector<CString> args;
    for (int i = 1; i < argc; ++i)
        args.push_back(CString(argv[i]));
    return Run(args);
}
#else
int main(int argc, char** argv)
{
    std::vector<CString> args;
    for (int i = 1; i < argc; ++i)
        args.push_back(CString::FromUtf8(argv[i]));
    return Run(args);
}
#endif
