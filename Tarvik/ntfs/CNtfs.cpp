#include "CNtfs.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_set>

#include "LostFolder.h"
#include "FileRecord.h"
#include "IndexNode.h"
#include "MftRecord.h"
#include "../util/Buffer.h"
#include "../util/PathWalk.h"
#include "../util/ReadProgress.h"

int g_nDeletedRecords = 0;

namespace {

// Attribute values that the walks read whole (bitmaps) are never larger on
// a real volume; a corrupt size is cut here instead of allocated.
const size_t MAX_VALUE_BYTES = 16u * 1024 * 1024;
// The MFT scan reads this many bytes of records at once.
const size_t MFT_SCAN_CHUNK_BYTES = 1024 * 1024;
const size_t MAX_PATH_CHARS = 260;

_FileInfoNtfs MakeInfo(uint64_t ullNumber, const FileNameValue& name, DWORD dwState, uint64_t ullSize,
                       uint64_t ullTime, const CString& strPath)
{
    _FileInfoNtfs info;
    std::memset(static_cast<void*>(&info), 0, offsetof(_FileInfoNtfs, strPath));
    info.ullMftNumber = ullNumber;
    info.ullParentMftNumber = name.ullParentRecord;
    info.dwState = dwState;
    info.dwKind = (name.dwFlags & FILE_NAME_DIRECTORY_FLAG) ? FILE_KIND_DIRECTORY : FILE_KIND_FILE;
    info.dwAttributes = name.dwFlags;
    info.dwReserved = 0;
    info.ullSize = ullSize;
    info.ftTime.dwLowDateTime = DWORD(ullTime);
    info.ftTime.dwHighDateTime = DWORD(ullTime >> 32);
    info.strPath = strPath;
    return info;
}

void Report(FileInfoNtfsCallback pfn, void* pCtx, const _FileInfoNtfs& info)
{
    if (pfn)
        pfn(info, pCtx);
}

// Where the files go whose chain of folders broke off at record ullRecord:
// a folder of its own below the lost folder, named by the record.
CString LostFolderOf(uint64_t ullRecord)
{
    char szFolder[40];
    snprintf(szFolder, sizeof(szFolder), "\\Folder %llu\\", (unsigned long long)ullRecord);
    return CString(LOST_FOLDER_NAME) + CString::FromUtf8(szFolder);
}

} // namespace

CNtfs::CNtfs()
    : dwMftRecordSize(0), m_geometry(), m_bGeometry(false), m_ullMftRecords(0), m_ullMftBitmapBytes(0),
      m_bMftBitmap(false)
{
    std::memset(byBootSector, 0, sizeof(byBootSector));
}

CNtfs::~CNtfs() = default;

void CNtfs::ReleaseMft()
{
    pMftRecord.reset();
    m_vecMftRuns.clear();
    m_ullMftRecords = 0;
    m_vecMftBitmapRuns.clear();
    m_vecMftBitmapValue.clear();
    m_ullMftBitmapBytes = 0;
    m_bMftBitmap = false;
    m_claims.Clear();
}

bool CNtfs::Open(const WCHAR* pszPath)
{
    ReleaseMft();
    m_bGeometry = false;
    if (!OpenVolume(pszPath, byBootSector, hVolume))
        return false;
    m_bGeometry = ParseNtfsBootSector(ByteView(byBootSector, sizeof(byBootSector)), m_geometry);
    if (m_bGeometry)
        TvSetSectorSize(hVolume.Get(), m_geometry.dwBytesPerSector);
    return m_bGeometry;
}

void CNtfs::SetMftRuns(std::vector<NtfsRun>&& runs)
{
    m_vecMftRuns = std::move(runs);
    // Every record up to $MFT's last allocated cluster counts, also those
    // past its data size: a record there may be an old one left whole.
    uint64_t ullMapped = RunlistEndVcn(m_vecMftRuns, 0);
    uint64_t ullBytes =
        ullMapped > UINT64_MAX / m_geometry.dwClusterSize ? UINT64_MAX : ullMapped * m_geometry.dwClusterSize;
    m_ullMftRecords = std::min(ullBytes, m_geometry.VolumeBytes()) / dwMftRecordSize;
}

