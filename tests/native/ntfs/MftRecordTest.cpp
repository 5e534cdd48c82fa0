#include <gtest/gtest.h>

#include "RecordBuilder.h"
#include "ntfs/AttributeHeader.h"
#include "ntfs/MftRecord.h"

namespace {

void SetStrides(CRecordBuilder& r, uint16_t wSeq, uint16_t w1, uint16_t w2, uint16_t wEnd1, uint16_t wEnd2)
{
    r.Put16(0x30, wSeq);
    r.Put16(0x32, w1);
    r.Put16(0x34, w2);
    r.Put16(510, wEnd1);
    r.Put16(1022, wEnd2);
}

TEST(MftRecord, FixupsRestoreEachStrideAndKeepAMismatch)
{
    CRecordBuilder r;
    SetStrides(r, 0x0007, 0xAAAA, 0xBBBB, 0x0007, 0x0007);
    EXPECT_EQ(ApplyFixups(r.bytes.data(), r.bytes.size()), 1024u);
    EXPECT_EQ(ByteView(r.bytes.data(), r.bytes.size()).U16(510), 0xAAAA);
    EXPECT_EQ(ByteView(r.bytes.data(), r.bytes.size()).U16(1022), 0xBBBB);

    // A torn record is good up to its first stride that does not match.
    CRecordBuilder m;
    SetStrides(m, 0x0007, 0xAAAA, 0xBBBB, 0x0007, 0x0009);
    EXPECT_EQ(ApplyFixups(m.bytes.data(), m.bytes.size()), 512u);
    EXPECT_EQ(ByteView(m.bytes.data(), m.bytes.size()).U16(510), 0xAAAA);
    EXPECT_EQ(ByteView(m.bytes.data(), m.bytes.size()).U16(1022), 0x0009);
    CRecordBuilder f;
    SetStrides(f, 0x0007, 0xAAAA, 0xBBBB, 0x0009, 0x0007);
    EXPECT_EQ(ApplyFixups(f.bytes.data(), f.bytes.size()), 0u);
    EXPECT_EQ(ByteView(f.bytes.data(), f.bytes.size()).U16(1022), 0xBBBB);
    // Strides the array does not cover are guarded by nothing.
    CRecordBuilder s;
    SetStrides(s, 0x0007, 0xAAAA, 0xBBBB, 0x0007, 0x0007);
    s.Put16(0x06, 2);
    EXPECT_EQ(ApplyFixups(s.bytes.data(), s.bytes.size()), 512u);
}

TEST(MftRecord, AReferenceNamesTheRecordOfItsSequenceNumber)
{
    // reference's sequence number, record's, record's flags, names it
    const struct {
        uint16_t wReference, wRecord, wFlags;
        bool bNames;
    } cases[] = {
        {7, 7, MFT_RECORD_IN_USE | MFT_RECORD_DIRECTORY, true},
        {7, 8, MFT_RECORD_IN_USE | MFT_RECORD_DIRECTORY, false}, // the record holds a later file
        {7, 8, MFT_RECORD_DIRECTORY, true},                      // freed since: the count went up
        {7, 7, MFT_RECORD_DIRECTORY, true},
        {7, 9, MFT_RECORD_DIRECTORY, false}, // freed, taken and freed again
        {8, 7, MFT_RECORD_DIRECTORY, false},
        {0xFFFF, 1, 0, true}, // the count passes over 0
        {0xFFFF, 0, 0, false},
    };
    for (const auto& c : cases) {
        MftRecordHeader header = {};
        header.wSequence = c.wRecord;
        header.wFlags = c.wFlags;
        EXPECT_EQ(SequenceNames(c.wReference, header), c.bNames)
            << c.wReference << " against " << c.wRecord << " flags " << c.wFlags;
    }
}

TEST(MftRecord, FixupsStayInsideTheBuffer)
{
    // An array that reaches past the end, and a count of strides larger
    // than the buffer: nothing outside is read or written.
    CRecordBuilder r(1024);
    r.Put16(0x04, 1020);
    r.Put16(0x06, 8);
    EXPECT_EQ(ApplyFixups(r.bytes.data(), r.bytes.size()), 0u);
    CRecordBuilder s(1024);
    s.Put16(0x06, 200);
    s.Put16(0x04, 0x100);
    ApplyFixups(s.bytes.data(), 700); // only the first stride lies wholly inside
    EXPECT_EQ(s.bytes[1022], 0);
}

TEST(MftRecord, AttributeWalkStopsAtBadLengths)
{
    CRecordBuilder r;
    r.Resident(0x10, std::vector<uint8_t>(48, 1));
    size_t at = r.Resident(0x30, FileName(u"a.txt", 1));
    r.Resident(0x80, std::vector<uint8_t>(700, 2));
    ByteView v(r.bytes.data(), r.bytes.size());
    AttributeHeader attr;
    ASSERT_TRUE(FindAttribute(v, ATTR_DATA, attr));
    EXPECT_FALSE(attr.bNonResident);
    EXPECT_EQ(attr.ValueSize(), 700u);

    // A zero length ends the list before $DATA.
    CRecordBuilder z = r;
    z.Put32(at + 4, 0);
    EXPECT_FALSE(FindAttribute(ByteView(z.bytes.data(), z.bytes.size()), ATTR_DATA, attr));
    // A length beyond the record ends it too.
    z.Put32(at + 4, 0x10000);
    EXPECT_FALSE(FindAttribute(ByteView(z.bytes.data(), z.bytes.size()), ATTR_DATA, attr));
    // A resident value that reaches beyond its attribute is passed over.
    CRecordBuilder b = r;
    b.Put32(at + 0x10, 0x1000);
    EXPECT_FALSE(FindAttribute(ByteView(b.bytes.data(), b.bytes.size()), ATTR_FILE_NAME, attr));
    EXPECT_TRUE(FindAttribute(ByteView(b.bytes.data(), b.bytes.size()), ATTR_DATA, attr));
    // A first-attribute offset beyond the record finds nothing.
    CRecordBuilder f = r;
    f.Put16(0x14, 0xFFF0);
    EXPECT_FALSE(FindAttribute(ByteView(f.bytes.data(), f.bytes.size()), ATTR_DATA, attr));
}

TEST(MftRecord, NonResidentRunlistIsConfinedToItsAttribute)
{
    CRecordBuilder r;
    size_t at = r.off;
    r.Put32(at, ATTR_DATA);
    r.Put32(at + 4, 0x48);
    r.bytes[at + 8] = 1;
    r.Put16(at + 0x20, 0x40);
    r.Put64(at + 0x28, 8192);
    r.Put64(at + 0x30, 5000);
    r.Put64(at + 0x38, 5000);
    r.bytes[at + 0x40] = 0x11;
    r.bytes[at + 0x41] = 2;
    r.bytes[at + 0x42] = 0x20;
    r.Put32(at + 0x48, 0xFFFFFFFF);
    AttributeHeader attr;
    ASSERT_TRUE(FindAttribute(ByteView(r.bytes.data(), r.bytes.size()), ATTR_DATA, attr));
    EXPECT_TRUE(attr.bNonResident);
    EXPECT_EQ(attr.runlist.Size(), 8u);
    EXPECT_EQ(attr.ullDataSize, 5000u);
    r.Put16(at + 0x20, 0x50); // runlist offset past the attribute
    EXPECT_FALSE(FindAttribute(ByteView(r.bytes.data(), r.bytes.size()), ATTR_DATA, attr));
}

} // namespace
