/*
 * Decodes one exFAT entry set (a file entry, its stream extension and its name entries) copied
 * whole into one buffer. ExFatSetName gathers the name. DecodeEntrySet fills a listing record from
 * the set. ParseEntrySet compares the shown name with the one searched for and passes the record
 * to the callback.
 */
#include "ExFatEntrySet.h"

#include "AsciiCase.h"

#include "../fat/DosDateTime.h"
#include "../util/SafeName.h"

namespace {

// Deleted types count too, so a deleted file's set decodes like a live one.
bool IsStream(uint8_t byType) { return byType == EXFAT_TYPE_STREAM || byType == EXFAT_TYPE_STREAM_DELETED; }
bool IsName(uint8_t byType) { return byType == EXFAT_TYPE_NAME || byType == EXFAT_TYPE_NAME_DELETED; }

// The stream extension's FirstCluster.
DWORD StreamFirstCluster(ByteView set) { return set.U32(EXFAT_ENTRY_SIZE + 0x14); }

// What the copy must know of the stream extension's GeneralSecondaryFlags.
DWORD StreamRecordFlags(ByteView set)
{
    // Only the NoFatChain bit is carried over; RecoverFile then reads such a file as the run of
    // clusters from its first.
    return (set.U8(EXFAT_ENTRY_SIZE + 0x01) & EXFAT_STREAM_NO_FAT_CHAIN) ? DWORD(FAT_RECORD_NO_FAT_CHAIN) : 0;
}

} // namespace

CString ExFatSetName(ByteView set)
{
    // The name length is byte 3 of the stream extension, capped at EXFAT_MAX_NAME so it fits
    // awName.
    int nLength = set.U8(EXFAT_ENTRY_SIZE + 3);
    if (nLength > EXFAT_MAX_NAME)
        nLength = EXFAT_MAX_NAME;
    WCHAR awName[EXFAT_MAX_NAME];
    int n = 0;
    size_t nEntries = set.Size() / EXFAT_ENTRY_SIZE;
    // Name entries start at the third entry. Gathering stops at the stated length or at a zero
    // character within an entry.
    for (size_t i = 2; i < nEntries && n < nLength; ++i) {
        size_t off = i * EXFAT_ENTRY_SIZE;
        // A non-name entry is skipped rather than ending the name.
        if (!IsName(set.U8(off)))
            continue;
        for (int k = 0; k < EXFAT_NAME_CHARS_PER_ENTRY && n < nLength; ++k) {
            uint16_t w = set.U16(off + 2 + 2 * k);
            if (!w)
                break;
            awName[n++] = WCHAR(w);
        }
    }
    return CString(awName, n);
}

CString ExFatShownName(ByteView set) { return SafeName(ExFatSetName(set)); }

bool DecodeEntrySet(ByteView set, const CString& strDirPath, _FileInfoFat& info)
{
    if (!set.Has(0, 2 * EXFAT_ENTRY_SIZE) || !IsStream(set.U8(EXFAT_ENTRY_SIZE)))
        return false;
    info.dwParentCluster = 0;
    info.dwDirCluster = 0;
    info.dwFirstCluster = StreamFirstCluster(set);
    // Any type other than the live file entry, such as a deleted one, marks the record deleted.
    info.dwState = set.U8(0) == EXFAT_TYPE_FILE ? FILE_STATE_PRESENT : FILE_STATE_DELETED;
    uint16_t wAttributes = set.U16(0x04);
    // Attribute bit 0x10 marks a directory.
    info.dwKind = (wAttributes & 0x10) ? FILE_KIND_DIRECTORY : FILE_KIND_FILE;
    info.dwAttributes = wAttributes;
    info.dwReserved = StreamRecordFlags(set);
    info.ullSize = set.U64(EXFAT_ENTRY_SIZE + 0x18);
    // The timestamp at 0x0C holds the date in its high 16 bits and the time in its low 16.
    uint32_t dwStamp = set.U32(0x0C);
    SetDosDateTime(info, uint16_t(dwStamp >> 16), uint16_t(dwStamp));
    CString strName = ExFatShownName(set);
    // At the root, with an empty directory path, the name stands alone without a leading
    // backslash.
    info.strPath = strDirPath.IsEmpty() ? strName : strDirPath + W("\\") + strName;
    return true;
}

int ParseEntrySet(ByteView set, const CString& strDirPath, DWORD* pdwFound, const WCHAR* pszName,
                  const DWORD* pdwPair, FileInfoFatCallback pfn, void* pCtx)
{
    if (!set.Has(0, 2 * EXFAT_ENTRY_SIZE) || !IsStream(set.U8(EXFAT_ENTRY_SIZE)))
        return ENTRY_SET_NO_STREAM;
    int nResult = ENTRY_SET_OTHER;
    // The name the listing shows, so that a listed name is found again.
    if (pszName && EqualIgnoringAsciiCase(pszName, ExFatShownName(set))) {
        nResult = ENTRY_SET_FOUND;
        if (pdwFound)
            *pdwFound = StreamFirstCluster(set);
    }
    if (pfn) {
        _FileInfoFat info;
        // The check at the top matches DecodeEntrySet's own, so the record is always filled here.
        DecodeEntrySet(set, strDirPath, info);
        // When a pair is given, it replaces the zero parent and directory clusters that
        // DecodeEntrySet sets.
        if (pdwPair) {
            info.dwParentCluster = pdwPair[0];
            info.dwDirCluster = pdwPair[1];
        }
        pfn(info, pCtx);
    }
    return nResult;
}