bool CNtfs::LoadMft()
{
    ReleaseMft();
    if (!m_bGeometry)
        return false;
    dwMftRecordSize = m_geometry.dwMftRecordSize;
    std::unique_ptr<BYTE[]> pRecord(new (std::nothrow) BYTE[dwMftRecordSize]);
    if (!pRecord)
        return false;
    std::memset(pRecord.get(), 0, dwMftRecordSize);
    // Record 0 is the first record at $MFT's first cluster.
    if (!TvReadAt(hVolume.Get(), m_geometry.ClusterOffset(m_geometry.ullMftLcn), pRecord.get(), dwMftRecordSize))
        return false;
    const size_t cbIntact = ApplyFixups(pRecord.get(), dwMftRecordSize);
    const ByteView record0(pRecord.get(), cbIntact);
    // Without runs of its own nothing else of the MFT can be found.
    MftRecordHeader header;
    AttributeHeader data;
    std::vector<NtfsRun> runs;
    if (!ParseMftRecordHeader(record0, header) || !FindAttribute(record0, ATTR_DATA, data) || !data.bNonResident ||
        data.ullStartVcn != 0 || !DecodeRunlist(data.runlist, 0, runs))
        return false;
    pMftRecord = std::move(pRecord);
    SetMftRuns(std::move(runs));
    // An MFT in more pieces than record 0 can hold goes on in extension
    // records, which are read through the runs found so far.
    for (int nRound = 0; nRound < NTFS_MFT_RUN_ROUNDS; ++nRound) {
        CFileRecord file(*this, 0, record0);
        if (!file.HasList() || !file.Find(ATTR_DATA, data) || !file.Runs(data, runs) ||
            RunlistEndVcn(runs, 0) <= RunlistEndVcn(m_vecMftRuns, 0))
            break;
        SetMftRuns(std::move(runs));
    }
    CFileRecord file(*this, 0, record0);
    AttributeHeader bitmap;
    if (file.Find(ATTR_BITMAP, bitmap)) {
        m_ullMftBitmapBytes = bitmap.ValueSize();
        if (!bitmap.bNonResident)
            m_vecMftBitmapValue.assign(bitmap.value.Data(), bitmap.value.Data() + bitmap.value.Size());
        m_bMftBitmap = !bitmap.bNonResident || file.Runs(bitmap, m_vecMftBitmapRuns);
    }
    return true;
}

bool CNtfs::ReadStream(const std::vector<NtfsRun>& runs, uint64_t ullOffset, uint8_t* p, size_t cb) const
{
    std::memset(p, 0, cb);
    const uint64_t ullCluster = m_geometry.dwClusterSize;
    if (!m_bGeometry || !ullCluster)
        return false;
    bool bOk = true;
    while (cb > 0) {
        uint64_t ullVcn = ullOffset / ullCluster, ullInto = ullOffset % ullCluster;
        uint64_t ullLcn, ullLeft;
        if (!MapVcnToLcn(runs, ullVcn, ullLcn, ullLeft))
            break; // past the runs: zeros
        uint64_t ullAvail = ullLeft > (cb + ullInto) / ullCluster + 1 ? cb : ullLeft * ullCluster - ullInto;
        size_t n = size_t(std::min<uint64_t>(cb, ullAvail));
        if (ullLcn != 0) {
            // LCN 0 stands for a cluster that is not on the disk (sparse).
            if (ullLcn >= m_geometry.ClusterCount() ||
                !TvReadAt(hVolume.Get(), m_geometry.ClusterOffset(ullLcn) + ullInto, p, n)) {
                std::memset(p, 0, n);
                bOk = false;
            }
        }
        p += n;
        cb -= n;
        ullOffset += n;
    }
    return bOk;
}

bool CNtfs::ReadMftRecord(uint64_t ullNumber, uint8_t* pOut, size_t* pcbIntact) const
{
    std::memset(pOut, 0, dwMftRecordSize);
    if (pcbIntact)
        *pcbIntact = 0;
    if (!pMftRecord || ullNumber >= m_ullMftRecords)
        return false;
    bool bOk = ReadStream(m_vecMftRuns, ullNumber * dwMftRecordSize, pOut, dwMftRecordSize);
    const size_t cbIntact = ApplyFixups(pOut, dwMftRecordSize);
    if (pcbIntact)
        *pcbIntact = cbIntact;
    return bOk;
}

