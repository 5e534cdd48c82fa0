#include "DirEntry.h"

#include <cstring>

#include "AsciiCase.h"

#include "DosDateTime.h"
#include "../device/TvDevice.h"
#include "../util/SafeName.h"

namespace {

const uint8_t DELETED_MARK = 0xE5;


// A byte that a short name may hold: none of the characters that Windows
// refuses in one. "." belongs to the "." and ".." entries alone.
bool IsShortNameByte(uint8_t c)
{
    return c >= 0x20 && c != 0x7F && !std::strchr("\"*+,./:;<=>?[\\]|", c);
}

// The name that the entry's own bytes give: "." and ".." are never names.
bool IsDotName(const std::string& s) { return s == "." || s == ".."; }

void ReportWithName(ByteView entry, const CString& strName, FatWalkState& state)
{
    ReportFatEntry(entry, strName, state, EntryFirstCluster(entry));
}

// An entry named by the long name gathered before it, present or deleted:
// the slots of a deleted name keep their characters, so it is named alike.
int TakeLongName(ByteView entry, FatWalkState& state)
{
    CString strName = FatShownName(entry, &state.strLongName);
    if (state.pszSearch) {
        if (EqualIgnoringAsciiCase(strName, state.pszSearch)) {
            state.dwFound = EntryFirstCluster(entry);
            return PARSE_FOUND;
        }
        state.ClearLongName();
        return PARSE_NEXT;
    }
    state.ClearLongName();
    ReportWithName(entry, strName, state);
    return PARSE_NEXT;
}

// An entry known by its short name alone. Its gathered slots belong to no
// entry and are dropped, so that they do not end up in a later name.
int TakeShortName(ByteView entry, FatWalkState& state)
{
    state.ClearLongName();
    if (state.pszSearch) {
        if (MatchShortName(state.pszSearch, entry)) {
            state.dwFound = EntryFirstCluster(entry);
            return PARSE_FOUND;
        }
        return PARSE_NEXT;
    }
    if (IsDotName(FormatShortName(entry)))
        return PARSE_NEXT;
    ReportWithName(entry, FatShownName(entry, nullptr), state);
    return PARSE_NEXT;
}

} // namespace

DWORD EntryFirstCluster(ByteView entry) { return ReadShortEntry(entry).dwFirstCluster; }

uint8_t ShortNameChecksum(ByteView entry)
{
    uint8_t sum = 0;
    for (size_t i = 0; i < 11; ++i)
        sum = uint8_t(((sum & 1) << 7) + (sum >> 1) + entry.U8(i));
    return sum;
}

// The 8.3 name's two parts without their blank padding.
void ShortNameParts(ByteView entry, std::string& name, std::string& ext)
{
    name.assign(reinterpret_cast<const char*>(entry.Data()), 8);
    ext.assign(reinterpret_cast<const char*>(entry.Data()) + 8, 3);
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    while (!ext.empty() && ext.back() == ' ')
        ext.pop_back();
}

namespace {

// The name's real first byte: a deleted mark shows as "_", and 0x05 stands
// for a name that really begins with 0xE5 (which would read as deleted).
// Listing and search both go through it, so a listed name is found again.
void RestoreFirstByte(std::string& name)
{
    if (!name.empty() && uint8_t(name[0]) == DELETED_MARK)
        name[0] = '_';
    else if (!name.empty() && uint8_t(name[0]) == 0x05)
        name[0] = char(DELETED_MARK);
}

} // namespace

std::string FormatShortName(ByteView entry)
{
    if (entry.Size() < 11)
        return std::string();
    std::string name, ext;
    ShortNameParts(entry, name, ext);
    RestoreFirstByte(name);
    return ext.empty() ? name : name + "." + ext;
}

bool MatchShortName(const WCHAR* pszName, ByteView entry)
{
    // Compared as the listing shows the name: a byte such as "/" or 0x01 in
    // the 8.3 name is listed as "_" and found by it. Compared in wide
    // characters too, so that a name the code page lacks matches no entry
    // by its default character.
    return pszName && EqualIgnoringAsciiCase(pszName, FatShownName(entry, nullptr));
}

