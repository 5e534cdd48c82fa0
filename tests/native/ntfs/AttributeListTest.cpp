/*
 * Builds raw attribute list entries byte by byte and checks two things. CAttributeListWalk must
 * yield the entries in order and stop for good at the first malformed one. JoinRunPieces must add
 * a piece's runs only while that piece starts at the VCN where the runs so far end. Piece fills
 * only the type, residency, starting VCN and runlist of a zeroed header. Its runlist points into
 * the caller's vector, which must outlive it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ntfs/AttributeList.h"

namespace {

// One list entry: type, length, name, starting VCN, record, id.
std::vector<uint8_t> Entry(uint32_t dwType, uint16_t wLength, const std::u16string& name, uint64_t ullVcn,
                           uint64_t ullRecord, uint16_t wId, uint8_t byNameOffset = 0x1A)
{
    std::vector<uint8_t> e(wLength, 0);
    // Writes the low n bytes of x, least significant first, and drops any byte that falls past the
    // buffer, so a field or name that does not fit is cut off instead of written out of bounds.
    auto put = [&](size_t at, uint64_t x, int n) {
        for (int i = 0; i < n && at + i < e.size(); ++i)
            e[at + i] = uint8_t(x >> (8 * i));
    };
    put(0x00, dwType, 4);
    put(0x04, wLength, 2);
    // Counts UTF-16 characters, not bytes: the walk's name view is twice as long, so four
    // characters give Size() 8.
    e[6] = uint8_t(name.size());
    e[7] = byNameOffset;
    put(0x08, ullVcn, 8);
    put(0x10, ullRecord | (uint64_t(9) << 48), 8); // the sequence number is dropped
    put(0x18, wId, 2);
    for (size_t i = 0; i < name.size(); ++i)
        put(byNameOffset + 2 * i, name[i], 2);
    return e;
}

std::vector<uint8_t> Concat(std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> v;
    for (const auto& p : parts)
        v.insert(v.end(), p.begin(), p.end());
    return v;
}

// An entry of 0x20 bytes whose length field says wLength.
std::vector<uint8_t> WithLength(uint16_t wLength)
{
    // Built 0x20 bytes long, then only the length field is overwritten, so the bytes present and
    // the length claimed disagree.
    std::vector<uint8_t> e = Entry(0x80, 0x20, u"", 0, 70, 0);
    e[4] = uint8_t(wLength);
    e[5] = uint8_t(wLength >> 8);
    return e;
}

TEST(AttributeList, EntriesParseInOrderUntilOneDoesNotFit)
{
    std::vector<uint8_t> list = Concat({Entry(0x10, 0x20, u"", 0, 70, 0), Entry(0x90, 0x28, u"$I30", 0, 72, 5),
                                        Entry(0x80, 0x20, u"", 167, 73, 0)});
    CAttributeListWalk walk(ByteView(list.data(), list.size()));
    AttributeListEntry e;
    ASSERT_TRUE(walk.Next(e));
    EXPECT_EQ(e.dwType, 0x10u);
    ASSERT_TRUE(walk.Next(e));
    EXPECT_EQ(e.dwType, 0x90u);
    EXPECT_EQ(e.byNameLength, 4);
    EXPECT_EQ(e.name.Size(), 8u);
    EXPECT_EQ(e.name.U16(0), uint16_t('$'));
    EXPECT_EQ(e.ullRecord, 72u);
    EXPECT_EQ(e.wId, 5);
    ASSERT_TRUE(walk.Next(e));
    EXPECT_EQ(e.ullStartVcn, 167u);
    EXPECT_FALSE(walk.Next(e));
    EXPECT_FALSE(walk.Next(e)); // stays ended

    struct Case {
        const char* pszName;
        std::vector<uint8_t> bad;
    };
    // With a good 0x20-byte entry on each side, the list is 0x60 long, so 0x100 runs past it. 0x19
    // is one below the default name offset 0x1A. Four characters at 0x1C would need bytes up to
    // 0x24 of a 0x20-byte entry.
    const Case cases[] = {
        {"length 0", WithLength(0)},
        {"length below the fixed part", WithLength(0x19)},
        {"length past the list", WithLength(0x100)},
        {"name past the entry", Entry(0x80, 0x20, u"$I30", 0, 70, 0, 0x1C)},
        {"fixed part cut short", std::vector<uint8_t>(0x19, 0x11)},
        {"type 0", Entry(0, 0x20, u"", 0, 70, 0)},
        {"end type", Entry(0xFFFFFFFF, 0x20, u"", 0, 70, 0)},
    };
    for (const Case& c : cases) {
        // The trailing good entry must never be reached; the walk does not resynchronise past a
        // bad entry.
        std::vector<uint8_t> v = Concat({Entry(0x10, 0x20, u"", 0, 70, 0), c.bad, Entry(0x80, 0x20, u"", 0, 70, 0)});
        CAttributeListWalk w(ByteView(v.data(), v.size()));
        int n = 0;
        while (w.Next(e))
            ++n;
        EXPECT_EQ(n, 1) << c.pszName; // the walk ends at the bad entry
    }
}

AttributeHeader Piece(uint64_t ullStartVcn, const std::vector<uint8_t>& runlist, bool bNonResident = true)
{
    AttributeHeader a = AttributeHeader();
    a.dwType = 0x80;
    a.bNonResident = bNonResident;
    a.ullStartVcn = ullStartVcn;
    a.runlist = ByteView(runlist.data(), runlist.size());
    return a;
}

TEST(AttributeList, PiecesJoinWhileEachStartsWhereTheRunsEnd)
{
    // 4 clusters at 100, then 2 at 100 - 16; the second piece restarts its
    // LCNs from 0: 3 clusters at 50.
    const std::vector<uint8_t> first = {0x11, 0x04, 0x64, 0x11, 0x02, 0xF0, 0x00};
    const std::vector<uint8_t> second = {0x11, 0x03, 0x32, 0x00};
    const std::vector<uint8_t> broken = {0x11, 0x03};
    std::vector<NtfsRun> runs;

    ASSERT_TRUE(JoinRunPieces({Piece(0, first), Piece(6, second)}, runs));
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[2].ullVcn, 6u);
    EXPECT_EQ(runs[2].ullLcn, 50u);
    // 4 + 2 + 3 clusters counted from VCN 0 end at 9.
    EXPECT_EQ(RunlistEndVcn(runs, 0), 9u);

    struct Case {
        const char* pszName;
        std::vector<AttributeHeader> pieces;
        bool bOk;
        uint64_t ullEndVcn;
    };
    // A later piece that starts elsewhere or cannot be decoded is left out, yet the join still
    // succeeds with the runs before it. In the out-of-order case, the piece at 6 that follows the
    // one at 9 is not joined either.
    const Case cases[] = {
        {"gap", {Piece(0, first), Piece(7, second)}, true, 6},
        {"overlap", {Piece(0, first), Piece(5, second)}, true, 6},
        {"out of order", {Piece(0, first), Piece(9, second), Piece(6, second)}, true, 6},
        {"same piece twice", {Piece(0, first), Piece(6, second), Piece(6, second)}, true, 9},
        {"later piece resident", {Piece(0, first), Piece(6, second, false)}, true, 6},
        {"later runlist broken", {Piece(0, first), Piece(6, broken)}, true, 6},
        {"first piece resident", {Piece(0, first, false), Piece(6, second)}, false, 0},
        {"first runlist broken", {Piece(0, broken), Piece(6, second)}, false, 0},
        {"no pieces", {}, false, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JoinRunPieces(c.pieces, runs), c.bOk) << c.pszName;
        if (c.bOk) {
            EXPECT_EQ(RunlistEndVcn(runs, 0), c.ullEndVcn) << c.pszName;
        }
    }
}

} // namespace