bool CNtfs::ReadAttributeValue(const AttributeHeader& attr, const std::vector<NtfsRun>& runs, uint8_t* p,
                               size_t cb) const
{
    std::memset(p, 0, cb);
    if (!attr.bNonResident) {
        std::memcpy(p, attr.value.Data(), std::min(cb, attr.value.Size()));
        return true;
    }
    return ReadStream(runs, 0, p, size_t(std::min<uint64_t>(cb, attr.ullDataSize)));
}

bool CNtfs::IsRecordInUse(uint64_t ullNumber) const
{
    if (!pMftRecord || !m_bMftBitmap || ullNumber / 8 >= m_ullMftBitmapBytes)
        return false;
    uint8_t byBits = 0;
    if (m_vecMftBitmapRuns.empty()) {
        byBits = ByteView(m_vecMftBitmapValue.data(), m_vecMftBitmapValue.size()).U8(size_t(ullNumber / 8));
    } else if (!ReadStream(m_vecMftBitmapRuns, ullNumber / 8, &byBits, 1)) {
        return false;
    }
    return (byBits >> (ullNumber & 7)) & 1;
}

bool CNtfs::AnyClusterInUse(const std::vector<NtfsRun>& runs, uint64_t ullBytes, bool& bAnyUsed) const
{
    bAnyUsed = false;
    const uint64_t ullCluster = m_geometry.dwClusterSize;
    if (!pMftRecord || !ullCluster)
        return false;
    CByteBuffer record(dwMftRecordSize);
    MftRecordHeader header;
    size_t cbIntact = 0;
    // A torn $Bitmap record's runs are not trusted to tell anything.
    if (!record.Ok() || !ReadMftRecord(NTFS_BITMAP_RECORD, record.Data(), &cbIntact) || cbIntact < record.Size() ||
        !ParseMftRecordHeader(record.View(), header) || !(header.wFlags & MFT_RECORD_IN_USE))
        return false;
    CFileRecord file(*this, NTFS_BITMAP_RECORD, record.View());
    AttributeHeader bitmap;
    std::vector<NtfsRun> bitmapRuns;
    if (!file.Find(ATTR_DATA, bitmap) || (bitmap.bNonResident && !file.Runs(bitmap, bitmapRuns)))
        return false;
    // Bytes of the bitmap that its value holds: a runlist that ends early
    // would read as zeros, free, and tells nothing.
    uint64_t ullHeld = bitmap.ValueSize();
    if (bitmap.bNonResident) {
        uint64_t ullMapped = RunlistEndVcn(bitmapRuns, 0);
        ullHeld = ullMapped > ullHeld / ullCluster ? ullHeld : ullMapped * ullCluster;
    }
    const size_t BITMAP_PIECE_BYTES = 0x10000;
    CByteBuffer piece;
    if (!piece.Allocate(BITMAP_PIECE_BYTES))
        return false;
    const uint64_t ullClusters = ullBytes / ullCluster + (ullBytes % ullCluster ? 1 : 0);
    for (const NtfsRun& run : runs) {
        if (run.bSparse || run.ullVcn >= ullClusters)
            continue;
        const uint64_t ullEnd = run.ullLcn + std::min(run.ullLength, ullClusters - run.ullVcn);
        if (ullEnd > m_geometry.ClusterCount())
            return false;
        for (uint64_t ullLcn = run.ullLcn; ullLcn < ullEnd;) {
            const uint64_t ullFirstByte = ullLcn / 8;
            const size_t cb = size_t(std::min<uint64_t>((ullEnd - 1) / 8 - ullFirstByte + 1, BITMAP_PIECE_BYTES));
            if (ullFirstByte >= ullHeld || cb > ullHeld - ullFirstByte)
                return false;
            if (!bitmap.bNonResident)
                std::memcpy(piece.Data(), bitmap.value.Data() + ullFirstByte, cb);
            else if (!ReadStream(bitmapRuns, ullFirstByte, piece.Data(), cb))
                return false;
            const uint64_t ullPieceEnd = std::min(ullEnd, (ullFirstByte + cb) * 8);
            for (; ullLcn < ullPieceEnd; ++ullLcn) {
                uint64_t ullBit = ullLcn - ullFirstByte * 8;
                if ((piece.View().U8(size_t(ullBit / 8)) >> (ullBit & 7)) & 1) {
                    bAnyUsed = true;
                    return true;
                }
            }
        }
    }
    return true;
}

