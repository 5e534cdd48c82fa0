// tvdump: runs the program's own scan and recovery (CScanRun, CRecoveryRun)
// on the engine's exported functions, and prints what the engine reports.
//
//   tvdump --fs FAT|FAT32|exFAT|NTFS [--image PATH] [--format-scan] [--recover DIR] X:
//
// One line per reported entry: state, kind, size, first cluster or MFT
// number, date, full path (UTF-8, tab-separated).
#include <cstdio>
#include <cstring>
#include <set>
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

void PrintLine(bool bDeleted, bool bDirectory, ULONGLONG ullSize, ULONGLONG ullId, int nYear, int nMonth, int nDay,
               int nHour, int nMinute, int nSecond, const CString& strPath)
{
    char szHead[160];
    snprintf(szHead, sizeof(szHead), "%s\t%s\t%llu\t%llu\t%04d-%02d-%02d %02d:%02d:%02d\t",
             bDeleted ? "deleted" : "present", bDirectory ? "dir" : "file", (unsigned long long)ullSize,
             (unsigned long long)ullId, nYear, nMonth, nDay, nHour, nMinute, nSecond);
    std::string line = szHead + strPath.ToUtf8() + "\n";
    fwrite(line.data(), 1, line.size(), stdout);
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
    int Progress() override { return 0; }
    void SetFileIndex(int) override {}
};

// ---- the recovery folder -------------------------------------------------

#ifdef _WIN32
bool PathExists(const CString& strPath) { return GetFileAttributesW(strPath) != INVALID_FILE_ATTRIBUTES; }
void MakeFolder(const CString& strPath) { CreateDirectoryW(strPath, nullptr); }
const WCHAR PATH_SEPARATOR = '\\';
#else
bool PathExists(const CString& strPath) { return access(strPath.ToUtf8().c_str(), F_OK) == 0; }
void MakeFolder(const CString& strPath) { mkdir(strPath.ToUtf8().c_str(), 0755); }
const WCHAR PATH_SEPARATOR = '/';
#endif

// The output path of a reported path: below strOut, drive dropped (a bare
// name, as the sweep reports a file of the root folder, lies on the root
// of strDrive), every piece made safe and the file's name made free as the
// program makes the names of the files it recovers, folders created.
// setMade holds the folders made (or found) so far, which are not made
// again. False when no free name is left.
bool OutputPathFor(const CString& strOut, const CString& strDrive, const CString& strReported,
                   std::set<std::string>& setMade, CString& strPath)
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
        if (setMade.insert(strFolder.ToUtf8()).second)
            MakeFolder(strFolder);
    }
    CString strName;
    auto fTaken = [&](const CString& strCandidate) { return PathExists(strFolder + PATH_SEPARATOR + strCandidate); };
    if (!ChooseFreeName(vecPieces.back(), fTaken, strName))
        return false;
    strPath = strFolder + PATH_SEPARATOR + strName;
    return true;
}

// Every file the scan reported, present or deleted, in the order reported,
// copied as the program's recovery worker copies its chosen files; only
// the target paths differ: tvdump keeps the drive's folders.
int Recover(const CString& strFileSystem, const CString& strDrive, const std::vector<_FileInfoItem>& vecItems,
            const CString& strOut)
{
    MakeFolder(strOut);
    std::vector<int> vecRows;
    for (size_t i = 0; i < vecItems.size(); ++i)
        vecRows.push_back(int(i));
    EngineFunctions fns = LinkedEngineFunctions();
    RecoveryJob job;
    job.plan = CRecoveryPlan::FromRows(vecRows, vecItems);
    job.strFolder = strOut;
    job.nCall = RecoverCallFor(strFileSystem);
    job.pfnNtfs = fns.pfnTvNtfsRecoverData;
    job.pfnFat = fns.pfnTvFatRecoverData;
    std::set<std::string> setMade;
    auto fTarget = [&](const _FileInfoItem& item, CString& strPath) {
        return OutputPathFor(strOut, strDrive, item.strPath, setMade, strPath);
    };
    CUnwatchedProgress progress;
    CRecoveryRun run(job, progress, RecoveryTargetFn(fTarget));
    RecoveryOutcome outcome = run.Run();
    const CRecoveryTally& tally = outcome.tally;
    printf("recovered %d of %d files\n", tally.Total() - tally.FailedCount(), tally.Total());
    return 0;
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
    CPrintedRecords printed;
    CScanRun scan(LinkedEngineFunctions(), job, progress, &printed);
    scan.Run();
    // What the engine could not read: an image is named, a drive letter
    // may also be missing.
    std::string strWhat = (strImage.IsEmpty() ? strDrive : strImage).ToUtf8();
    if (!scan.VolumeOpened() || !scan.FolderListed()) {
        fflush(stdout);
        const char* pszWhy = !strImage.IsEmpty() || scan.VolumeOpened() ? "does not hold" : "could not be opened as";
        fprintf(stderr, "tvdump: %s %s %s %s volume\n", strWhat.c_str(), pszWhy,
                nCode == FS_NTFS || nCode == FS_EXFAT ? "an" : "a", strFs.ToUtf8().c_str());
        return 1;
    }
    fflush(stdout);
    if (bRecover)
        return Recover(strFs, strDrive, scan.TakeResults()->vecAllItems, strRecover);
    return 0;
}

} // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv)
{
    _setmode(_fileno(stdout), _O_BINARY);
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
