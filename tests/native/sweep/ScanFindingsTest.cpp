#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "CTarvik.h"
#include "FileSystemCodes.h"
#include "ImageFiles.h"
#include "device/TvDevice.h"
#include "fat/ScanFindings.h"

TEST(ScanFindings, DataThatRunsOverAFolderOrAnotherFilesStartIsDisputed)
{
    CScanFindings findings;
    findings.Directories().Add(10000, 512);
    findings.NoteFileStart(4096, 1500, false); // the file judged below
    findings.NoteFileStart(4096, 1500, false); // listed again: the same file
    findings.NoteFileStart(6144, 700, false);
    findings.NoteFileStart(20480, 9000, true); // before the last format
    const struct {
        uint64_t ullStart, ullSize;
        bool bOld;
        uint64_t ullPos, cb;
        bool bDisputed;
    } cases[] = {
        {4096, 1500, false, 4096, 1536, false},   // its own start alone
        {4096, 3000, false, 4096, 3072, true},    // another size at its start, and 6144 inside
        {4096, 1500, false, 9488, 512, false},    // up to a folder's cluster
        {4096, 1500, false, 9489, 512, true},     // a byte of it
        {4096, 1500, false, 10511, 10, true},     // its last byte
        {4096, 1500, false, 10512, 512, false},   // past it
        {2048, 4096, false, 2048, 4096, true},    // 4096 begins inside
        {2048, 2048, false, 2048, 2048, false},   // and right behind
        {16384, 8192, false, 16384, 8192, false}, // an old file's start: written since the format
        {16384, 8192, true, 16384, 8192, true},   // of the old layout too
    };
    for (const auto& c : cases)
        EXPECT_EQ(findings.Disputes(c.ullStart, c.ullSize, c.bOld, c.ullPos, c.cb), c.bDisputed)
            << c.ullStart << " " << c.ullPos << "+" << c.cb;
}

TEST(ScanFindings, AFileOfTheLayoutBeforeAFormatDisputesNoneWrittenSince)
{
    CScanFindings findings;
    findings.NoteFileStart(20480, 9000, true);
    findings.NoteFileStart(24576, 100, false);
    // A file written since the format runs over an old one's start: it is
    // the younger, the old one lost its bytes there.
    EXPECT_FALSE(findings.Disputes(16384, 8192, false, 16384, 8192));
    EXPECT_TRUE(findings.Disputes(16384, 8192, true, 16384, 8192));
    // An old file runs over one written since.
    EXPECT_TRUE(findings.Disputes(20480, 9000, true, 20480, 9000));
    EXPECT_FALSE(findings.Disputes(20480, 9000, true, 20480, 4096));
}

namespace {

struct CSweptFiles {
    std::map<std::string, _FileInfoFat> mapFiles;
    static DWORD OnRecord(_FileInfoFat info, void* pCtx)
    {
        if (info.dwKind == FILE_KIND_FILE)
            static_cast<CSweptFiles*>(pCtx)->mapFiles[info.strPath.ToUtf8()] = info;
        return 1;
    }
};

} // namespace

// A lost folder's deleted files, one of which runs over the start of
// another, one over a lost folder's cluster: either was written over the
// other after it was deleted, so those two are named overwritten rather
// than copied with bytes that are not theirs. The others come back whole.
TEST(ScanFindings, ACopyThatWouldRunOverWhatTheSweepFoundIsNamedSo)
{
    if (!*ORPHAN_DIR)
        GTEST_SKIP() << "images are mapped natively only";
#ifndef _WIN32
    TvMapDriveImage('S', (std::string(ORPHAN_DIR) + "/claims16.img").c_str());
#endif
    ASSERT_TRUE(InitTvEngine(FS_FAT16, W("S:")));
    CSweptFiles swept;
    ASSERT_TRUE(TvScanFatFormatDisk(~0ULL, CSweptFiles::OnRecord, &swept));
    const std::string strOut = std::string(ORPHAN_DIR) + "/claims.out";
    const struct {
        const char* pszListed;
        const char* pszSource; // null: not copied, overwritten
    } cases[] = {
        {"_HOLE.TXT", "WHOLE.TXT"}, {"_NNER.TXT", "INNER.TXT"}, {"_AR.TXT", "FAR.TXT"},
        {"_VER.TXT", nullptr},      {"_UNS.TXT", nullptr},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(swept.mapFiles.count(c.pszListed), 1u) << c.pszListed;
        const _FileInfoFat& f = swept.mapFiles[c.pszListed];
        std::filesystem::remove(strOut);
        DWORD dwWhy = 0;
        const bool bCopied = TvFatRecoverDataEx(CString::FromUtf8(strOut.c_str()), f.dwFirstCluster, f.ullSize,
                                                f.dwReserved, nullptr, nullptr, &dwWhy);
        if (c.pszSource) {
            EXPECT_TRUE(bCopied) << c.pszListed;
            EXPECT_TRUE(FileBytes(strOut) == FileBytes(std::string(ORPHAN_DIR) + "/claims/" + c.pszSource))
                << c.pszListed;
        } else {
            EXPECT_FALSE(bCopied) << c.pszListed;
            EXPECT_EQ(dwWhy, DWORD(RECOVER_FAILURE_RUNS_OVER_FOUND)) << c.pszListed;
            EXPECT_FALSE(std::filesystem::exists(strOut)) << c.pszListed;
        }
    }
    std::filesystem::remove(strOut);
}