// ---- directory index -----------------------------------------------------

// One directory walk: what it looks for and where it reports. Everything
// lives on the caller's stack, so a callback may start another walk.
struct CNtfs::CIndexWalk {
    const CString* pstrDirPath;
    const WCHAR* pszName;
    uint64_t* pullFound;
    bool* pbFound;
    FileInfoNtfsCallback pfn;
    void* pCtx;
    bool bDone;

    // false ends the node's walk.
    bool OnEntry(const IndexEntry& entry)
    {
        if (!IsListedNamespace(entry.key.byNamespace))
            return true;
        CString strName = entry.key.Name();
        if (pszName) {
            if (!NamesEqualFolded(strName, pszName))
                return true;
            if (pullFound)
                *pullFound = entry.ullRecord;
            if (pbFound)
                *pbFound = true;
            bDone = true;
            return false;
        }
        if (uint32_t(entry.ullRecord) >= NTFS_FIRST_USER_RECORD) {
            CString strPath = *pstrDirPath + W("\\") + strName;
            Report(pfn, pCtx,
                   MakeInfo(entry.ullRecord, entry.key, FILE_STATE_PRESENT, entry.key.ullRealSize,
                            entry.key.ullChanged, strPath));
        }
        return true;
    }
    void Walk(ByteView node)
    {
        WalkIndexNode(node, [this](const IndexEntry& e) { return OnEntry(e); });
    }
};

bool CNtfs::ScanIndex(const CString& strDirPath, const WCHAR* pszName, uint64_t ullDirRecord, uint64_t* pullFound,
                      bool* pbFound, FileInfoNtfsCallback pfn, void* pCtx) const
{
    if (!pMftRecord || !IsRecordInUse(ullDirRecord))
        return false;
    CByteBuffer record(dwMftRecordSize);
    if (!record.Ok())
        return false;
    size_t cbIntact = 0;
    ReadMftRecord(ullDirRecord, record.Data(), &cbIntact);
    const ByteView intact = record.View().Sub(0, cbIntact);
    // A record that is not a directory's lists nothing; a torn one lists
    // what lies before its tear, and is not read whole.
    MftRecordHeader header;
    if (!ParseMftRecordHeader(intact, header) || !(header.wFlags & MFT_RECORD_DIRECTORY))
        return false;

    CIndexWalk walk = {&strDirPath, pszName, pullFound, pbFound, pfn, pCtx, false};
    CFileRecord file(*this, ullDirRecord, intact);
    auto fWhole = [&] { return cbIntact == record.Size() && !file.ExtensionTorn(); };
    AttributeHeader rootAttr;
    IndexRoot root = {0, ByteView()};
    if (file.Find(ATTR_INDEX_ROOT, rootAttr) && !rootAttr.bNonResident &&
        ParseIndexRoot(rootAttr.value, root)) {
        walk.Walk(root.node);
        if (walk.bDone)
            return true;
    }

    // A directory small enough for its index root has no blocks: it is listed.
    AttributeHeader bitmapAttr, allocation;
    if (!file.Find(ATTR_BITMAP, bitmapAttr) || !file.Find(ATTR_INDEX_ALLOCATION, allocation) ||
        !allocation.bNonResident || root.dwBlockSize == 0)
        return fWhole();
    std::vector<NtfsRun> runs, bitmapRuns;
    if (!file.Runs(allocation, runs))
        return fWhole();
    CByteBuffer bitmap(size_t(std::min<uint64_t>(bitmapAttr.ValueSize(), MAX_VALUE_BYTES)));
    CByteBuffer block(root.dwBlockSize);
    if (!bitmap.Ok() || !block.Ok())
        return false;
    if (!bitmapAttr.bNonResident || file.Runs(bitmapAttr, bitmapRuns))
        ReadAttributeValue(bitmapAttr, bitmapRuns, bitmap.Data(), bitmap.Size());
    // Blocks lie one after the other in the allocation's stream, each of the
    // index's own block size, whatever the cluster size.
    // The walk is bounded by the bitmap, the runs and the volume's size.
    uint64_t ullEndVcn = std::min(RunlistEndVcn(runs, allocation.ullStartVcn), m_geometry.ClusterCount());
    uint64_t ullBlocks = std::min<uint64_t>(uint64_t(bitmap.Size()) * 8, ullEndVcn * m_geometry.dwClusterSize / root.dwBlockSize);
    const ByteView bits = bitmap.View();
    for (uint64_t i = 0; i < ullBlocks; ++i) {
        uint64_t ullLcn, ullLeft;
        if (!((bits.U8(size_t(i / 8)) >> (i & 7)) & 1) ||
            !MapVcnToLcn(runs, i * root.dwBlockSize / m_geometry.dwClusterSize, ullLcn, ullLeft) || ullLcn == 0)
            continue;
        if (!ReadStream(runs, i * root.dwBlockSize, block.Data(), block.Size()))
            continue;
        ByteView node;
        if (!ParseIndexBlock(block.Data(), block.Size(), node))
            continue;
        walk.Walk(node);
        if (walk.bDone)
            return true;
    }
    return fWhole();
}

