// The NTFS volume object: the reading layer (geometry, MFT records, attribute
// values through their runlists) and the walks built on it (directory index,
// MFT scan, recovery copy).
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "CString.h"
#include "FileInfo.h"
#include "../device/VolumeOpen.h"
#include "../device/CopyOutput.h"
#include "AttributeHeader.h"
#include "DeletedClaims.h"
#include "FileNameValue.h"
#include "MftRecord.h"
#include "NtfsBootSector.h"
#include "Runlist.h"
#include "../util/Buffer.h"

class CFileRecord;

const uint64_t NTFS_ROOT_RECORD = 5;
const uint64_t NTFS_BITMAP_RECORD = 6; // $Bitmap: one bit per cluster, set where in use
const uint32_t NTFS_FIRST_USER_RECORD = 16;
const uint64_t MFT_PROGRESS_INTERVAL = 15000;
// A parent chain longer than this is cut: the file goes below the lost folder.
const int NTFS_MAX_PARENT_DEPTH = 1024;
// Rounds of reading $MFT's runs from the extension records its attribute
// list names, each through the runs the rounds before found: NTFS keeps
// those records in the MFT's first piece, so one round finds them all.
const int NTFS_MFT_RUN_ROUNDS = 4;

// Records that passed the MFT scan's test since the library was loaded.
extern int g_nDeletedRecords;

class CNtfs {
public:
    CNtfs();
    virtual ~CNtfs();
    CNtfs(const CNtfs&) = delete;
    CNtfs& operator=(const CNtfs&) = delete;

    // Opens the device, reads the boot sector and checks the geometry. The
    // handle and the record 0 of an earlier open are released first.
    bool Open(const WCHAR* pszPath);
    // Loads MFT record 0 and gathers every run of $MFT's data, from the
    // extension records its attribute list names too; false when record 0
    // cannot be read or holds no runs of its own.
    bool LoadMft();
    bool HasMft() const { return pMftRecord != nullptr; }

    // Lists the directory that a path names, from the root index down; false
    // when its record cannot be read whole as a directory's.
    bool ScanIndexPath(const WCHAR* pszDirPath, FileInfoNtfsCallback pfn, void* pCtx);
    bool FindByFileName(const CString& strDirPath, const WCHAR* pszName, ULONGLONG ullDirMft, ULONGLONG* pullFound,
                        FileInfoNtfsCallback pfn, void* pCtx);
    // Reports every record of the MFT that is not in use, each under the
    // folders its parent references lead up through, or below the lost
    // folder where they break off before the root.
    bool ScanMft(const CString& strVolumePath, FileInfoNtfsCallback pfn, void* pCtx,
                 MftScanProgressCallback pfnProgress);
    // bLive: the record was listed present in present folders; the copy of
    // one that was not refuses data that $Bitmap gives to another file, or
    // that another deleted file the last MFT scan met may have been written
    // over (CDeletedClaims).
    CopyResult RecoverFile(const WCHAR* pszOutPath, ULONGLONG ullMftNumber, bool bLive, RecoverProgressCallback pfn,
                           void* pCtx);

    // The reading layer, public for the tests.
    const NtfsBootSector& Geometry() const { return m_geometry; }
    // Reads cb bytes at byte offset ullOffset of the stream that runs
    // describe; sparse and unmapped parts read as zeros. False when a read
    // of the volume failed.
    bool ReadStream(const std::vector<NtfsRun>& runs, uint64_t ullOffset, uint8_t* p, size_t cb) const;
    // Record ullNumber with its fixups applied, zeros where it cannot be read;
    // false when a read failed. *pcbIntact: its bytes before the first torn
    // stride (ApplyFixups), the only ones to use.
    bool ReadMftRecord(uint64_t ullNumber, uint8_t* pOut, size_t* pcbIntact = nullptr) const;
    // At most cb bytes of an attribute's value, read through its runs as
    // the file record gathered them (not used for a resident one); the rest
    // of the buffer is zeroed.
    bool ReadAttributeValue(const AttributeHeader& attr, const std::vector<NtfsRun>& runs, uint8_t* p,
                            size_t cb) const;
    bool IsRecordInUse(uint64_t ullNumber) const;
    // Whether $Bitmap marks a cluster in use that holds any of the first
    // ullBytes of the stream that runs describe (sparse parts have none).
    // False when $Bitmap cannot be read or does not cover those clusters.
    bool AnyClusterInUse(const std::vector<NtfsRun>& runs, uint64_t ullBytes, bool& bAnyUsed) const;

    CDeviceHandle hVolume;
    BYTE byBootSector[BOOT_SECTOR_SIZE];
    DWORD dwMftRecordSize;
    std::unique_ptr<BYTE[]> pMftRecord;

private:
    struct CIndexWalk;
    bool ScanIndex(const CString& strDirPath, const WCHAR* pszName, uint64_t ullDirRecord, uint64_t* pullFound,
                   bool* pbFound, FileInfoNtfsCallback pfn, void* pCtx) const;
    bool ResolvePathRecord(const WCHAR* pszPath, uint64_t& ullRecord) const;
    // A record that a parent reference names, as the MFT scan met it: each
    // record is read once per scan however many paths pass through it.
    struct CAncestor {
        bool bFolder; // a whole base record of a directory
        MftRecordHeader header;
        bool bNamed;
        CString strName;
        uint64_t ullParent;
        uint16_t wParentSequence;
    };
    typedef std::unordered_map<uint64_t, CAncestor> AncestorCache;
    const CAncestor& Ancestor(uint64_t ullRecord, CByteBuffer& record, AncestorCache& cache) const;
    CString PlacedPath(uint64_t ullRecord, const FileNameValue& name, AncestorCache& cache) const;
    // The clusters that a deleted file's data claims, and its times.
    void NoteClaim(uint64_t ullNumber, const CFileRecord& file, const AttributeHeader& data);
    // Reports a record not in use, and notes the clusters its data claims.
    bool ReportRecord(const CString& strVolumePath, uint64_t ullNumber, ByteView record, FileInfoNtfsCallback pfn,
                      void* pCtx, AncestorCache& cache);
    CopyResult CopyRuns(uint64_t ullNumber, const CFileRecord& file, const AttributeHeader& data,
                        const WCHAR* pszOutPath, bool bLive, RecoverProgressCallback pfn, void* pCtx) const;
    // Sets the runs that locate the MFT's records, and how many they hold.
    void SetMftRuns(std::vector<NtfsRun>&& runs);
    void ReleaseMft();

    NtfsBootSector m_geometry;
    bool m_bGeometry;
    std::vector<NtfsRun> m_vecMftRuns; // the runs of $MFT's data, from every record that holds a piece
    uint64_t m_ullMftRecords;          // records that the MFT's data holds
    // $MFT's $BITMAP, one bit per record: its runs, or its value when resident.
    std::vector<NtfsRun> m_vecMftBitmapRuns;
    std::vector<uint8_t> m_vecMftBitmapValue;
    uint64_t m_ullMftBitmapBytes;
    bool m_bMftBitmap;
    CDeletedClaims m_claims; // what the last MFT scan of this volume met
};