CString DisplayShortName(ByteView entry)
{
    if (entry.Size() < 13)
        return CString();
    // The case Windows shows.
    const uint8_t byCase = ReadShortEntry(entry).byCase;
    std::string name, ext;
    ShortNameParts(entry, name, ext);
    RestoreFirstByte(name);
    CString strName = TvOemToWide(name.data(), name.size());
    CString strExt = TvOemToWide(ext.data(), ext.size());
    if (byCase & 0x08)
        strName = TvLowerCase(strName);
    if (byCase & 0x10)
        strExt = TvLowerCase(strExt);
    return ext.empty() ? strName : strName + W(".") + strExt;
}

CString FatShownName(ByteView entry, const CString* pLongName)
{
    return SafeName(pLongName ? *pLongName : DisplayShortName(entry));
}

bool AppendLongNameSlot(ByteView slot, FatWalkState& state)
{
    static const size_t aOffsets[13] = {1, 3, 5, 7, 9, 14, 16, 18, 20, 22, 24, 28, 30};
    WCHAR chars[13];
    int n = 0;
    for (size_t off : aOffsets) {
        WCHAR c = WCHAR(slot.U16(off));
        if (c == 0 || c == 0xFFFF)
            break;
        chars[n++] = c;
    }
    // Only the slot of a name's last part holds its end; it is the first of
    // the name's slots on the volume.
    const bool bHoldsEnd = n < 13;
    const uint8_t byOrder = slot.U8(0), byChecksum = slot.U8(13);
    const bool bDeleted = byOrder == DELETED_MARK;
    const uint8_t byNumber = byOrder & 0xBF;
    const bool bNumbered = byNumber >= 1 && byNumber <= MAX_LONG_NAME_SLOTS;
    bool bGoesOn = state.bySlots > 0 && state.bLongDeleted == bDeleted && state.byChecksum == byChecksum && !bHoldsEnd;
    if (bDeleted)
        bGoesOn = bGoesOn && state.bySlots < MAX_LONG_NAME_SLOTS;
    else
        bGoesOn = bGoesOn && !(byOrder & 0x40) && bNumbered && byNumber == state.byNextOrder;
    if (!bGoesOn) {
        state.ClearLongName();
        state.bLongDeleted = bDeleted;
        state.byChecksum = byChecksum;
        state.bLongWhole = bDeleted ? bHoldsEnd || state.bAfterEntry : (byOrder & 0x40) && bNumbered;
    }
    state.bAfterEntry = false;
    ++state.bySlots;
    if (!bDeleted)
        state.byNextOrder = bNumbered ? byNumber - 1 : 0;

    int nRoom = MAX_LONG_NAME - state.strLongName.GetLength();
    if (nRoom > 0) {
        // Slots come last part first: the earlier part goes in front.
        int nTake = n < nRoom ? n : nRoom;
        CString strPart(chars + (n - nTake), nTake);
        strPart += state.strLongName;
        state.strLongName = strPart;
    }
    state.bLongComplete = state.bLongWhole && (bDeleted || state.byNextOrder == 0);
    return state.bLongComplete;
}