bool CNtfs::ResolvePathRecord(const WCHAR* pszPath, uint64_t& ullRecord) const
{
    CString strPath(pszPath);
    if (strPath.IsEmpty() || size_t(strPath.GetLength()) >= MAX_PATH_CHARS)
        return false;
    uint64_t ullCurrent = NTFS_ROOT_RECORD;
    // A name that is missing from its directory's index names no folder.
    if (!WalkPath(strPath.GetString(), ullCurrent, [this](uint64_t ullDir, const CString& strName, uint64_t& ullFound) {
            bool bFound = false;
            return ScanIndex(CString(), strName, ullDir, &ullFound, &bFound, nullptr, nullptr) && bFound;
        }))
        return false;
    ullRecord = ullCurrent;
    return true;
}

bool CNtfs::ScanIndexPath(const WCHAR* pszDirPath, FileInfoNtfsCallback pfn, void* pCtx)
{
    uint64_t ullRecord = 0;
    if (!pszDirPath || !ResolvePathRecord(pszDirPath, ullRecord))
        return false;
    return ScanIndex(CString(pszDirPath), nullptr, ullRecord, nullptr, nullptr, pfn, pCtx);
}

bool CNtfs::FindByFileName(const CString& strDirPath, const WCHAR* pszName, ULONGLONG ullDirMft,
                           ULONGLONG* pullFound, FileInfoNtfsCallback pfn, void* pCtx)
{
    if (!pMftRecord)
        return false;
    uint64_t ullFound = 0;
    bool bFound = false;
    bool bResult = ScanIndex(strDirPath, pszName, ullDirMft, &ullFound, &bFound, pszName ? nullptr : pfn, pCtx);
    if (bFound && pullFound)
        *pullFound = ullFound;
    return bResult;
}

// ---- MFT scan ------------------------------------------------------------

const CNtfs::CAncestor& CNtfs::Ancestor(uint64_t ullRecord, CByteBuffer& record, AncestorCache& cache) const
{
    auto it = cache.find(ullRecord);
    if (it != cache.end())
        return it->second;
    size_t cbIntact = 0;
    ReadMftRecord(ullRecord, record.Data(), &cbIntact);
    const ByteView intact = record.View().Sub(0, cbIntact);
    CAncestor a = {false, MftRecordHeader(), false, CString(), 0, 0};
    // A torn record is no folder to trust, whatever its intact part says.
    if (ParseMftRecordHeader(intact, a.header) && !a.header.IsExtension() &&
        (a.header.wFlags & MFT_RECORD_DIRECTORY) && cbIntact == record.Size()) {
        CFileRecord parent(*this, ullRecord, intact);
        FileNameValue parentName;
        const bool bNamed = FindFileName(parent, parentName);
        a.bFolder = !parent.ExtensionTorn();
        if (bNamed && a.bFolder) {
            a.bNamed = true;
            a.strName = parentName.Name();
            a.ullParent = parentName.ullParentRecord;
            a.wParentSequence = parentName.wParentSequence;
        }
    }
    return cache.emplace(ullRecord, a).first->second;
}

