// Copies the data of one MFT record that is not in use into a new file.
#include "NtfsCopy.h"

#include <algorithm>
#include <cstring>

#include "../ntfs/CNtfs.h"
#include "../ntfs/FileRecord.h"
#include "../ntfs/MftRecord.h"
#include "../util/Buffer.h"
#include "../device/CopyOutput.h"

namespace {

const WCHAR OPEN_FAIL_LINE[] = W("Open Path Fail\xFF01\n");

// The output is shared with no other opener while the data goes in; one
// that cannot be created is named on the debugger output.
bool CreateOutput(CCopyOutput& out)
{
    if (!out.Ok())
        TvDebugOutput(OPEN_FAIL_LINE);
    return out.Ok();
}

} // namespace

CopyResult CNtfs::RecoverFile(const WCHAR* pszOutPath, ULONGLONG ullMftNumber, bool bLive, RecoverProgressCallback pfn,
                              void* pCtx)
{
    if (!pMftRecord || !pszOutPath)
        return COPY_FAILED;
    CByteBuffer record(dwMftRecordSize);
    if (!record.Ok())
        return COPY_FAILED;
    size_t cbIntact = 0;
    ReadMftRecord(ullMftNumber, record.Data(), &cbIntact);
    // A record that cannot be read is zeros: no record, nothing to copy. One
    // torn before its header ends tells nothing, not even whether it is in use.
    if (!HasSignature(record.View(), "FILE"))
        return COPY_FAILED;
    if (cbIntact == 0)
        return COPY_DAMAGED;
    // Only a record that is not in use is recovered.
    uint16_t wFlags = record.View().U16(0x16);
    if (wFlags != 0 && wFlags != MFT_RECORD_DIRECTORY)
        return COPY_PRESENT;
    // A torn record's runs or resident bytes may be another write's: what it
    // would copy cannot be trusted, wherever the tear lies.
    if (cbIntact < record.Size())
        return COPY_DAMAGED;
    CFileRecord file(*this, ullMftNumber, record.View());
    AttributeHeader data;
    if (!file.Find(ATTR_DATA, data))
        return file.ExtensionTorn() ? COPY_DAMAGED : COPY_FAILED;
    // Data that the runs cannot give back as it is: refuse rather than write
    // a wrong file that looks complete.
    if (data.wFlags & ATTR_FLAG_ENCRYPTED)
        return COPY_ENCRYPTED;
    if (data.wFlags & ATTR_FLAG_COMPRESSED)
        return COPY_COMPRESSED;
    if (data.bNonResident)
        return CopyRuns(ullMftNumber, file, data, pszOutPath, bLive, pfn, pCtx);

    // Resident data lies in the record itself: no cluster to judge.
    CCopyOutput out(pszOutPath, TV_SHARE_NONE);
    return CreateOutput(out) && out.Write(data.value.Data(), data.value.Size()) && out.Finish(data.value.Size())
               ? COPY_DONE
               : COPY_WRITE_FAILED;
}

CopyResult CNtfs::CopyRuns(uint64_t ullNumber, const CFileRecord& file, const AttributeHeader& data,
                           const WCHAR* pszOutPath, bool bLive, RecoverProgressCallback pfn, void* pCtx) const
{
    const uint64_t ullCluster = m_geometry.dwClusterSize;
    std::vector<NtfsRun> runs;
    const bool bRuns = data.ullStartVcn == 0 && data.ullDataSize <= data.ullAllocatedSize && file.Runs(data, runs);
    // Pieces of the runs in a torn extension record: the runs may be cut
    // short or hold another write's.
    if (file.ExtensionTorn())
        return COPY_DAMAGED;
    if (!bRuns) {
        TvDebugOutput(W("NTFS data runs are damaged\n"));
        return COPY_FAILED;
    }
    uint64_t ullEndVcn = RunlistEndVcn(runs, 0);
    if (ullEndVcn < (data.ullDataSize + ullCluster - 1) / ullCluster) {
        TvDebugOutput(W("NTFS data runs end before the data\n"));
        return COPY_FAILED;
    }
    // Bytes past the initialised size hold whatever the disk has there: zeros.
    const uint64_t ullInitialized = std::min(data.ullInitializedSize, data.ullDataSize);
    // A record the live tree did not list: its clusters may have gone to
    // another file since, present or deleted in turn. A copy that cannot
    // tell writes nothing.
    if (!bLive) {
        bool bUsed = false;
        if (!AnyClusterInUse(runs, ullInitialized, bUsed)) {
            TvDebugOutput(W("NTFS $Bitmap cannot tell whether the data is free\n"));
            return COPY_FAILED;
        }
        if (bUsed || m_claims.TakenByAnother(ullNumber, runs, ullInitialized, m_geometry.dwClusterSize))
            return COPY_OVERWRITTEN;
    }

    CByteBuffer chunk;
    if (!chunk.Allocate(std::max<size_t>(NTFS_COPY_CHUNK_SIZE, ullCluster)) &&
        !chunk.Allocate(std::max<size_t>(COPY_CHUNK_FALLBACK_SIZE, ullCluster)))
        return COPY_FAILED;
    const uint64_t ullClustersPerChunk = chunk.Size() / ullCluster;

    CCopyOutput out(pszOutPath, TV_SHARE_NONE);
    if (!CreateOutput(out))
        return COPY_WRITE_FAILED;
    CCopyProgress progress(pfn, pCtx);
    uint64_t ullPos = 0; // bytes of data written
    for (const NtfsRun& run : runs) {
        if (ullPos >= data.ullDataSize)
            break;
        uint64_t ullLeft = run.ullLength;
        uint64_t ullLcn = run.ullLcn;
        while (ullLeft > 0 && ullPos < data.ullDataSize) {
            if (progress.StopAsked())
                return COPY_FAILED;
            uint64_t n = std::min(ullLeft, ullClustersPerChunk);
            size_t cbChunk = size_t(n * ullCluster);
            size_t cbWrite = size_t(std::min<uint64_t>(cbChunk, data.ullDataSize - ullPos));
            std::memset(chunk.Data(), 0, cbChunk);
            if (!run.bSparse && ullPos < ullInitialized) {
                if (ullLcn >= m_geometry.ClusterCount() || n > m_geometry.ClusterCount() - ullLcn)
                    return COPY_FAILED;
                if (!TvReadAt(hVolume.Get(), m_geometry.ClusterOffset(ullLcn), chunk.Data(), cbChunk))
                    return COPY_READ_FAILED;
                if (ullInitialized - ullPos < cbWrite)
                    std::memset(chunk.Data() + (ullInitialized - ullPos), 0, cbWrite - (ullInitialized - ullPos));
            }
            if (!out.Write(chunk.Data(), cbWrite))
                return COPY_WRITE_FAILED;
            progress.Report(ullLeft * ullCluster);
            ullLeft -= n;
            ullLcn += n;
            ullPos += cbWrite;
        }
    }
    return out.Finish(data.ullDataSize) ? COPY_DONE : COPY_WRITE_FAILED;
}
