// tvdump: calls the engine's exported functions the way the program's scan
// and recovery workers do, and prints what the engine reports.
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
#include "SafeNames.h"
#include "ScanDescent.h"
#include "TarvikApi.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <sys/stat.h>
#include <unistd.h>

#include "../../Tarvik/device/TvDevice.h"
#endif

namespace {

struct CFoundFile {
    CString strPath;
    bool bNtfs;
    DWORD dwFirstCluster;
    ULONGLONG ullMftNumber;
    ULONGLONG ullSize;
};

struct CDumpContext {
    bool bDescend = true;
    EngineFunctions fns = LinkedEngineFunctions();
    CScanDescent descent; // the program's own descent rule
    std::vector<CFoundFile> vecFiles;
};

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

DWORD OnFatEntry(_FileInfoFat info, void* pCtx)
{
    CDumpContext& ctx = *static_cast<CDumpContext*>(pCtx);
    bool bDirectory = info.dwKind == FILE_KIND_DIRECTORY;
    PrintLine(info.dwState == FILE_STATE_DELETED, bDirectory, info.ullSize, info.dwFirstCluster, info.wYear,
              info.byMonth, info.byDay, info.byHour, info.byMinute, info.bySecond, info.strPath);
    if (!bDirectory) {
        ctx.vecFiles.push_back({info.strPath, false, info.dwFirstCluster, 0, info.ullSize});
    } else if (ctx.bDescend) {
        ctx.descent.DescendFat(ctx.fns, info, OnFatEntry, pCtx);
    }
    return 1;
}

void PrintNtfs(const _FileInfoNtfs& info)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    FileTimeToFields(info.ftTime, y, mo, d, h, mi, s); // no time: zeros
    PrintLine(info.dwState == FILE_STATE_DELETED, info.dwKind == FILE_KIND_DIRECTORY, info.ullSize,
              info.ullMftNumber, y, mo, d, h, mi, s, info.strPath);
}

DWORD OnNtfsEntry(_FileInfoNtfs info, void* pCtx)
{
    CDumpContext& ctx = *static_cast<CDumpContext*>(pCtx);
    PrintNtfs(info);
    if (info.dwKind != FILE_KIND_DIRECTORY) {
        ctx.vecFiles.push_back({info.strPath, true, 0, info.ullMftNumber, info.ullSize});
    } else {
        ctx.descent.DescendNtfs(ctx.fns, info, OnNtfsEntry, pCtx);
    }
    return 1;
}

DWORD OnNtfsDeletedEntry(_FileInfoNtfs info, void* pCtx)
{
    CDumpContext& ctx = *static_cast<CDumpContext*>(pCtx);
    PrintNtfs(info);
    if (info.dwKind != FILE_KIND_DIRECTORY)
        ctx.vecFiles.push_back({info.strPath, true, 0, info.ullMftNumber, info.ullSize});
    return 1;
}

DWORD OnRecoverProgress(ULONGLONG, void*) { return 1; }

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

// The output path of a reported path: below strOut, drive dropped, every
// piece made safe and the file's name made free as the program makes the
// names of the files it recovers, folders created. setMade holds the
// folders made (or found) so far, which are not made again. False when no
// free name is left.
bool OutputPathFor(const CString& strOut, const CString& strReported, std::set<std::string>& setMade,
                   CString& strPath)
{
    CString strFolder = strOut;
    CString strRest = strReported;
    if (strRest.GetLength() >= 2 && strRest[1] == ':')
        strRest = strRest.Mid(2);
    std::vector<CString> vecPieces;
    for (int i = 0; i <= strRest.GetLength();) {
        int j = strRest.Find('\\', i);
        if (j < 0)
            j = strRest.GetLength();
        if (j > i)
            vecPieces.push_back(MakeSafeFileName(strRest.Mid(i, j - i)));
        i = j + 1;
    }
    if (vecPieces.empty())
        vecPieces.push_back(MakeSafeFileName(CString()));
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

int Recover(const CDumpContext& ctx, const CString& strOut)
{
    MakeFolder(strOut);
    std::set<std::string> setMade;
    size_t nDone = 0;
    for (const CFoundFile& f : ctx.vecFiles) {
        CString strTarget;
        if (!OutputPathFor(strOut, f.strPath, setMade, strTarget))
            continue;
        bool bOk = f.bNtfs ? TvNtfsRecoverData(strTarget, f.ullMftNumber, OnRecoverProgress, nullptr)
                           : TvFatRecoverData(strTarget, f.dwFirstCluster, f.ullSize, OnRecoverProgress, nullptr);
        if (bOk)
            ++nDone;
    }
    printf("recovered %zu of %zu files\n", nDone, ctx.vecFiles.size());
    return 0;
}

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
    if (!strImage.IsEmpty())
        TvMapDriveImage(char(strDrive[0]), strImage.ToUtf8().c_str());
#endif

    if (!InitTvEngine(nCode, strDrive)) {
        fputs("tvdump: the volume could not be opened\n", stderr);
        return 1;
    }
    CDumpContext ctx;
    ctx.bDescend = !bFormatScan;
    if (nCode == FS_NTFS) {
        TvScanNtfsEx(strDrive, OnNtfsEntry, &ctx);
        TvScanNtfsDisk(OnNtfsDeletedEntry, &ctx, strDrive, nullptr);
    } else {
        TvScanFatDisk(OnFatEntry, &ctx, FatScanArgument(nCode), strDrive);
        if (bFormatScan)
            TvScanFatFormatDisk(~0ULL, OnFatEntry, &ctx);
    }
    fflush(stdout);
    if (bRecover)
        return Recover(ctx, strRecover);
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