CString CNtfs::PlacedPath(uint64_t ullNumber, const FileNameValue& name, AncestorCache& cache) const
{
    // The names of the ancestors below the root, nearest first. A parent
    // reference leads on only to a whole folder record of the same
    // sequence number that has a name: any other record of that number is
    // a later file, or not to be trusted. Where the chain breaks off before
    // the root (at such a record, at one met twice, or after
    // NTFS_MAX_PARENT_DEPTH levels) the file goes below the lost folder, in
    // a folder of the record where it broke off, so that the files of one
    // lost folder stay together and apart from those of others.
    // Ancestors come from the scan's cache: a damaged MFT whose records
    // chain deep would otherwise have every record read again for every
    // path through it.
    std::vector<CString> vecNames;
    std::unordered_set<uint64_t> setVisited = {ullNumber};
    CByteBuffer record(dwMftRecordSize);
    uint64_t ullParent = name.ullParentRecord;
    uint16_t wSequence = name.wParentSequence;
    bool bLost = false;
    // The root is the root whatever its own record says.
    while (ullParent != NTFS_ROOT_RECORD) {
        if (!record.Ok() || int(vecNames.size()) >= NTFS_MAX_PARENT_DEPTH || !setVisited.insert(ullParent).second) {
            bLost = true;
            break;
        }
        const CAncestor& a = Ancestor(ullParent, record, cache);
        if (!a.bFolder || !a.bNamed || !SequenceNames(wSequence, a.header)) {
            bLost = true;
            break;
        }
        vecNames.push_back(a.strName);
        ullParent = a.ullParent;
        wSequence = a.wParentSequence;
    }
    CString strPath;
    if (bLost)
        strPath = LostFolderOf(ullParent);
    for (size_t i = vecNames.size(); i > 0; --i) {
        strPath += vecNames[i - 1];
        strPath += W("\\");
    }
    return strPath + name.Name();
}

void CNtfs::NoteClaim(uint64_t ullNumber, const CFileRecord& file, const AttributeHeader& data)
{
    std::vector<NtfsRun> runs;
    if (!file.Runs(data, runs))
        return;
    ClaimTimes times = {false, 0, 0};
    AttributeHeader info;
    if (file.Find(ATTR_STANDARD_INFORMATION, info) && !info.bNonResident && info.value.Has(0, 0x18)) {
        times.bKnown = true;
        times.ullCreated = info.value.U64(0x00);
        times.ullLatest = std::max({info.value.U64(0x00), info.value.U64(0x08), info.value.U64(0x10)});
    }
    m_claims.Add(ullNumber, times, runs, std::min(data.ullInitializedSize, data.ullDataSize),
                 m_geometry.dwClusterSize);
}

bool CNtfs::ReportRecord(const CString& strVolumePath, uint64_t ullNumber, ByteView record, FileInfoNtfsCallback pfn,
                         void* pCtx, AncestorCache& cache)
{
    CFileRecord file(*this, ullNumber, record);
    AttributeHeader data;
    const bool bData = file.Find(ATTR_DATA, data);
    if (bData && data.bNonResident)
        NoteClaim(ullNumber, file, data);
    FileNameValue name;
    if (!FindFileName(file, name))
        return false;
    uint64_t ullSize = bData ? data.ValueSize() : 0;
    CString strPath = strVolumePath + W("\\") + PlacedPath(ullNumber, name, cache);
    Report(pfn, pCtx, MakeInfo(ullNumber, name, FILE_STATE_DELETED, ullSize, name.ullModified, strPath));
    return true;
}