namespace {

// Whether slots of this checksum may name the short entry: its checksum
// when present; when deleted, the one of a first byte that a short name
// can begin with (the deleted mark took the byte the checksum was made of).
bool ChecksumAgrees(ByteView entry, uint8_t byChecksum)
{
    if (entry.Size() < 11)
        return false;
    if (entry.U8(0) != DELETED_MARK)
        return ShortNameChecksum(entry) == byChecksum;
    // The sum taken back over bytes 10 to 1 leaves the first byte it was made of.
    uint8_t sum = byChecksum;
    for (size_t i = 10; i >= 1; --i) {
        sum = uint8_t(sum - entry.U8(i));
        sum = uint8_t((sum << 1) | (sum >> 7));
    }
    // A short name holds no lower-case letter and begins with no blank;
    // a first byte 0xE5 is stored as 0x05.
    const bool bLower = sum >= 'a' && sum <= 'z';
    return sum == 0x05 || (sum != ' ' && sum != DELETED_MARK && !bLower && IsShortNameByte(sum));
}

// A short name is stored in upper case: its case flags say which part is
// shown in lower case. So no byte of it is a lower-case letter.
bool IsStoredShortNameByte(uint8_t c) { return IsShortNameByte(c) && !(c >= 'a' && c <= 'z'); }

bool IsPlausibleShortName(ByteView entry)
{
    std::string raw(reinterpret_cast<const char*>(entry.Data()), 11);
    if (raw == ".          " || raw == "..         ")
        return true;
    uint8_t byFirst = entry.U8(0);
    if (byFirst != DELETED_MARK && byFirst != 0x05 && !IsStoredShortNameByte(byFirst))
        return false;
    for (size_t i = 1; i < 11; ++i)
        if (!IsStoredShortNameByte(entry.U8(i)))
            return false;
    return true;
}

// A DOS time or date field: 0 where the writer kept none.
bool IsDosTime(uint16_t t) { return (t & 0x1F) <= 29 && ((t >> 5) & 0x3F) <= 59 && (t >> 11) <= 23; }
bool IsDosDate(uint16_t d)
{
    unsigned nMonth = (d >> 5) & 0x0F, nDay = d & 0x1F;
    return d == 0 || (nMonth >= 1 && nMonth <= 12 && nDay >= 1);
}

// A date that a writer put there: 0 is none.
bool IsSetDosDate(uint16_t d) { return d != 0 && IsDosDate(d); }

} // namespace

bool HoldsDatedEntry(ByteView slots)
{
    for (size_t off = 0; slots.Has(off, DIR_ENTRY_SIZE); off += DIR_ENTRY_SIZE) {
        const ByteView slot = slots.Sub(off, DIR_ENTRY_SIZE);
        const ShortEntryFields f = ReadShortEntry(slot);
        if (f.IsEndMark())
            return false;
        if (!f.IsLongNameSlot() && !IsDotName(FormatShortName(slot)) && IsSetDosDate(f.wWriteDate) &&
            IsDosTime(f.wWriteTime))
            return true;
    }
    return false;
}

bool FirstShortEntry(ByteView slots, ByteView& entry)
{
    for (size_t off = 0; slots.Has(off, DIR_ENTRY_SIZE); off += DIR_ENTRY_SIZE) {
        ByteView slot = slots.Sub(off, DIR_ENTRY_SIZE);
        const ShortEntryFields f = ReadShortEntry(slot);
        if (f.IsEndMark())
            return false;
        if (!f.IsLongNameSlot()) {
            entry = slot;
            return true;
        }
    }
    return false;
}

bool HoldsFileEntry(ByteView slots)
{
    for (size_t off = 0; slots.Has(off, DIR_ENTRY_SIZE); off += DIR_ENTRY_SIZE) {
        const ShortEntryFields f = ReadShortEntry(slots.Sub(off, DIR_ENTRY_SIZE));
        if (f.IsEndMark())
            return false;
        if (!f.IsLongNameSlot() && (f.byAttr & 0x18) == 0)
            return true;
    }
    return false;
}

