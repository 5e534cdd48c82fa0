// The NTFS object on the fixture images: record placement on every geometry,
// path walks, reopening, and corrupted structures (run under the sanitizers:
// every walk must end without reading outside its buffers).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "CTarvik.h"
#include "StopAnswers.h"
#include "TarvikApi.h"
#include "device/TvDevice.h"
#include "ntfs/FileRecord.h"
#include "ntfs/IndexNode.h"
#include "ntfs/MftRecord.h"

namespace {

std::string FixtureDir() { return NTFS_FIXTURE_DIR; }

// Scratch files live in a directory of this run's own: runs in the other
// build trees, or a second run in this one, never rewrite them meanwhile.
class CScratchDir {
public:
    CScratchDir()
    {
        std::string templ = ::testing::TempDir() + "/ntfs_image_tests.XXXXXX";
        std::vector<char> buf(templ.begin(), templ.end());
        buf.push_back(0);
        if (mkdtemp(buf.data()))
            m_dir = buf.data();
    }
    ~CScratchDir()
    {
        if (!m_dir.empty())
            std::system(("rm -rf '" + m_dir + "'").c_str());
    }
    std::string Path(const char* pszName) const { return m_dir + "/" + pszName; }

private:
    std::string m_dir;
};

std::string ScratchPath(const char* pszName)
{
    static CScratchDir s_dir;
    return s_dir.Path(pszName);
}

struct CCounter {
    int nEntries = 0;
    int nDepth = 0;
};

DWORD CountEntry(_FileInfoNtfs info, void* pCtx)
{
    CCounter& c = *static_cast<CCounter*>(pCtx);
    ++c.nEntries;
    if (info.dwKind == FILE_KIND_DIRECTORY && info.dwState == FILE_STATE_PRESENT && c.nDepth < 32) {
        ++c.nDepth;
        TvFindMftnumByFileName(info.strPath, nullptr, info.ullMftNumber, nullptr, CountEntry, pCtx);
        --c.nDepth;
    }
    return 1;
}

bool OpenImage(const std::string& image)
{
    TvMapDriveImage('N', image.c_str());
    return InitTvEngine(FS_NTFS, W("N:"));
}

uint64_t Find(const WCHAR* pszName, uint64_t ullDir)
{
    ULONGLONG ullFound = 0;
    TvFindMftnumByFileName(CString(), pszName, ullDir, &ullFound, nullptr, nullptr);
    return ullFound;
}

TEST(CNtfs, RecordsArePlacedRightOnEveryGeometry)
{
    for (const char* pszImage : {"c4k.img", "c512.img", "c64k.img", "s4k.img"}) {
        SCOPED_TRACE(pszImage);
        ASSERT_TRUE(OpenImage(FixtureDir() + "/" + pszImage));
        uint64_t ullDocs = Find(W("DOCS"), 5); // the letters A to Z fold
        uint64_t ullSub = Find(W("sub"), ullDocs);
        ASSERT_GE(ullDocs, 16u);
        ASSERT_GE(ullSub, 16u);
        CNtfs& ntfs = g_engine.ntfs;
        std::vector<uint8_t> record(ntfs.dwMftRecordSize);
        for (uint64_t n : {ullDocs, ullSub}) {
            ntfs.ReadMftRecord(n, record.data());
            FileNameValue name;
            ASSERT_TRUE(FindFileName(ByteView(record.data(), record.size()), name));
            EXPECT_TRUE(name.Name() == (n == ullDocs ? W("docs") : W("sub")));
        }
        // Deep holds one file in its index root: listed, and true.
        CCounter c;
        EXPECT_TRUE(TvScanNtfsEx(W("N:\\docs\\sub\\deep"), CountEntry, &c));
        EXPECT_EQ(c.nEntries, 1);
        // A folder of many entries lists through its index blocks.
        c = CCounter();
        EXPECT_TRUE(TvScanNtfsEx(W("N:\\many"), CountEntry, &c));
        EXPECT_EQ(c.nEntries, 60); // 59 files left and the long name
        // A missing path component lists nothing instead of another folder.
        c = CCounter();
        EXPECT_FALSE(TvScanNtfsEx(W("N:\\docs\\nothere"), CountEntry, &c));
        EXPECT_EQ(c.nEntries, 0);
        // A present file is not recovered and no output file is made.
        std::string out = ScratchPath("ntfs_present_copy");
        unlink(out.c_str());
        EXPECT_FALSE(TvNtfsRecoverData(CString::FromUtf8(out.c_str()), ullSub, nullptr, nullptr));
        EXPECT_NE(access(out.c_str(), F_OK), 0);
    }
}

TEST(CNtfs, CopyNeverReplacesAnExistingFile)
{
    ASSERT_TRUE(OpenImage(FixtureDir() + "/c4k.img"));
    // The deleted records: find one through the MFT scan.
    struct CFirst {
        ULONGLONG ullNumber = 0;
    } first;
    TvScanNtfsDisk(
        [](_FileInfoNtfs info, void* p) -> DWORD {
            auto& f = *static_cast<CFirst*>(p);
            if (info.dwKind == FILE_KIND_FILE && info.ullSize > 0 && !f.ullNumber)
                f.ullNumber = info.ullMftNumber;
            return 1;
        },
        &first, nullptr, nullptr);
    ASSERT_NE(first.ullNumber, 0u);
    std::string out = ScratchPath("ntfs_existing_copy");
    unlink(out.c_str());
    EXPECT_TRUE(TvNtfsRecoverData(CString::FromUtf8(out.c_str()), first.ullNumber, nullptr, nullptr));
    EXPECT_FALSE(TvNtfsRecoverData(CString::FromUtf8(out.c_str()), first.ullNumber, nullptr, nullptr));
    unlink(out.c_str());
}

TEST(CNtfs, ReopenReleasesTheEarlierRecordAndAnUnreadableMftFails)
{
    ASSERT_TRUE(OpenImage(FixtureDir() + "/c4k.img"));
    ASSERT_TRUE(OpenImage(FixtureDir() + "/c512.img")); // the sanitizer's leak check sees the first record
    // A volume cut short before its $MFT: the boot sector reads, record 0 does not.
    std::string cut = ScratchPath("ntfs_cut.img");
    std::vector<char> boot(512);
    int fd = open((FixtureDir() + "/c4k.img").c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(pread(fd, boot.data(), boot.size(), 0), 512);
    close(fd);
    fd = open(cut.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_EQ(write(fd, boot.data(), boot.size()), 512);
    close(fd);
    EXPECT_FALSE(OpenImage(cut));
    EXPECT_FALSE(g_engine.ntfs.HasMft());
    EXPECT_FALSE(TvFindMftnumByFileName(CString(), nullptr, 5, nullptr, nullptr, nullptr));
    unlink(cut.c_str());
}

// ---- corrupted images ----------------------------------------------------

class CPatchedImage {
public:
    explicit CPatchedImage(const std::string& src) : m_path(ScratchPath("ntfs_patched.img"))
    {
        std::string cmd = "cp --sparse=always '" + src + "' '" + m_path + "'";
        m_bOk = std::system(cmd.c_str()) == 0;
        m_fd = open(m_path.c_str(), O_RDWR);
        m_bOk = m_bOk && m_fd >= 0 && pread(m_fd, m_boot, sizeof(m_boot), 0) == 512 &&
                ParseNtfsBootSector(ByteView(m_boot, sizeof(m_boot)), m_geometry);
    }
    ~CPatchedImage()
    {
        if (m_fd >= 0)
            close(m_fd);
        unlink(m_path.c_str());
    }
    bool Ok() const { return m_bOk; }
    const std::string& Path() const { return m_path; }
    uint32_t ClusterSize() const { return m_geometry.dwClusterSize; }
    uint64_t RecordOffset(uint64_t n) const
    {
        // Fresh images keep their MFT's first records in one run.
        return m_geometry.ullMftLcn * m_geometry.dwClusterSize + n * m_geometry.dwMftRecordSize;
    }
    // Reads record n raw (no fixups), patches it through fn, writes it back.
    template <class F> void PatchRecord(uint64_t n, F fn)
    {
        std::vector<uint8_t> rec(m_geometry.dwMftRecordSize);
        ASSERT_EQ(pread(m_fd, rec.data(), rec.size(), RecordOffset(n)), ssize_t(rec.size()));
        fn(rec);
        ASSERT_EQ(pwrite(m_fd, rec.data(), rec.size(), RecordOffset(n)), ssize_t(rec.size()));
    }
    // Offset inside a raw record of its first attribute of a type (0 if none).
    static size_t AttributeAt(const std::vector<uint8_t>& rec, uint32_t dwType)
    {
        ByteView v(rec.data(), rec.size());
        for (size_t off = v.U16(0x14); v.Has(off, 8) && v.U32(off) != ATTR_END && v.U32(off + 4);
             off += v.U32(off + 4))
            if (v.U32(off) == dwType)
                return off;
        return 0;
    }
    // Cuts the image short at byte off, as a device that cannot be read from there on.
    void CutAt(uint64_t off) { ASSERT_EQ(ftruncate(m_fd, off_t(off)), 0); }
    void PatchBytes(uint64_t off, const std::vector<uint8_t>& bytes)
    {
        ASSERT_EQ(pwrite(m_fd, bytes.data(), bytes.size(), off), ssize_t(bytes.size()));
    }
    // Every INDX block of the image, found by its signature at block starts.
    std::vector<uint64_t> IndexBlocks() const
    {
        std::vector<uint64_t> blocks;
        char sig[4];
        off_t size = lseek(m_fd, 0, SEEK_END);
        for (off_t off = 0; off + 4 <= size; off += 512)
            if (pread(m_fd, sig, 4, off) == 4 && std::string(sig, 4) == "INDX")
                blocks.push_back(uint64_t(off));
        return blocks;
    }

private:
    std::string m_path;
    int m_fd = -1;
    bool m_bOk = false;
    uint8_t m_boot[512] = {};
    NtfsBootSector m_geometry = {};
};

void Put16(std::vector<uint8_t>& rec, size_t at, uint16_t v)
{
    if (at + 2 <= rec.size()) {
        rec[at] = uint8_t(v);
        rec[at + 1] = uint8_t(v >> 8);
    }
}
void Put32(std::vector<uint8_t>& rec, size_t at, uint32_t v)
{
    Put16(rec, at, uint16_t(v));
    Put16(rec, at + 2, uint16_t(v >> 16));
}

// A path the program can rebuild folders from: the drive, then components
// that are neither empty nor "." nor "..".
bool SplitsIntoRealComponents(const std::string& strPath)
{
    if (strPath.compare(0, 3, "N:\\") != 0)
        return false;
    for (size_t i = 3;;) {
        size_t end = strPath.find('\\', i);
        std::string part = strPath.substr(i, end == std::string::npos ? std::string::npos : end - i);
        if (part.empty() || part == "." || part == "..")
            return false;
        if (end == std::string::npos)
            return true;
        i = end + 1;
    }
}

// Lists with descent, scans the MFT and copies every deleted file: whatever
// the damage, each call returns, and every path it reports is a safe one.
void ExerciseEngine(const std::string& image)
{
    if (!OpenImage(image))
        return;
    struct CListing {
        std::vector<std::string> vecPaths;
        std::vector<ULONGLONG> vecDeleted;
        int nDepth = 0;
    } listing;
    struct CWalk {
        static DWORD Entry(_FileInfoNtfs info, void* p)
        {
            CListing& l = *static_cast<CListing*>(p);
            l.vecPaths.push_back(info.strPath.ToUtf8());
            if (info.dwKind == FILE_KIND_DIRECTORY && info.dwState == FILE_STATE_PRESENT && l.nDepth < 32) {
                ++l.nDepth;
                TvFindMftnumByFileName(info.strPath, nullptr, info.ullMftNumber, nullptr, Entry, p);
                --l.nDepth;
            }
            return 1;
        }
    };
    TvScanNtfsEx(W("N:"), CWalk::Entry, &listing);
    TvScanNtfsDisk(
        [](_FileInfoNtfs info, void* p) -> DWORD {
            CListing& l = *static_cast<CListing*>(p);
            l.vecPaths.push_back(info.strPath.ToUtf8());
            l.vecDeleted.push_back(info.ullMftNumber);
            return 1;
        },
        &listing, nullptr, nullptr);
    for (const std::string& strPath : listing.vecPaths)
        EXPECT_TRUE(SplitsIntoRealComponents(strPath)) << strPath;
    std::string out = ScratchPath("ntfs_patched_copy");
    for (ULONGLONG n : listing.vecDeleted) {
        unlink(out.c_str());
        TvNtfsRecoverData(CString::FromUtf8(out.c_str()), n, nullptr, nullptr);
    }
    unlink(out.c_str());
}

struct CPatchCase {
    const char* pszName;
    void (*pfnPatch)(CPatchedImage& img, uint64_t ullDocs, uint64_t ullOld, uint64_t ullOldLog);
};

TEST(CNtfs, CorruptStructuresGiveFalseOrASafeListing)
{
    const std::string src = FixtureDir() + "/c4k.img";
    ASSERT_TRUE(OpenImage(src));
    uint64_t ullDocs = Find(W("docs"), 5);
    // olddir and its file are deleted: find them by the MFT scan's paths.
    struct CNames {
        uint64_t ullOld = 0, ullOldLog = 0;
    } names;
    TvScanNtfsDisk(
        [](_FileInfoNtfs info, void* p) -> DWORD {
            auto& n = *static_cast<CNames*>(p);
            if (info.strPath == W("N:\\olddir"))
                n.ullOld = info.ullMftNumber;
            if (info.strPath == W("N:\\olddir\\old.log"))
                n.ullOldLog = info.ullMftNumber;
            return 1;
        },
        &names, nullptr, nullptr);
    ASSERT_NE(names.ullOld, 0u);
    ASSERT_NE(names.ullOldLog, 0u);

    const CPatchCase cases[] = {
        {"root attribute of length 0",
         [](CPatchedImage& img, uint64_t, uint64_t, uint64_t) {
             img.PatchRecord(5, [](std::vector<uint8_t>& r) { Put32(r, CPatchedImage::AttributeAt(r, 0x90) + 4, 0); });
         }},
        {"root index entries past the value",
         [](CPatchedImage& img, uint64_t, uint64_t, uint64_t) {
             img.PatchRecord(5, [](std::vector<uint8_t>& r) {
                 size_t at = CPatchedImage::AttributeAt(r, 0x90);
                 size_t value = at + ByteView(r.data(), r.size()).U16(at + 0x14);
                 Put32(r, value + 0x10, 0x7FFFFFF0);
             });
         }},
        {"update sequence past the record",
         [](CPatchedImage& img, uint64_t ullDocs, uint64_t, uint64_t) {
             img.PatchRecord(ullDocs, [](std::vector<uint8_t>& r) {
                 Put16(r, 0x04, 0xFFF0);
                 Put16(r, 0x06, 0xFFFF);
             });
         }},
        {"index root block size out of range",
         [](CPatchedImage& img, uint64_t ullDocs, uint64_t, uint64_t) {
             img.PatchRecord(ullDocs, [](std::vector<uint8_t>& r) {
                 size_t at = CPatchedImage::AttributeAt(r, 0x90);
                 size_t value = at + ByteView(r.data(), r.size()).U16(at + 0x14);
                 Put32(r, value + 8, 0x40000000);
             });
         }},
        {"runlist with huge lengths and offsets",
         [](CPatchedImage& img, uint64_t, uint64_t, uint64_t ullOldLog) {
             img.PatchRecord(ullOldLog, [](std::vector<uint8_t>& r) {
                 size_t at = CPatchedImage::AttributeAt(r, 0x80);
                 size_t run = at + ByteView(r.data(), r.size()).U16(at + 0x20);
                 const uint8_t bytes[] = {0x88, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F,
                                          0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
                 for (size_t i = 0; i < sizeof(bytes) && run + i < r.size(); ++i)
                     r[run + i] = bytes[i];
                 Put32(r, at + 0x28, 0xFFFFFFFF); // allocated size
             });
         }},
        {"runlist without an end inside its attribute",
         [](CPatchedImage& img, uint64_t, uint64_t, uint64_t ullOldLog) {
             img.PatchRecord(ullOldLog, [](std::vector<uint8_t>& r) {
                 size_t at = CPatchedImage::AttributeAt(r, 0x80);
                 uint32_t len = ByteView(r.data(), r.size()).U32(at + 4);
                 size_t run = at + ByteView(r.data(), r.size()).U16(at + 0x20);
                 for (size_t i = run; i < at + len && i < r.size(); ++i)
                     r[i] = 0x11;
             });
         }},
        {"parent cycle between two deleted records",
         [](CPatchedImage& img, uint64_t, uint64_t ullOld, uint64_t ullOldLog) {
             img.PatchRecord(ullOld, [ullOldLog](std::vector<uint8_t>& r) {
                 size_t at = CPatchedImage::AttributeAt(r, 0x30);
                 size_t value = at + ByteView(r.data(), r.size()).U16(at + 0x14);
                 Put32(r, value, uint32_t(ullOldLog));
             });
         }},
        {"record that is its own parent",
         [](CPatchedImage& img, uint64_t, uint64_t ullOld, uint64_t) {
             img.PatchRecord(ullOld, [ullOld](std::vector<uint8_t>& r) {
                 size_t at = CPatchedImage::AttributeAt(r, 0x30);
                 size_t value = at + ByteView(r.data(), r.size()).U16(at + 0x14);
                 Put32(r, value, uint32_t(ullOld));
             });
         }},
        {"directory that contains itself",
         [](CPatchedImage& img, uint64_t ullDocs, uint64_t, uint64_t) {
             // Point the first entry of each INDX block at the root.
             for (uint64_t off : img.IndexBlocks()) {
                 img.PatchBytes(off + 0x18 + 0x40, {5, 0, 0, 0, 0, 0});
                 (void)ullDocs;
             }
         }},
        {"index entries with broken lengths",
         [](CPatchedImage& img, uint64_t, uint64_t, uint64_t) {
             uint32_t seed = 12345;
             for (uint64_t off : img.IndexBlocks())
                 for (int i = 0; i < 64; ++i) {
                     seed = seed * 1103515245 + 12345;
                     img.PatchBytes(off + 0x40 + (seed >> 8) % 4000, {uint8_t(seed >> 24), 0xFF});
                 }
         }},
        {"$MFT runlist of record 0 damaged",
         [](CPatchedImage& img, uint64_t, uint64_t, uint64_t) {
             img.PatchRecord(0, [](std::vector<uint8_t>& r) {
                 size_t at = CPatchedImage::AttributeAt(r, 0x80);
                 size_t run = at + ByteView(r.data(), r.size()).U16(at + 0x20);
                 r[run] = 0x4F;
                 Put32(r, at + 0x30, 0xFFFFFFFF);
             });
         }},
        {"deleted records each the parent of the next, two thousand deep",
         [](CPatchedImage& img, uint64_t, uint64_t, uint64_t) {
             // The MFT grows to 2048 records in one run from its start; each
             // new record is a copy of $Volume, a deleted folder, named below
             // the one before it by a reference of its sequence number. The
             // scan must not read a whole chain per record.
             const uint32_t nRecords = 2048;
             const uint32_t nClusters = nRecords * 1024 / img.ClusterSize();
             uint64_t ullMftLcn = img.RecordOffset(0) / img.ClusterSize();
             img.PatchRecord(0, [&](std::vector<uint8_t>& r) {
                 size_t at = CPatchedImage::AttributeAt(r, 0x80);
                 size_t run = at + ByteView(r.data(), r.size()).U16(at + 0x20);
                 const uint8_t runlist[] = {0x22, uint8_t(nClusters), uint8_t(nClusters >> 8), uint8_t(ullMftLcn),
                                            uint8_t(ullMftLcn >> 8), 0};
                 std::copy(std::begin(runlist), std::end(runlist), r.begin() + run);
                 Put32(r, at + 0x18, nClusters - 1);
                 for (size_t field : {0x28, 0x30, 0x38})
                     Put32(r, at + field, nRecords * 1024);
             });
             std::vector<uint8_t> volume;
             img.PatchRecord(3, [&](std::vector<uint8_t>& r) { volume = r; });
             for (uint32_t n = 64; n < nRecords; ++n) {
                 img.PatchRecord(n, [&](std::vector<uint8_t>& r) {
                     r = volume;
                     Put16(r, 0x16, MFT_RECORD_DIRECTORY);
                     size_t at = CPatchedImage::AttributeAt(r, 0x30);
                     size_t value = at + ByteView(r.data(), r.size()).U16(at + 0x14);
                     Put32(r, value, n == 64 ? 5 : n - 1);
                     Put16(r, value + 6, ByteView(r.data(), r.size()).U16(0x10));
                 });
             }
         }},
        {"random bytes over the first records",
         [](CPatchedImage& img, uint64_t, uint64_t, uint64_t) {
             uint32_t seed = 777;
             for (uint64_t n = 1; n < 160; ++n) {
                 img.PatchRecord(n, [&seed](std::vector<uint8_t>& r) {
                     for (int i = 0; i < 24; ++i) {
                         seed = seed * 1103515245 + 12345;
                         r[(seed >> 8) % r.size()] = uint8_t(seed >> 24);
                     }
                 });
             }
         }},
    };
    for (const CPatchCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        CPatchedImage img(src);
        ASSERT_TRUE(img.Ok());
        c.pfnPatch(img, ullDocs, names.ullOld, names.ullOldLog);
        ExerciseEngine(img.Path());
    }
    // The parent cycle still names the file and the folder it lay in, below
    // the lost folder: the chain breaks off at the file that olddir names as
    // its parent.
    CPatchedImage img(src);
    img.PatchRecord(names.ullOld, [&](std::vector<uint8_t>& r) {
        size_t at = CPatchedImage::AttributeAt(r, 0x30);
        size_t value = at + ByteView(r.data(), r.size()).U16(at + 0x14);
        Put32(r, value, uint32_t(names.ullOldLog));
    });
    ASSERT_TRUE(OpenImage(img.Path()));
    struct CPath {
        uint64_t ullWanted;
        CString strPath;
    } found = {names.ullOldLog, CString()};
    TvScanNtfsDisk(
        [](_FileInfoNtfs info, void* p) -> DWORD {
            auto& f = *static_cast<CPath*>(p);
            if (info.ullMftNumber == f.ullWanted)
                f.strPath = info.strPath;
            return 1;
        },
        &found, nullptr, nullptr);
    EXPECT_EQ(found.strPath.ToUtf8(),
              "N:\\Unknow Folder\\Folder " + std::to_string(names.ullOldLog) + "\\olddir\\old.log");
}

// ---- damaged media and sector sizes ---------------------------------------

std::string Bytes(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

struct CMftScan {
    bool bResult = false;
    std::map<ULONGLONG, std::string> deleted; // record number, path
};

CMftScan ScanMft()
{
    CMftScan scan;
    scan.bResult = TvScanNtfsDisk(
        [](_FileInfoNtfs info, void* p) -> DWORD {
            static_cast<CMftScan*>(p)->deleted[info.ullMftNumber] = info.strPath.ToUtf8();
            return 1;
        },
        &scan, nullptr, nullptr);
    return scan;
}

TEST(CNtfs, AnMftCutShortListsTheRecordsBeforeTheCut)
{
    const std::string src = FixtureDir() + "/c4k.img";
    ASSERT_TRUE(OpenImage(src));
    const CMftScan whole = ScanMft();
    ASSERT_TRUE(whole.bResult);
    // Deleted records lie on both sides of record 100, all in the first MiB
    // of the MFT, which the scan reads at once.
    const uint64_t CUT = 100;
    std::map<ULONGLONG, std::string> before;
    for (const auto& d : whole.deleted)
        if (d.first < CUT)
            before.insert(d);
    ASSERT_FALSE(before.empty());
    ASSERT_LT(before.size(), whole.deleted.size());

    CPatchedImage img(src);
    ASSERT_TRUE(img.Ok());
    img.CutAt(img.RecordOffset(CUT));
    ASSERT_TRUE(OpenImage(img.Path()));
    const CMftScan cut = ScanMft();
    EXPECT_TRUE(cut.bResult); // the run's first record was read
    EXPECT_EQ(cut.deleted, before);
}

TEST(CNtfs, RecordsPastTheMftDataSizeAreScannedUpToItsLastCluster)
{
    const std::string src = FixtureDir() + "/c4k.img";
    ASSERT_TRUE(OpenImage(src));
    const CMftScan whole = ScanMft();
    ASSERT_TRUE(whole.bResult);
    ASSERT_FALSE(whole.deleted.empty());
    ASSERT_GT(whole.deleted.begin()->first, 64u);
    // $MFT's data size says 64 records; its clusters hold more.
    CPatchedImage img(src);
    ASSERT_TRUE(img.Ok());
    img.PatchRecord(0, [](std::vector<uint8_t>& r) {
        size_t at = CPatchedImage::AttributeAt(r, 0x80);
        Put32(r, at + 0x30, 64 * 1024);
        Put32(r, at + 0x38, 64 * 1024);
    });
    ASSERT_TRUE(OpenImage(img.Path()));
    const CMftScan patched = ScanMft();
    EXPECT_TRUE(patched.bResult);
    EXPECT_EQ(patched.deleted, whole.deleted);
    EXPECT_GE(Find(W("docs"), 5), 64u);
}

TEST(CNtfs, ADeviceOf4096ByteSectorsReadsThroughTheBounceBuffer)
{
    // s4k's boot sector gives 4096-byte sectors; c4k's gives 512, and the
    // device's geometry 4096. Either way every read is of whole 4096-byte
    // sectors, which the device takes, and the results are those of a
    // device of 512-byte sectors.
    for (const char* pszImage : {"s4k.img", "c4k.img"}) {
        SCOPED_TRACE(pszImage);
        const std::string image = FixtureDir() + "/" + pszImage;
        struct CResult {
            int nListed = 0;
            CMftScan scan;
            std::vector<std::string> copies;
        } results[2];
        for (int i = 0; i < 2; ++i) {
            TvMapDriveImage('N', image.c_str(), i == 0 ? 512 : 4096);
            ASSERT_TRUE(InitTvEngine(FS_NTFS, W("N:")));
            CCounter c;
            EXPECT_TRUE(TvScanNtfsEx(W("N:"), CountEntry, &c));
            results[i].nListed = c.nEntries;
            results[i].scan = ScanMft();
            for (const auto& d : results[i].scan.deleted) {
                std::string out = ScratchPath("ntfs_sector_copy");
                unlink(out.c_str());
                TvNtfsRecoverData(CString::FromUtf8(out.c_str()), d.first, nullptr, nullptr);
                results[i].copies.push_back(Bytes(out));
                unlink(out.c_str());
            }
        }
        EXPECT_GT(results[1].nListed, 60);
        EXPECT_EQ(results[1].nListed, results[0].nListed);
        EXPECT_TRUE(results[1].scan.bResult);
        EXPECT_FALSE(results[1].scan.deleted.empty());
        EXPECT_EQ(results[1].scan.deleted, results[0].scan.deleted);
        EXPECT_TRUE(results[1].copies == results[0].copies);
    }
}

// ---- attributes in extension records ------------------------------------

std::string AlistImage() { return FixtureDir() + "/alist/alist.img"; }

std::string CommandOutput(const std::string& cmd)
{
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    char buf[65536];
    for (size_t n; p && (n = fread(buf, 1, sizeof(buf), p)) > 0;)
        out.append(buf, n);
    if (p)
        pclose(p);
    return out;
}

// Marks a file's base record and its extension records not in use, as a
// deletion leaves them; everything else stays as it was.
void DeleteByFlags(CPatchedImage& img, uint64_t ullBase)
{
    for (uint64_t n = NTFS_FIRST_USER_RECORD; n < 80; ++n)
        img.PatchRecord(n, [&](std::vector<uint8_t>& r) {
            ByteView v(r.data(), r.size());
            if (HasSignature(v, "FILE") && (n == ullBase || (v.U64(0x20) & NTFS_REFERENCE_MASK) == ullBase))
                Put16(r, 0x16, v.U16(0x16) & ~MFT_RECORD_IN_USE);
        });
}

// The image offset of a file's list value (non-resident on this image) and
// the raw record's offset of its list attribute.
uint64_t ListOffset(CPatchedImage& img, uint64_t ullBase, size_t* pAttr = nullptr)
{
    uint64_t ullOffset = 0;
    img.PatchRecord(ullBase, [&](std::vector<uint8_t>& r) {
        size_t at = CPatchedImage::AttributeAt(r, ATTR_ATTRIBUTE_LIST);
        AttributeHeader list;
        std::vector<NtfsRun> runs;
        if (at && ParseAttributeHeader(ByteView(r.data() + at, r.size() - at), list) && list.bNonResident &&
            DecodeRunlist(list.runlist, 0, runs) && !runs.empty())
            ullOffset = runs[0].ullLcn * img.ClusterSize();
        if (pAttr)
            *pAttr = at;
    });
    return ullOffset;
}

// Writes bytesOf(i) at a field of the list's first entries, taken at steps of
// 0x20 bytes (an unnamed entry's length; named ones are longer, so later
// patches land elsewhere in the list, which is damage all the same).
template <class F> void PatchListEntries(CPatchedImage& img, uint64_t ullBase, size_t field, F bytesOf)
{
    uint64_t off = ListOffset(img, ullBase);
    for (int i = 0; i < 8; ++i)
        img.PatchBytes(off + 0x20 * i + field, bytesOf(i));
}

struct CAlistRecords {
    uint64_t ullLong, ullFrag, ullFile;
};

CAlistRecords FindAlistRecords()
{
    CAlistRecords r;
    r.ullLong = Find(CString::FromUtf8(std::string(251, 'D').c_str()), 5);
    r.ullFrag = Find(W("frag"), 5);
    r.ullFile = Find(W("scattered.bin"), r.ullFrag);
    return r;
}

TEST(CNtfs, AttributesInExtensionRecordsAreFollowed)
{
    ASSERT_TRUE(OpenImage(AlistImage()));
    const CAlistRecords recs = FindAlistRecords();
    ASSERT_GE(recs.ullLong, NTFS_FIRST_USER_RECORD);
    ASSERT_GE(recs.ullFile, NTFS_FIRST_USER_RECORD);
    CNtfs& ntfs = g_engine.ntfs;
    std::vector<uint8_t> base(ntfs.dwMftRecordSize);
    ByteView view(base.data(), base.size());
    AttributeHeader attr;
    // The folder's index root and the file's name and later runs are not in
    // their base records: the image shows the case it is made for.
    ntfs.ReadMftRecord(recs.ullLong, base.data());
    {
        CFileRecord folder(ntfs, recs.ullLong, view);
        EXPECT_TRUE(folder.HasList());
        EXPECT_FALSE(FindAttribute(view, ATTR_INDEX_ROOT, attr));
        EXPECT_TRUE(folder.Find(ATTR_INDEX_ROOT, attr));
    }
    ntfs.ReadMftRecord(recs.ullFile, base.data());
    {
        CFileRecord file(ntfs, recs.ullFile, view);
        FileNameValue name;
        EXPECT_FALSE(FindFileName(view, name));
        ASSERT_TRUE(FindFileName(file, name));
        EXPECT_TRUE(name.Name() == W("scattered.bin"));
        std::vector<NtfsRun> own, joined;
        ASSERT_TRUE(FindAttribute(view, ATTR_DATA, attr));
        ASSERT_TRUE(DecodeRunlist(attr.runlist, 0, own));
        ASSERT_TRUE(file.Runs(attr, joined));
        EXPECT_LT(RunlistEndVcn(own, 0) * ntfs.Geometry().dwClusterSize, attr.ullDataSize);
        EXPECT_GE(RunlistEndVcn(joined, 0) * ntfs.Geometry().dwClusterSize, attr.ullDataSize);
    }
    CCounter c;
    EXPECT_TRUE(TvScanNtfsEx(W("N:\\") + CString::FromUtf8(std::string(251, 'D').c_str()), CountEntry, &c));
    EXPECT_EQ(c.nEntries, 3);

    // Deleted the way a deletion leaves it: the MFT scan names the file once
    // (its extension records are not files of their own), and the copy
    // gives the source's bytes, as icat does.
    CPatchedImage img(AlistImage());
    ASSERT_TRUE(img.Ok());
    DeleteByFlags(img, recs.ullFile);
    ASSERT_TRUE(OpenImage(img.Path()));
    struct CHits {
        std::vector<std::pair<ULONGLONG, ULONGLONG>> vec; // number, size
    } hits;
    TvScanNtfsDisk(
        [](_FileInfoNtfs info, void* p) -> DWORD {
            if (info.strPath == W("N:\\frag\\scattered.bin"))
                static_cast<CHits*>(p)->vec.push_back({info.ullMftNumber, info.ullSize});
            return 1;
        },
        &hits, nullptr, nullptr);
    ASSERT_EQ(hits.vec.size(), 1u);
    EXPECT_EQ(hits.vec[0].first, recs.ullFile);
    EXPECT_EQ(hits.vec[0].second, 1000000u);
    std::string out = ScratchPath("ntfs_alist_copy");
    unlink(out.c_str());
    ASSERT_TRUE(TvNtfsRecoverData(CString::FromUtf8(out.c_str()), recs.ullFile, nullptr, nullptr));
    std::string got = Bytes(out);
    EXPECT_TRUE(got == Bytes(FixtureDir() + "/alist/src/scattered.bin"));
    EXPECT_TRUE(got == CommandOutput("icat '" + AlistImage() + "' " + std::to_string(recs.ullFile)));
    unlink(out.c_str());
}

TEST(CNtfs, AnAnswerOfZeroStopsTheCopyAndRemovesTheOutput)
{
    // scattered.bin, deleted by its flags, lies in runs of one cluster: a
    // progress call per run.
    ASSERT_TRUE(OpenImage(AlistImage()));
    const CAlistRecords recs = FindAlistRecords();
    CPatchedImage img(AlistImage());
    ASSERT_TRUE(img.Ok());
    DeleteByFlags(img, recs.ullFile);
    ASSERT_TRUE(OpenImage(img.Path()));
    const std::string out = ScratchPath("ntfs_stopped_copy");
    ExpectAZeroStopsTheCopy(
        [&](CStopAnswers& a) {
            return TvNtfsRecoverData(CString::FromUtf8(out.c_str()), recs.ullFile, CStopAnswers::Answer, &a);
        },
        out, Bytes(FixtureDir() + "/alist/src/scattered.bin"), 100);
}

TEST(CNtfs, CorruptAttributeListsGiveFalseOrASafeListing)
{
    ASSERT_TRUE(OpenImage(AlistImage()));
    const CAlistRecords recs = FindAlistRecords();
    ASSERT_GE(recs.ullFile, NTFS_FIRST_USER_RECORD);
    struct CListCase {
        const char* pszName;
        void (*pfnPatch)(CPatchedImage& img, uint64_t ullBase);
    };
    // Each damage is done to both lists; the file is then deleted by its
    // flags, so that the MFT scan and the copy meet it too.
    const CListCase cases[] = {
        {"entries of length 0",
         [](CPatchedImage& img, uint64_t ullBase) {
             PatchListEntries(img, ullBase, 4, [](int) { return std::vector<uint8_t>{0, 0}; });
         }},
        {"segment references outside the MFT, to record 0 and to the base",
         [](CPatchedImage& img, uint64_t ullBase) {
             PatchListEntries(img, ullBase, 0x10, [ullBase](int i) {
                 const std::vector<uint8_t> refs[] = {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, {0, 0, 0, 0, 0, 0},
                                                      {uint8_t(ullBase), 0, 0, 0, 0, 0}};
                 return refs[i % 3];
             });
         }},
        {"names reaching past their entries",
         [](CPatchedImage& img, uint64_t ullBase) {
             PatchListEntries(img, ullBase, 6, [](int) { return std::vector<uint8_t>{0xFF, 0xF0}; });
         }},
        {"starting VCNs out of order",
         [](CPatchedImage& img, uint64_t ullBase) {
             PatchListEntries(img, ullBase, 8, [](int i) { return std::vector<uint8_t>{uint8_t(0x40 - i), 0}; });
         }},
        {"list value size huge",
         [](CPatchedImage& img, uint64_t ullBase) {
             size_t at = 0;
             ListOffset(img, ullBase, &at);
             img.PatchRecord(ullBase, [at](std::vector<uint8_t>& r) {
                 Put32(r, at + 0x30, 0xFFFFFFF0);
                 Put32(r, at + 0x34, 0x7FFFFFFF);
             });
         }},
        {"extension records of another base",
         [](CPatchedImage& img, uint64_t ullBase) {
             for (uint64_t n = NTFS_FIRST_USER_RECORD; n < 80; ++n)
                 img.PatchRecord(n, [&](std::vector<uint8_t>& r) {
                     if ((ByteView(r.data(), r.size()).U64(0x20) & NTFS_REFERENCE_MASK) == ullBase)
                         Put32(r, 0x20, uint32_t(n));
                 });
         }},
        {"random bytes over the list",
         [](CPatchedImage& img, uint64_t ullBase) {
             uint64_t off = ListOffset(img, ullBase);
             uint32_t seed = uint32_t(ullBase);
             for (int i = 0; i < 48; ++i) {
                 seed = seed * 1103515245 + 12345;
                 img.PatchBytes(off + (seed >> 8) % 256, {uint8_t(seed >> 24)});
             }
         }},
    };
    for (const CListCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        CPatchedImage img(AlistImage());
        ASSERT_TRUE(img.Ok());
        ASSERT_NE(ListOffset(img, recs.ullLong), 0u);
        ASSERT_NE(ListOffset(img, recs.ullFile), 0u);
        c.pfnPatch(img, recs.ullLong);
        c.pfnPatch(img, recs.ullFile);
        DeleteByFlags(img, recs.ullFile);
        ExerciseEngine(img.Path());
    }
    // Extension records that name another base are not used: the folder
    // lists nothing, and the file, whose later runs are then missing, is not
    // copied as if it were whole.
    CPatchedImage img(AlistImage());
    cases[5].pfnPatch(img, recs.ullLong);
    cases[5].pfnPatch(img, recs.ullFile);
    DeleteByFlags(img, recs.ullFile);
    ASSERT_TRUE(OpenImage(img.Path()));
    CCounter c;
    TvScanNtfsEx(W("N:\\") + CString::FromUtf8(std::string(251, 'D').c_str()), CountEntry, &c);
    EXPECT_EQ(c.nEntries, 0);
    std::string out = ScratchPath("ntfs_alist_copy");
    unlink(out.c_str());
    EXPECT_FALSE(TvNtfsRecoverData(CString::FromUtf8(out.c_str()), recs.ullFile, nullptr, nullptr));
    unlink(out.c_str());
}

} // namespace

namespace {

// An MFT scan's caller that answers 0 at one call of its progress callback,
// and what it saw: the deleted records in their order, and at each call how
// many.
struct CMftAsked {
    int nZeroAt = 0; // 0: never
    std::vector<ULONGLONG> vecDeleted;
    std::vector<size_t> vecDeletedAtCall;
    uint64_t ullReadsAtZero = 0;

    static DWORD Entry(_FileInfoNtfs info, void* pCtx)
    {
        static_cast<CMftAsked*>(pCtx)->vecDeleted.push_back(info.ullMftNumber);
        return 1;
    }
    static DWORD Progress(void* pCtx, ULONGLONG, ULONGLONG)
    {
        CMftAsked& a = *static_cast<CMftAsked*>(pCtx);
        a.vecDeletedAtCall.push_back(a.vecDeleted.size());
        if (int(a.vecDeletedAtCall.size()) != a.nZeroAt)
            return 1;
        a.ullReadsAtZero = TvImageReadCount();
        return 0;
    }
};

} // namespace

// The MFT scan asks its progress callback before every read of records;
// once it answered 0 the scan reads nothing more, reports nothing more and
// gives false. A caller that always answers 1 scans as without a callback.
TEST(CNtfs, AnAnswerOfZeroEndsTheMftScanBeforeItsNextRead)
{
    ASSERT_TRUE(OpenImage(FixtureDir() + "/mft/mft.img"));
    const CMftScan plain = ScanMft();
    ASSERT_TRUE(plain.bResult);
    // One deleted file among the records of each read.
    ASSERT_EQ(plain.deleted.size(), 3u);

    CMftAsked all;
    ASSERT_TRUE(TvScanNtfsDisk(CMftAsked::Entry, &all, W("N:"), CMftAsked::Progress));
    std::vector<ULONGLONG> vecPlain;
    for (const auto& d : plain.deleted)
        vecPlain.push_back(d.first);
    EXPECT_EQ(all.vecDeleted, vecPlain);
    const int nCalls = int(all.vecDeletedAtCall.size());
    ASSERT_GE(nCalls, 3);

    for (int nZeroAt = 1; nZeroAt <= nCalls; ++nZeroAt) {
        CMftAsked a;
        a.nZeroAt = nZeroAt;
        EXPECT_FALSE(TvScanNtfsDisk(CMftAsked::Entry, &a, W("N:"), CMftAsked::Progress));
        EXPECT_EQ(int(a.vecDeletedAtCall.size()), nZeroAt);
        std::vector<ULONGLONG> vecBefore(all.vecDeleted.begin(),
                                         all.vecDeleted.begin() + all.vecDeletedAtCall[nZeroAt - 1]);
        EXPECT_EQ(a.vecDeleted, vecBefore) << "0 at call " << nZeroAt;
        EXPECT_EQ(TvImageReadCount(), a.ullReadsAtZero) << "0 at call " << nZeroAt;
    }
    // A stop in the middle leaves records of the later reads unreported.
    EXPECT_LT(all.vecDeletedAtCall[1], all.vecDeleted.size());
}

// $MFT of mft.img lies in three runs. The progress callback hears of the
// scan as one walk over the records of them all: the same count at every
// call, and the records left going down from that count less one, never
// starting again at a run's start.
TEST(CNtfs, TheMftScanReportsTheRecordsOfAllItsRunsTogether)
{
    ASSERT_TRUE(OpenImage(FixtureDir() + "/mft/mft.img"));
    std::vector<std::pair<ULONGLONG, ULONGLONG>> calls;
    // The entries and the progress share one context.
    ASSERT_TRUE(TvScanNtfsDisk([](_FileInfoNtfs, void*) -> DWORD { return 1; }, &calls, W("N:"),
                               [](void* p, ULONGLONG ullRecords, ULONGLONG ullLeft) -> DWORD {
                                   static_cast<std::vector<std::pair<ULONGLONG, ULONGLONG>>*>(p)->push_back(
                                       {ullRecords, ullLeft});
                                   return 1;
                               }));
    // One read and more in each run.
    ASSERT_GE(calls.size(), 3u);
    const ULONGLONG ullRecords = calls[0].first;
    EXPECT_GE(ullRecords, 3000u) << "the records of one run";
    EXPECT_EQ(calls[0].second, ullRecords - 1);
    for (size_t i = 1; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].first, ullRecords) << "call " << i;
        EXPECT_LT(calls[i].second, calls[i - 1].second) << "call " << i;
    }
}

// ---- files that lost clusters to later ones --------------------------------

namespace {

// ntfso.img (make_overwritten_images.sh): Old/Overwritten.bin deleted and
// its clusters taken by Filler.bin; Later.bin deleted after that, its
// clusters free.
std::string OverwrittenImage() { return std::string(OVERWRITTEN_DIR) + "/ntfso.img"; }
std::string OverwrittenSource(const char* pszName)
{
    return Bytes(std::string(OVERWRITTEN_DIR) + "/ntfso-src/" + pszName);
}

// The record of a deleted file, by its path, from the MFT scan.
ULONGLONG DeletedRecord(const std::string& strPath)
{
    for (const auto& d : ScanMft().deleted)
        if (d.second == strPath)
            return d.first;
    return 0;
}

} // namespace

TEST(CNtfs, ADeletedFileWhoseClustersAnotherFileHoldsIsNotCopied)
{
    ASSERT_TRUE(OpenImage(OverwrittenImage()));
    const ULONGLONG ullOverwritten = DeletedRecord("N:\\Old\\Overwritten.bin");
    const ULONGLONG ullLater = DeletedRecord("N:\\Later.bin");
    ASSERT_NE(0u, ullOverwritten);
    ASSERT_NE(0u, ullLater);
    const std::string strOut = ScratchPath("overwritten.out");
    DWORD dwFailure = 0xBAD;
    std::remove(strOut.c_str());
    EXPECT_FALSE(TvNtfsRecoverDataEx(CString::FromUtf8(strOut.c_str()), ullOverwritten, false, nullptr, nullptr,
                                     &dwFailure));
    EXPECT_EQ(DWORD(RECOVER_FAILURE_OVERWRITTEN), dwFailure);
    EXPECT_FALSE(std::ifstream(strOut).good());
    ASSERT_TRUE(TvNtfsRecoverDataEx(CString::FromUtf8(strOut.c_str()), ullLater, false, nullptr, nullptr, &dwFailure));
    EXPECT_TRUE(Bytes(strOut) == OverwrittenSource("Later.bin"));
    std::remove(strOut.c_str());
}

TEST(CNtfs, ACopyThatCannotReadTheBitmapWritesNothing)
{
    // Without $Bitmap a record that is not live cannot be told from one
    // whose clusters went to another file: no file, no reason. A live one
    // needs no bitmap.
    const struct {
        const char* pszCase;
        std::function<void(std::vector<uint8_t>&)> fnPatch;
    } cases[] = {
        {"no record", [](std::vector<uint8_t>& r) { r[0] = 'X'; }},
        {"no $DATA", [](std::vector<uint8_t>& r) { Put32(r, CPatchedImage::AttributeAt(r, ATTR_DATA), 0x81); }},
        {"too short for the volume",
         [](std::vector<uint8_t>& r) {
             size_t at = CPatchedImage::AttributeAt(r, ATTR_DATA);
             for (size_t off : {0x28, 0x30, 0x38}) // allocated, data and initialised sizes
                 for (int i = 0; i < 8; ++i)
                     r[at + off + i] = i == 0 ? 8 : 0;
         }},
    };
    ASSERT_TRUE(OpenImage(OverwrittenImage()));
    const ULONGLONG ullLater = DeletedRecord("N:\\Later.bin");
    ASSERT_NE(0u, ullLater);
    const std::string strOut = ScratchPath("nobitmap.out");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        CPatchedImage img(OverwrittenImage());
        ASSERT_TRUE(img.Ok());
        img.PatchRecord(NTFS_BITMAP_RECORD, c.fnPatch);
        ASSERT_TRUE(OpenImage(img.Path()));
        DWORD dwFailure = 0xBAD;
        std::remove(strOut.c_str());
        EXPECT_FALSE(
            TvNtfsRecoverDataEx(CString::FromUtf8(strOut.c_str()), ullLater, false, nullptr, nullptr, &dwFailure));
        EXPECT_EQ(DWORD(RECOVER_FAILURE_UNKNOWN), dwFailure);
        EXPECT_FALSE(std::ifstream(strOut).good());
        ASSERT_TRUE(
            TvNtfsRecoverDataEx(CString::FromUtf8(strOut.c_str()), ullLater, true, nullptr, nullptr, &dwFailure));
        EXPECT_TRUE(Bytes(strOut) == OverwrittenSource("Later.bin"));
        std::remove(strOut.c_str());
    }
}