bool CNtfs::ScanMft(const CString& strVolumePath, FileInfoNtfsCallback pfn, void* pCtx,
                    MftScanProgressCallback pfnProgress)
{
    if (!pMftRecord)
        return false;
    const uint64_t ullRecordSize = dwMftRecordSize;
    const uint64_t ullCluster = m_geometry.dwClusterSize;
    size_t nChunkRecords = std::max<size_t>(1, MFT_SCAN_CHUNK_BYTES / dwMftRecordSize);
    CByteBuffer chunk(nChunkRecords * dwMftRecordSize);
    bool bResult = chunk.Ok();
    AncestorCache cache;
    CReadProgress progress(pfnProgress, pCtx);
    m_claims.Clear();
    // Records are numbered by their place in the MFT's data; each run scans
    // the records that begin inside it (the last may reach into the next run).
    // m_ullMftRecords is bounded by the volume's size, so these products fit.
    const uint64_t ullLimitVcn = m_ullMftRecords * ullRecordSize / ullCluster + 1;
    // The records of run r that the scan reads: [first, end), none for a
    // sparse run.
    auto runRecords = [&](size_t r, uint64_t& ullFirst, uint64_t& ullEnd) {
        const NtfsRun& run = m_vecMftRuns[r];
        uint64_t ullEndVcn = std::min(run.ullVcn + run.ullLength, ullLimitVcn);
        ullFirst = (run.ullVcn * ullCluster + ullRecordSize - 1) / ullRecordSize;
        ullEnd = std::min((ullEndVcn * ullCluster + ullRecordSize - 1) / ullRecordSize, m_ullMftRecords);
        return !run.bSparse && ullFirst < ullEnd;
    };
    // The caller hears of the records of every run together: what is left
    // of the whole scan, however many pieces $MFT lies in.
    uint64_t ullAll = 0;
    for (size_t r = 0; r < m_vecMftRuns.size() && m_vecMftRuns[r].ullVcn < ullLimitVcn; ++r) {
        uint64_t ullFirst = 0, ullEnd = 0;
        if (runRecords(r, ullFirst, ullEnd))
            ullAll += ullEnd - ullFirst;
    }
    uint64_t ullDone = 0; // the records of the runs before
    for (size_t r = 0; bResult && r < m_vecMftRuns.size() && m_vecMftRuns[r].ullVcn < ullLimitVcn; ++r) {
        uint64_t ullFirst = 0, ullEnd = 0;
        if (!runRecords(r, ullFirst, ullEnd))
            continue;
        uint64_t ullCount = ullEnd - ullFirst;
        auto goOn = [&](uint64_t k) { return progress.GoOn(ullAll, ullAll - 1 - (ullDone + k)); };
        for (uint64_t k = 0; k < ullCount;) {
            // The caller is asked before every read as well, so that a
            // stop never waits for the next interval.
            if (!goOn(k)) {
                bResult = false;
                break;
            }
            const uint64_t ullChunkFirst = k;
            size_t n = size_t(std::min<uint64_t>(nChunkRecords, ullCount - k));
            size_t nRead = n;
            if (!ReadStream(m_vecMftRuns, (ullFirst + k) * ullRecordSize, chunk.Data(), n * dwMftRecordSize)) {
                // One bad sector fails the whole chunk: read it again record
                // by record, so that every record before the bad one counts.
                nRead = 0;
                while (nRead < n && ReadStream(m_vecMftRuns, (ullFirst + k + nRead) * ullRecordSize,
                                               chunk.Data() + nRead * dwMftRecordSize, dwMftRecordSize))
                    ++nRead;
            }
            if (k == 0 && nRead == 0) {
                bResult = false; // the run's first record cannot be read
                break;
            }
            for (size_t i = 0; i < nRead; ++i, ++k) {
                uint8_t* p = chunk.Data() + i * dwMftRecordSize;
                if (k % MFT_PROGRESS_INTERVAL == 0 && k != ullChunkFirst && !goOn(k))
                    break;
                // A torn record is reported by what lies before its tear: its
                // name and parent may be there.
                ByteView record(p, ApplyFixups(p, dwMftRecordSize));
                MftRecordHeader header;
                if (ParseMftRecordHeader(record, header) && (header.wFlags == 0 || header.wFlags == MFT_RECORD_DIRECTORY)) {
                    ++g_nDeletedRecords;
                    // An extension record holds attributes of the file that
                    // its base record names; the base record is the file.
                    if (!header.IsExtension())
                        ReportRecord(strVolumePath, ullFirst + k, record, pfn, pCtx, cache);
                }
            }
            if (progress.StopAsked()) {
                bResult = false;
                break;
            }
            if (nRead < n)
                break; // the rest of the run is passed over
        }
        ullDone += ullCount;
    }
    char szCount[32];
    snprintf(szCount, sizeof(szCount), "%d\n", g_nDeletedRecords);
    TvDebugOutput(CString::FromUtf8(szCount));
    return bResult;
}
