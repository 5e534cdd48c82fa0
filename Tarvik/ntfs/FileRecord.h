// The attributes of one file: those of its base record and, when the base
// record carries an $ATTRIBUTE_LIST, those of the extension records that the
// list names. Records without a list read exactly as their own attributes.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "../util/Buffer.h"
#include "AttributeHeader.h"
#include "FileNameValue.h"
#include "MftRecord.h"
#include "Runlist.h"

class CNtfs;

class CFileRecord {
public:
    // base holds record ullNumber as read (fixups applied), up to its first
    // torn stride, and must outlive this object, as must ntfs; attribute
    // views point into them.
    CFileRecord(const CNtfs& ntfs, uint64_t ullNumber, ByteView base);
    CFileRecord(const CFileRecord&) = delete;
    CFileRecord& operator=(const CFileRecord&) = delete;

    bool HasList() const { return m_bList; }
    // Every attribute of that type, in list order (record order without a
    // list). An entry whose record is outside the MFT, is not a FILE record
    // of this base, or lacks the attribute is passed over.
    void Collect(uint32_t dwType, std::vector<AttributeHeader>& out) const;
    // The first attribute of that type, whatever its name.
    bool Find(uint32_t dwType, AttributeHeader& out) const;
    // The runs of a non-resident attribute that Find or Collect gave: with a
    // list, joined with the pieces of the same type and name that follow it.
    // False when its own runlist does not decode.
    bool Runs(const AttributeHeader& attr, std::vector<NtfsRun>& out) const;
    // An extension record read so far was torn: only its bytes before the
    // tear were used, and what the file gathered may lack the rest.
    bool ExtensionTorn() const { return m_bExtensionTorn; }

private:
    // The record that holds a list entry's attribute, up to its first torn
    // stride; empty when it cannot be used.
    ByteView Record(uint64_t ullRecord) const;

    const CNtfs& m_ntfs;
    uint64_t m_ullNumber;
    ByteView m_base;
    MftRecordHeader m_header; // the base record's
    bool m_bList;
    mutable bool m_bExtensionTorn;
    CByteBuffer m_listValue; // a non-resident list's value
    ByteView m_list;
    // Records read so far, by number, and the bytes of each before its tear.
    mutable std::map<uint64_t, std::pair<CByteBuffer, size_t>> m_mapExtensions;
};

// The file's first $FILE_NAME in a listed namespace.
bool FindFileName(const CFileRecord& file, FileNameValue& out);
