/*
 * Checks the FAT directory-entry parser by feeding it raw 32-byte entries built with
 * EntryBuilder.h and recording what it reports. Walk drives ParseDirEntry over a directory in
 * order with a single FatWalkState, so long-name slots accumulate across calls as they would
 * within a cluster. Collect copies each reported _FileInfoFat into a Reported record through the
 * context pointer. FoundBy runs the same parser in search mode, with a name and no callback, and
 * returns the cluster it found. The cases cover short-name formatting and code page 437 decoding,
 * case flags, long-name assembly and rejection, searching, path and date building, and the
 * plausibility test on raw entry bytes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EntryBuilder.h"
#include "fat/DirEntry.h"

namespace {

// One reported entry, flattened to plain values for comparison; the path is held as UTF-8 so
// expected names can be written as byte strings.
struct Reported {
    std::string path;
    DWORD dwState, dwKind, dwFirstCluster, dwParent, dwDir;
    ULONGLONG ullSize;
    int nYear, nMonth, nDay, nHour, nMinute, nSecond;
};

// Callback for Walk: pCtx must point to a std::vector<Reported>, and each call appends one record
// and returns 1.
DWORD Collect(_FileInfoFat info, void* pCtx)
{
    static_cast<std::vector<Reported>*>(pCtx)->push_back(
        {info.strPath.ToUtf8(), info.dwState, info.dwKind, info.dwFirstCluster, info.dwParentCluster,
         info.dwDirCluster, info.ullSize, info.wYear, info.byMonth, info.byDay, info.byHour, info.byMinute,
         info.bySecond});
    return 1;
}

// Runs a directory of entries through one walk state; returns what was reported.
std::vector<Reported> Walk(const std::vector<RawEntry>& entries, const CString* pDir = nullptr,
                           int* pLastResult = nullptr)
{
    std::vector<Reported> out;
    // A fresh state per walk, so no slots left over from another case can attach to these entries.
    FatWalkState state;
    state.pDirPath = pDir;
    state.pfnCallback = Collect;
    state.pCtx = &out;
    for (const RawEntry& e : entries) {
        int r = ParseDirEntry(ByteView(e.data(), e.size()), state);
        if (pLastResult)
            *pLastResult = r;
        // Stops at the first result other than PARSE_NEXT, such as the end of the directory, so
        // later entries are never parsed; pLastResult then holds that stopping result, or
        // PARSE_NEXT if every entry was consumed.
        if (r != PARSE_NEXT)
            break;
    }
    return out;
}

// The first cluster that a search of the directory finds for a name, or 0.
DWORD FoundBy(const std::vector<RawEntry>& dir, const WCHAR* pszSearch)
{
    FatWalkState state;
    // Search mode: only pszSearch is set and no callback, so nothing is reported; the tests expect
    // dwFound to stay 0 when no entry matches.
    state.pszSearch = pszSearch;
    for (const RawEntry& e : dir)
        if (ParseDirEntry(ByteView(e.data(), 32), state) != PARSE_NEXT)
            break;
    return state.dwFound;
}

// Long-name slots followed by their short entry, the order in which they lie in a directory.
std::vector<RawEntry> WithSlots(const std::u16string& name, const RawEntry& e)
{
    std::vector<RawEntry> v = LongSlots(name, e);
    v.push_back(e);
    return v;
}

} // namespace

TEST(FormatShortName, BlankPaddingAndDots)
{
    struct Case {
        const char* raw;
        const char* expected;
    } cases[] = {
        {"README     ", "README"},
        {"A       TXT", "A.TXT"},
        {"        TXT", ".TXT"},
        {"\xE5" "EST    TXT", "_EST.TXT"},
        {"\x05" "ABC    TXT", "\xE5" "ABC.TXT"},
        {".          ", "."},
        {"..         ", ".."},
    };
    // Spaces pad the 8-byte base and 3-byte extension and are dropped, and a dot is added only for
    // a non-blank extension. A first byte 0xE5 shows as "_", while 0x05 comes back as the raw byte
    // 0xE5, not decoded text.
    for (const Case& c : cases) {
        RawEntry e = ShortEntry(c.raw, 0x20);
        EXPECT_EQ(FormatShortName(ByteView(e.data(), 32)), c.expected) << c.raw;
    }
}

TEST(ParseDirEntry, ShortLongDeletedAndCaseFlags)
{
    RawEntry readme = ShortEntry("README  TXT", 0x20, 5, 100);
    // Arguments after the attribute are first cluster, size, date, time and case byte; 0x08 lowers
    // the base name and 0x10 the extension, as r[1] and r[2] show.
    RawEntry lower = ShortEntry("LOWER   TXT", 0x20, 6, 0, 0, 0, 0x08);
    RawEntry lowerExt = ShortEntry("MIXED   TXT", 0x20, 7, 0, 0, 0, 0x10);
    RawEntry oem = ShortEntry("\x80" "AFE    TXT", 0x20, 8); // 0x80 is C-cedilla in code page 437
    RawEntry deleted = Deleted(ShortEntry("TEST    TXT", 0x20, 9, 12));
    std::vector<RawEntry> dir = {readme, lower, lowerExt, oem, deleted};
    std::vector<Reported> r = Walk(dir);
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0].path, "README.TXT");
    EXPECT_EQ(r[0].dwState, DWORD(FILE_STATE_PRESENT));
    EXPECT_EQ(r[0].dwKind, DWORD(FILE_KIND_FILE));
    EXPECT_EQ(r[0].dwFirstCluster, 5u);
    EXPECT_EQ(r[0].ullSize, 100u);
    EXPECT_EQ(r[1].path, "lower.TXT");
    EXPECT_EQ(r[2].path, "MIXED.txt");
    // Byte 0x80 is decoded through code page 437 to U+00C7, which is C3 87 in UTF-8.
    EXPECT_EQ(r[3].path, "\xC3\x87" "AFE.TXT");
    // A deleted entry is still reported, with its lost first letter shown as "_" and its state set
    // to deleted.
    EXPECT_EQ(r[4].path, "_EST.TXT");
    EXPECT_EQ(r[4].dwState, DWORD(FILE_STATE_DELETED));
}

TEST(ParseDirEntry, CaseFlagsLowerEveryLetterAfterTheCodePage)
{
    // Code page 437 bytes: 0x90 is E-acute (0x82 its small letter), 0x80
    // C-cedilla (0x87), 0xA5 N-tilde (0xA4), 0xE4 capital sigma (0xE5), 0xE1
    // sharp s (no capital), 0xC9 a box corner (no letter).
    struct Case {
        const char* raw;
        uint8_t byCase;
        const char* shown;
    } cases[] = {
        {"\x90T\x90     TXT", 0x18, "\xC3\xA9t\xC3\xA9.txt"},
        {"\x90T\x90     TXT", 0x08, "\xC3\xA9t\xC3\xA9.TXT"},
        {"\x90T\x90     TXT", 0x10, "\xC3\x89T\xC3\x89.txt"},
        {"\x90T\x90     TXT", 0x00, "\xC3\x89T\xC3\x89.TXT"},
        {"\x80" "A\xA5\xE4    \x90\x90\x90", 0x18, "\xC3\xA7" "a\xC3\xB1\xCF\x83.\xC3\xA9\xC3\xA9\xC3\xA9"},
        {"S\xE1\xC9     TXT", 0x18, "s\xC3\x9F\xE2\x95\x94.txt"},
    };
    // Each row is checked both ways: the listed name, and a search for that exact name, which must
    // return the cluster 5 given to ShortEntry.
    for (const Case& c : cases) {
        RawEntry e = ShortEntry(c.raw, 0x20, 5, 0, 0, 0, c.byCase);
        std::vector<Reported> r = Walk({e});
        ASSERT_EQ(r.size(), 1u) << c.shown;
        EXPECT_EQ(r[0].path, c.shown);
        // The search finds the entry by the name it is listed under.
        EXPECT_EQ(FoundBy({e}, CString::FromUtf8(c.shown)), 5u) << c.shown;
    }
    // Lowered only A to Z, the name would be listed and found as EtE.txt
    // with both E capital and acute; Windows shows no such name.
    RawEntry ete = ShortEntry("\x90T\x90     TXT", 0x20, 5, 0, 0, 0, 0x18);
    // The expected 0 shows the search does not take capital and small acute E as the same letter,
    // so only the listed spelling finds the entry.
    EXPECT_EQ(FoundBy({ete}, CString::FromUtf8("\xC3\x89t\xC3\x89.txt")), 0u);
}

TEST(ParseDirEntry, FirstByte05IsListedAndFoundAsE5)
{
    // A name that really begins with 0xE5 (sigma in code page 437) is stored
    // with 0x05 there, so that it does not read as deleted.
    RawEntry e = ShortEntry("\x05" "ABC    TXT", 0x20, 31);
    std::vector<Reported> r = Walk({e});
    ASSERT_EQ(r.size(), 1u);
    // 0x05 is read as 0xE5, sigma in code page 437, U+03C3, CF 83 in UTF-8; the entry stays
    // present, not deleted.
    EXPECT_EQ(r[0].path, "\xCF\x83" "ABC.TXT");
    EXPECT_EQ(r[0].dwState, DWORD(FILE_STATE_PRESENT));
    FatWalkState state;
    // The search has small letters where the listing shows ABC.TXT, so case in the ASCII part does
    // not matter.
    state.pszSearch = reinterpret_cast<const WCHAR*>(u"\u03C3abc.txt");
    EXPECT_EQ(ParseDirEntry(ByteView(e.data(), 32), state), PARSE_FOUND);
    EXPECT_EQ(state.dwFound, 31u);
}

TEST(ParseDirEntry, LongNamesTakeTheirSlots)
{
    RawEntry e = ShortEntry("LONGFI~1TXT", 0x20, 11, 7);
    std::u16string name = u"A rather long file name.txt"; // three slots
    // 27 characters need (27 + 12) / 13 = 3 slots; one entry is reported, under its long name
    // rather than the short alias.
    std::vector<Reported> r = Walk(WithSlots(name, e));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].path, "A rather long file name.txt");

    // The characters U+00FF and U+4EFF are kept; only 0xFFFF pads.
    r = Walk(WithSlots(u"\u00ff\u4eff.txt", e));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].path, "\xC3\xBF\xE4\xBB\xBF.txt");
}

TEST(ParseDirEntry, DeletedLongNameIsKept)
{
    RawEntry e = ShortEntry("LONGFI~1TXT", 0x20, 11, 7);
    std::vector<RawEntry> dir = WithSlots(u"Deleted long name.doc", e);
    // Every slot and the short entry get 0xE5, as on deletion; slot characters start at byte 1, so
    // they survive and the long name is still assembled.
    for (RawEntry& x : dir)
        x[0] = 0xE5;
    std::vector<Reported> r = Walk(dir);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].path, "Deleted long name.doc");
    EXPECT_EQ(r[0].dwState, DWORD(FILE_STATE_DELETED));
}

TEST(ParseDirEntry, SlotsWithAnotherChecksumAreNotTaken)
{
    RawEntry owner = ShortEntry("OWNER   TXT", 0x20, 3);
    RawEntry other = ShortEntry("OTHER   TXT", 0x20, 4);
    // The slots carry OWNER's checksum but the short entry after them is OTHER, so they are
    // dropped and OTHER is listed by its short name.
    std::vector<RawEntry> dir = LongSlots(u"stale name.txt", owner);
    dir.push_back(other);
    dir.push_back(ShortEntry("NEXT    TXT", 0x20, 5));
    std::vector<Reported> r = Walk(dir);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].path, "OTHER.TXT");
    // The accumulator was cleared by the short entry: nothing carries over.
    EXPECT_EQ(r[1].path, "NEXT.TXT");
}

TEST(ParseDirEntry, ALongNameIsMadeOfItsOwnSlotsOnly)
{
    // One walk over the entries, as a folder read on into its next cluster
    // is walked: what is left of an earlier name is never joined to another.
    RawEntry invoice = ShortEntry("INVOIC~5MP3", 0x20, 40, 2500);
    RawEntry letters = ShortEntry("SOMEFI~4BIN", 0x20, 46, 1400);
    // Thirteen.char has 13 characters, which fill exactly one slot with no terminator or padding.
    RawEntry thirteen = ShortEntry("THIRTE~1TXT", 0x20, 50, 9);
    const std::u16string strInvoice = u"Invoice e1-0005.mp3", strLetters = u"Some file number 04 of Letters.bin";
    const std::vector<RawEntry> lettersSlots = LongSlots(strLetters, letters); // three slots
    // Slots nFrom to nTo of the name's full set, counted from the first on disk, to imitate slots
    // lost at a cluster boundary.
    auto slots = [](const std::u16string& name, const RawEntry& e, size_t nFrom, size_t nTo) {
        std::vector<RawEntry> all = LongSlots(name, e);
        return std::vector<RawEntry>(all.begin() + nFrom, all.begin() + nTo);
    };
    auto deleted = [](std::vector<RawEntry> v) {
        for (RawEntry& e : v)
            e[0] = 0xE5;
        return v;
    };
    auto join = [](std::initializer_list<std::vector<RawEntry>> parts) {
        std::vector<RawEntry> v;
        for (const std::vector<RawEntry>& p : parts)
            v.insert(v.end(), p.begin(), p.end());
        return v;
    };
    // Deleted slots whose checksum only the first byte 0x01 would give the
    // deleted entry, a byte no short name begins with.
    RawEntry control = invoice;
    control[0] = 0x01;
    // Marked deleted, this slot loses its order byte like any deleted slot; the matching case
    // expects the deleted invoice to be listed by its short name, not as x.txt.
    RawEntry foreign = Deleted(LongSlots(u"x.txt", control)[0]);
    // Each case lists the names expected in order: slots cut off from their owner, or not followed
    // by a matching short entry, are dropped and the entry falls back to its short name, with "_"
    // for a deleted first byte. A single-slot deleted name at the start of a walk also falls back,
    // since nothing shows whether earlier slots were cut.
    struct Case {
        const char* what;
        std::vector<RawEntry> entries;
        std::vector<const char*> names;
    } cases[] = {
        {"slots of a name cut at a cluster's end, then a deleted file's own",
         join({slots(strLetters, letters, 0, 2), deleted(WithSlots(strInvoice, invoice))}),
         {"Invoice e1-0005.mp3"}},
        {"deleted slots of a name cut at a cluster's end, then a deleted file's own",
         join({deleted(slots(strLetters, letters, 0, 2)), deleted(WithSlots(strInvoice, invoice))}),
         {"Invoice e1-0005.mp3"}},
        {"slots of a name cut at a cluster's end, then a present file's own",
         join({slots(strLetters, letters, 0, 2), WithSlots(strInvoice, invoice)}), {"Invoice e1-0005.mp3"}},
        {"a name read on into its folder's next cluster", WithSlots(strLetters, letters),
         {"Some file number 04 of Letters.bin"}},
        {"a deleted name read on into its folder's next cluster", deleted(WithSlots(strLetters, letters)),
         {"Some file number 04 of Letters.bin"}},
        {"a present name whose first slots lay in a cluster not read",
         join({slots(strLetters, letters, 1, 3), {letters}}), {"SOMEFI~4.BIN"}},
        {"a deleted name whose first slots lay in a cluster not read",
         join({deleted(slots(strLetters, letters, 1, 3)), {Deleted(letters)}}), {"_OMEFI~4.BIN"}},
        {"a present name missing a slot in its middle",
         join({slots(strLetters, letters, 0, 1), slots(strLetters, letters, 2, 3), {letters}}), {"SOMEFI~4.BIN"}},
        {"a deleted name of 13 characters after another entry",
         join({{invoice}, deleted(WithSlots(u"Thirteen.char", thirteen))}),
         {"INVOIC~5.MP3", "Thirteen.char"}},
        {"a deleted name of 13 characters where the walk begins, which may be cut",
         deleted(WithSlots(u"Thirteen.char", thirteen)), {"_HIRTE~1.TXT"}},
        {"deleted slots no first byte of the deleted entry agrees with", {foreign, Deleted(invoice)},
         {"_NVOIC~5.MP3"}},
        {"slots of another entry before a present one", join({LongSlots(strLetters, letters), {invoice}}),
         {"INVOIC~5.MP3"}},
    };
    for (const Case& c : cases) {
        std::vector<Reported> r = Walk(c.entries);
        std::vector<std::string> got, want(c.names.begin(), c.names.end());
        for (const Reported& x : r)
            got.push_back(x.path);
        EXPECT_EQ(got, want) << c.what;
    }
}

TEST(ParseDirEntry, DotsLabelsAndEndOfDirectory)
{
    // The all-zero entry ends the directory, so HIDDEN after it is never reported; ".", ".." and
    // the volume label (attribute 0x08) are parsed but not listed.
    std::vector<RawEntry> dir = {
        ShortEntry(".          ", 0x10, 7),
        ShortEntry("..         ", 0x10, 0),
        ShortEntry("MYLABEL    ", 0x08),
        ShortEntry("SUBDIR     ", 0x10, 12),
        RawEntry{},
        ShortEntry("HIDDEN  TXT", 0x20, 13),
    };
    int nLast = 0;
    std::vector<Reported> r = Walk(dir, nullptr, &nLast);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].path, "SUBDIR");
    EXPECT_EQ(r[0].dwKind, DWORD(FILE_KIND_DIRECTORY));
    // The walk stopped on the end marker rather than running out of entries.
    EXPECT_EQ(nLast, PARSE_END_OF_DIRECTORY);
}

TEST(ParseDirEntry, UnsafeCharactersBecomeUnderscores)
{
    RawEntry e = ShortEntry("X       TXT", 0x20, 3);
    // Backslash, slash and control character 0x01 each become "_"; the leading dots are kept as
    // they are.
    std::vector<Reported> r = Walk(WithSlots(u"..\\x/y\x01.txt", e));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].path, ".._x_y_.txt");
}

TEST(ParseDirEntry, LongNameAccumulatorIsCapped)
{
    // Twenty slots hold 260 characters, of which a name keeps 255; more
    // slots than a name can have are no name.
    RawEntry e = ShortEntry("X       TXT", 0x20, 3);
    // 260 characters take exactly 20 slots with no terminator; the path is cut to 255 bytes, all
    // ASCII here.
    std::vector<Reported> r = Walk(WithSlots(std::u16string(260, u'a'), e));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].path.size(), 255u);
    // 300 characters need (300 + 12) / 13 = 24 slots, more than 20, so the long name is discarded
    // and the short name is listed.
    r = Walk(WithSlots(std::u16string(300, u'a'), e));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].path, "X.TXT");
}

TEST(ParseDirEntry, PathAndDate)
{
    CString strDir(W("E:\\dir"));
    // Date 0x3A5C is year (0x3A5C >> 9) + 1980 = 2009, month (0x3A5C >> 5) & 15 = 2, day 0x3A5C &
    // 31 = 28; time 0x6C3D is hour 0x6C3D >> 11 = 13, minute (0x6C3D >> 5) & 63 = 33, and seconds
    // in two-second units, 29 * 2 = 58.
    RawEntry e = ShortEntry("A       TXT", 0x20, 3, 0, 0x3A5C, 0x6C3D);
    std::vector<Reported> r = Walk({e}, &strDir);
    ASSERT_EQ(r.size(), 1u);
    // The directory path is joined to the name with a backslash.
    EXPECT_EQ(r[0].path, "E:\\dir\\A.TXT");
    EXPECT_EQ(r[0].nYear, 2009);
    EXPECT_EQ(r[0].nMonth, 2);
    EXPECT_EQ(r[0].nDay, 28);
    EXPECT_EQ(r[0].nHour, 13);
    EXPECT_EQ(r[0].nMinute, 33);
    EXPECT_EQ(r[0].nSecond, 58);
}

TEST(ParseDirEntry, SearchByShortAndLongName)
{
    RawEntry readme = ShortEntry("README  TXT", 0x20, 21);
    RawEntry longOne = ShortEntry("MYDOCU~1   ", 0x10, 22);
    std::vector<RawEntry> dir = {readme};
    for (const RawEntry& x : WithSlots(u"My Documents", longOne))
        dir.push_back(x);
    // Searches ignore ASCII case on the long name but need the whole name, so a prefix gives 0;
    // MYDOCU~1 also gives 0, so an entry with a long name is not found by its short alias.
    struct Case {
        const char16_t* search;
        DWORD dwFound;
    } cases[] = {
        {u"readme.txt", 21}, {u"my documents", 22}, {u"MY DOCUMENTS", 22}, {u"My Doc", 0}, {u"MYDOCU~1", 0},
    };
    for (const Case& c : cases) {
        const WCHAR* pszSearch = reinterpret_cast<const WCHAR*>(c.search);
        EXPECT_EQ(FoundBy(dir, pszSearch), c.dwFound) << CString(pszSearch).ToUtf8();
    }
}

TEST(ParseDirEntry, ASearchComparesTheNameTheListingShows)
{
    // "/", "\" and control characters, in a long name and in the bytes of
    // a short name (whose lower-case flag the listing applies).
    RawEntry longOwner = ShortEntry("AB~1    TXT", 0x20, 41);
    RawEntry slash = ShortEntry("A/B     TXT", 0x20, 42);
    RawEntry control = ShortEntry("D\x01" "C     TXT", 0x20, 43, 0, 0, 0, 0x08);
    // The control entry carries the lower-case flag, so it lists as d_c.TXT; this deleted entry
    // holds a NUL byte and lists as _A_B.TXT.
    RawEntry nul = Deleted(ShortEntry("XA\0B    TXT", 0x20, 44));
    std::vector<RawEntry> dir = WithSlots(u"a\\b/c\td.txt", longOwner);
    for (const RawEntry& e : {slash, control, nul})
        dir.push_back(e);
    // Each raw spelling gives 0, while the cleaned name the listing shows gives the entry's
    // cluster; A_B_C_D.TXT finding 41 shows ASCII case does not matter.
    struct Case {
        const char16_t* search;
        DWORD dwFound;
    } cases[] = {
        {u"a_b_c_d.txt", 41}, {u"A_B_C_D.TXT", 41}, {u"a\\b/c\td.txt", 0},
        {u"a_b.txt", 42},     {u"A/B.TXT", 0},      {u"d_c.TXT", 43},
        {u"D\x01" "C.TXT", 0}, {u"_A_B.TXT", 44},
    };
    for (const Case& c : cases) {
        const WCHAR* pszSearch = reinterpret_cast<const WCHAR*>(c.search);
        EXPECT_EQ(FoundBy(dir, pszSearch), c.dwFound) << CString(pszSearch).ToUtf8();
    }
    // Whatever the stored bytes, every name that the listing shows is found.
    std::vector<Reported> listed = Walk(dir);
    // Four are listed: the long name and the slash, control and deleted entries; the long name's
    // own short entry is not listed separately.
    ASSERT_EQ(listed.size(), 4u);
    for (const Reported& r : listed)
        EXPECT_EQ(FoundBy(dir, CString::FromUtf8(r.path.c_str())), r.dwFirstCluster) << r.path;
}

TEST(IsPlausibleDirEntry, WhatWritersPutPassesAndFileDataFails)
{
    // Only the layout reaches IsPlausibleDirEntry; with 1000 clusters the valid first clusters run
    // from 2 to 1001, so 1002 fails.
    FatGeometry g = {};
    g.layout.ullClusterCount = 1000; // clusters 2 to 1001
    g.eWidth = FAT_WIDTH_16;
    const uint16_t DATE = 0x3A5C, TIME = 0x6C3D;
    RawEntry text = {};
    std::memcpy(text.data(), "Dear Anna, the photos are here. ", 32);
    RawEntry afterEndMark = {};
    // A first byte of 0 marks the end of a directory, and a nonzero byte after it must fail.
    afterEndMark[20] = 1;
    RawEntry slot = LongSlots(u"Holiday.jpg", ShortEntry("HOLIDAY JPG", 0x20))[0];
    RawEntry slotWithCluster = slot;
    // Byte 26 of a long-name slot is its cluster field, which must be zero.
    slotWithCluster[26] = 9;
    RawEntry slotOrder33 = slot;
    // Order 0x21 is 33, more than the 20 slots a 255-character name can need.
    slotOrder33[0] = 0x21;
    // (29 << 9) | (13 << 5) | 1 encodes year 2009, month 13, day 1; 24 << 11 encodes hour 24 with
    // zero minutes.
    RawEntry badMonth = ShortEntry("A       TXT", 0x20, 5, 1, uint16_t((29 << 9) | (13 << 5) | 1), TIME);
    RawEntry badHour = ShortEntry("A       TXT", 0x20, 5, 1, DATE, uint16_t(24 << 11));
    // Byte 12 may hold only the case flags 0x08 and 0x10, so 0x01 fails; a folder entry with a
    // nonzero size fails too.
    struct Case {
        const char* what;
        RawEntry entry;
        bool bPlausible;
    } cases[] = {
        {"free slot", RawEntry{}, true},
        {"file", ShortEntry("README  TXT", 0x20, 5, 100, DATE, TIME), true},
        {"deleted file", Deleted(ShortEntry("README  TXT", 0x20, 5, 100, DATE, TIME)), true},
        {"empty file, no dates", ShortEntry("EMPTY   BIN", 0x20), true},
        {"folder", ShortEntry("SUB        ", 0x10, 7, 0, DATE, TIME), true},
        {"dot entry", ShortEntry(".          ", 0x10, 7), true},
        {"lower-case flags, OEM letter, 0x05", ShortEntry("\x05\x90T     TXT", 0x20, 9, 1, DATE, TIME, 0x18), true},
        {"long-name slot", slot, true},
        {"deleted long-name slot", Deleted(slot), true},
        {"text", text, false},
        {"bytes after an end mark", afterEndMark, false},
        {"volume label", ShortEntry("LABEL      ", 0x08), false},
        {"attribute bit 0x40", ShortEntry("A       TXT", 0x60, 5), false},
        {"byte 12 beyond the case flags", ShortEntry("A       TXT", 0x20, 5, 1, DATE, TIME, 0x01), false},
        {"cluster past the volume", ShortEntry("A       TXT", 0x20, 1002, 1), false},
        {"folder with a size", ShortEntry("SUB        ", 0x10, 7, 512), false},
        {"month 13", badMonth, false},
        {"hour 24", badHour, false},
        {"\"?\" in the name", ShortEntry("A?      TXT", 0x20, 5), false},
        {"slot naming a cluster", slotWithCluster, false},
        {"slot order 33", slotOrder33, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPlausibleDirEntry(ByteView(c.entry.data(), 32), g.layout), c.bPlausible) << c.what;
}