bool IsPlausibleDirEntry(ByteView entry, const ClusterLayout& layout, bool bRoot)
{
    if (entry.Size() < DIR_ENTRY_SIZE)
        return false;
    const ShortEntryFields f = ReadShortEntry(entry);
    const uint8_t byFirst = f.byFirst, byAttr = f.byAttr;
    if (f.IsEndMark()) {
        // The end mark: a directory's slots from there on were never written.
        for (size_t i = 1; i < DIR_ENTRY_SIZE; ++i)
            if (entry.U8(i))
                return false;
        return true;
    }
    if (f.IsLongNameSlot()) {
        // Order 1 to 20 (255 characters), 0x40 on the last; type and cluster
        // 0 (the slot's type is where the case byte is, its cluster where
        // the low word of one is).
        uint8_t byOrder = byFirst & 0xBF;
        return byAttr == 0x0F && f.byCase == 0 && (f.dwFirstCluster & 0xFFFF) == 0 &&
               (byFirst == DELETED_MARK || (byOrder >= 1 && byOrder <= MAX_LONG_NAME_SLOTS));
    }
    // A volume label lives in the root alone: no cluster, no size, a name of
    // any characters a label may hold. Bits 0x40 and 0x80 are never set.
    if (bRoot && f.IsVolumeLabel() && (byAttr & 0xD0) == 0) {
        for (size_t i = 0; i < 11; ++i)
            if (entry.U8(i) < 0x20 || entry.U8(i) == 0x7F)
                return false;
        return f.dwFirstCluster == 0 && f.dwSize == 0 && IsDosTime(f.wWriteTime) && IsDosDate(f.wWriteDate);
    }
    if ((byAttr & 0xC8) != 0)
        return false;
    // The case byte holds only the two lower-case flags.
    if ((f.byCase & ~0x18) != 0 || f.byHundredths > 199)
        return false;
    if (f.dwFirstCluster != 0 && !layout.IsDataCluster(f.dwFirstCluster))
        return false;
    if ((byAttr & 0x10) && f.dwSize != 0)
        return false;
    return IsPlausibleShortName(entry) && IsDosTime(f.wCreateTime) && IsDosDate(f.wCreateDate) &&
           IsDosDate(f.wAccessDate) && IsDosTime(f.wWriteTime) && IsDosDate(f.wWriteDate);
}

int ParseDirEntry(ByteView entry, FatWalkState& state)
{
    if (entry.Size() < DIR_ENTRY_SIZE)
        return PARSE_END_OF_DIRECTORY;
    const ShortEntryFields f = ReadShortEntry(entry);
    if (f.IsEndMark())
        return PARSE_END_OF_DIRECTORY;
    if (f.IsLongNameSlot()) {
        state.bLongComplete = AppendLongNameSlot(entry, state);
        return PARSE_NEXT;
    }

    state.bAfterEntry = true;
    // The gathered slots name the entry only when they hold a whole name of
    // its checksum, whatever its attribute bits say; a present entry's own
    // slots are present.
    if (state.bLongComplete && !state.strLongName.IsEmpty() && (f.IsDeleted() || !state.bLongDeleted) &&
        ChecksumAgrees(entry, state.byChecksum))
        return TakeLongName(entry, state);
    if (f.IsVolumeLabel()) {
        state.ClearLongName();
        return PARSE_NEXT;
    }
    return TakeShortName(entry, state);
}

bool ReportFatEntry(ByteView entry, const CString& strName, const FatWalkState& state, DWORD dwFirstCluster)
{
    _FileInfoFat info;
    info.dwParentCluster = state.bHasDirClusters ? state.dwParentCluster : 0;
    info.dwDirCluster = state.bHasDirClusters ? state.dwDirCluster : 0;
    info.dwFirstCluster = dwFirstCluster;
    const ShortEntryFields f = ReadShortEntry(entry);
    info.dwState = f.IsDeleted() ? FILE_STATE_DELETED : FILE_STATE_PRESENT;
    info.dwKind = f.IsDirectory() ? FILE_KIND_DIRECTORY : FILE_KIND_FILE;
    info.dwAttributes = f.byAttr;
    info.dwReserved = state.dwRecordFlags;
    info.ullSize = f.dwSize;
    SetDosDateTime(info, f.wWriteDate, f.wWriteTime);
    info.strPath = state.pDirPath ? *state.pDirPath + W("\\") + strName : strName;
    if (state.pfnCallback)
        state.pfnCallback(info, state.pCtx);
    return true;
}
