/*
 * Tests the parsing of NTFS $FILE_NAME values and the walking of index nodes. Records built with
 * CRecordBuilder hold resident 0x30 attributes, and FindFileName picks the first name that is not
 * DOS-only. ParseFileNameValue rejects values that are cut short and rewrites separator and
 * control characters. Entry and Node build index bytes by hand, so WalkIndexNode can be checked on
 * good and corrupt input.
 */
#include <gtest/gtest.h>

#include "RecordBuilder.h"
#include "ntfs/FileNameValue.h"
#include "ntfs/IndexNode.h"

namespace {

TEST(FileNameValue, NamespacesDosOnlyIsPassedOver)
{
    // Each case gives the namespaces of the two names in record order and the name expected, or
    // null when none should be found.
    struct {
        uint8_t byFirst;
        uint8_t bySecond;
        const char16_t* pszExpected;
    } const cases[] = {
        {FILE_NAME_DOS, FILE_NAME_WIN32, u"second"},
        {FILE_NAME_POSIX, FILE_NAME_WIN32, u"first"},
        {FILE_NAME_WIN32_AND_DOS, FILE_NAME_DOS, u"first"},
        {FILE_NAME_DOS, FILE_NAME_POSIX, u"second"},
        {FILE_NAME_DOS, FILE_NAME_DOS, nullptr},
    };
    for (const auto& c : cases) {
        CRecordBuilder r;
        r.Resident(0x30, FileName(u"first", c.byFirst));
        r.Resident(0x30, FileName(u"second", c.bySecond));
        FileNameValue name;
        bool bFound = FindFileName(ByteView(r.bytes.data(), r.bytes.size()), name);
        EXPECT_EQ(bFound, c.pszExpected != nullptr);
        if (bFound && c.pszExpected) {
            EXPECT_TRUE(name.Name() == reinterpret_cast<const WCHAR*>(c.pszExpected));
        }
    }
}

TEST(FileNameValue, NameOf255CharactersAndShortValues)
{
    std::u16string longName(255, u'x');
    auto v = FileName(longName, 1, 77, FILE_NAME_DIRECTORY_FLAG, 1234);
    FileNameValue name;
    ASSERT_TRUE(ParseFileNameValue(ByteView(v.data(), v.size()), name));
    EXPECT_EQ(name.Name().GetLength(), 255);
    EXPECT_EQ(name.ullParentRecord, 77u); // the sequence number is dropped
    EXPECT_EQ(name.ullRealSize, 1234u);
    EXPECT_EQ(name.ullChanged, 0x2222u);
    // One byte short of the name.
    EXPECT_FALSE(ParseFileNameValue(ByteView(v.data(), v.size() - 1), name));
    // At 0x41 bytes the value stops inside the fixed fields that come before the name.
    EXPECT_FALSE(ParseFileNameValue(ByteView(v.data(), 0x41), name));
}

TEST(FileNameValue, SeparatorsAndControlCharactersBecomeUnderscoresAndNulEndsTheName)
{
    // The caller builds folders from these names: "a\\b.txt" must not read
    // as b.txt inside a folder a.
    struct {
        std::u16string raw;
        const char16_t* pszShown;
    } const cases[] = {
        {u"a\\b.txt", u"a_b.txt"},
        {u"x/y", u"x_y"},
        {u"tab\there\x1F", u"tab_here_"},
        {std::u16string(u"cut\0after", 9), u"cut"},
        {u"caf\u00E9 \u4E2D", u"caf\u00E9 \u4E2D"},
    };
    for (const auto& c : cases) {
        auto v = FileName(c.raw, FILE_NAME_WIN32);
        FileNameValue name;
        ASSERT_TRUE(ParseFileNameValue(ByteView(v.data(), v.size()), name));
        EXPECT_TRUE(name.Name() == reinterpret_cast<const WCHAR*>(c.pszShown)) << name.Name().ToUtf8();
    }
}

TEST(FileNameValue, FoldsOnlyAsciiLetters)
{
    EXPECT_TRUE(NamesEqualFolded(CString(W("Docs")), W("DOCS")));
    EXPECT_FALSE(NamesEqualFolded(CString(W("Docs")), W("DOC")));
    EXPECT_FALSE(NamesEqualFolded(CString(W("Doc")), W("Docs")));
    // U+00E9 and U+00C9 differ only in case, but outside ASCII no folding is done.
    EXPECT_FALSE(NamesEqualFolded(CString(W("\x00E9")), W("\x00C9")));
}

std::vector<uint8_t> Entry(uint64_t ullRecord, uint16_t wFlags, const std::vector<uint8_t>& key)
{
    // Header plus key is rounded up to a multiple of 8, so a 10-byte key gives (16 + 10 + 7) & ~7
    // = 32.
    size_t len = (0x10 + key.size() + 7) & ~size_t(7);
    std::vector<uint8_t> e(len, 0);
    // Bytes 0-7 hold the record reference, low byte first. Bytes 8-9 hold the entry length, 10-11
    // the key length and 12 the flags.
    for (int i = 0; i < 8; ++i)
        e[i] = uint8_t(ullRecord >> (8 * i));
    e[8] = uint8_t(len);
    e[9] = uint8_t(len >> 8);
    e[10] = uint8_t(key.size());
    e[11] = uint8_t(key.size() >> 8);
    e[12] = uint8_t(wFlags);
    for (size_t i = 0; i < key.size(); ++i)
        e[0x10 + i] = key[i];
    return e;
}

std::vector<uint8_t> Node(const std::vector<std::vector<uint8_t>>& entries)
{
    // The first header byte gives the offset of the first entry, here straight after the 16-byte
    // header.
    std::vector<uint8_t> n(16, 0);
    n[0] = 16;
    for (const auto& e : entries)
        n.insert(n.end(), e.begin(), e.end());
    return n;
}

TEST(IndexNode, WalkReportsKeyedEntriesUntilTheLast)
{
    // Record 256 carries sequence 9 in its top 16 bits, which the walk drops. The keyless entry
    // with flag 2 ends the walk, so "after" is never reported.
    auto node = Node({Entry(256 | (uint64_t(9) << 48), 0, FileName(u"a", 1)), Entry(40, 1, FileName(u"b", 0)),
                      Entry(0, 2, {}), Entry(41, 0, FileName(u"after", 1))});
    std::vector<uint64_t> seen;
    WalkIndexNode(ByteView(node.data(), node.size()), [&](const IndexEntry& e) {
        seen.push_back(e.ullRecord);
        return true;
    });
    EXPECT_EQ(seen, (std::vector<uint64_t>{256, 40}));
}

TEST(IndexNode, BadEntriesEndTheWalk)
{
    // A key longer than its entry, an entry past the node, a length of 0.
    auto longKey = Entry(30, 0, FileName(u"k", 1));
    longKey[10] = 0xFF;
    auto past = Entry(31, 0, FileName(u"p", 1));
    past[8] = 0xF0;
    auto zero = Entry(32, 0, FileName(u"z", 1));
    zero[8] = 0;
    for (const auto& bad : {longKey, past, zero}) {
        // A valid entry follows each bad one, and seeing none shows that the walk stops rather
        // than skipping ahead.
        auto node = Node({bad, Entry(33, 0, FileName(u"x", 1))});
        int nSeen = 0;
        WalkIndexNode(ByteView(node.data(), node.size()), [&](const IndexEntry&) { return ++nSeen, true; });
        EXPECT_EQ(nSeen, 0);
    }
    // A first-entry offset past the node.
    auto node = Node({Entry(33, 0, FileName(u"x", 1))});
    node[0] = 0xF0;
    int nSeen = 0;
    WalkIndexNode(ByteView(node.data(), node.size()), [&](const IndexEntry&) { return ++nSeen, true; });
    EXPECT_EQ(nSeen, 0);
}

} // namespace
