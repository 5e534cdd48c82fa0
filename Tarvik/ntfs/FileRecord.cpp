/*
 * Gathers one file's attributes from its base MFT record and, when that record carries an
 * attribute list, from the extension records the list names. The constructor parses the base
 * header and loads the list, reading a non-resident list through its runs. Collect then walks the
 * list entries and takes each matching attribute from the view that Record returns. Record reads
 * each extension record once, checks that it belongs to this base, and caches it with its untorn
 * byte count, so the views it hands out stay valid while the object lives. Find, Runs and
 * FindFileName all build on Collect.
 */
#include "FileRecord.h"

#include <algorithm>

#include "AttributeList.h"
#include "CNtfs.h"

CFileRecord::CFileRecord(const CNtfs& ntfs, uint64_t ullNumber, ByteView base)
    : m_ntfs(ntfs), m_ullNumber(ullNumber), m_base(base), m_header(), m_bList(false), m_bExtensionTorn(false)
{
    AttributeHeader list;
    // Without a FILE header or a list, m_bList stays false and every lookup walks the base record
    // alone.
    if (!ParseMftRecordHeader(m_base, m_header) || !FindAttribute(m_base, ATTR_ATTRIBUTE_LIST, list))
        return;
    m_bList = true;
    if (!list.bNonResident) {
        m_list = list.value;
        return;
    }
    std::vector<NtfsRun> runs;
    // The read is capped at ATTRIBUTE_LIST_MAX_BYTES whatever the stated data size, so a huge size
    // field cannot size the buffer.
    size_t cb = size_t(std::min<uint64_t>(list.ullDataSize, ATTRIBUTE_LIST_MAX_BYTES));
    // A list that cannot be read leaves the file with no attributes to find
    // beyond its base record's, as one whose extension records are gone.
    if (DecodeRunlist(list.runlist, list.ullStartVcn, runs) && m_listValue.Allocate(cb)) {
        // Reading from offset 0 fills the whole buffer; m_list then views m_listValue, which lives
        // as long as this object.
        m_ntfs.ReadStream(runs, 0, m_listValue.Data(), m_listValue.Size());
        m_list = m_listValue.View();
    }
}

ByteView CFileRecord::Record(uint64_t ullRecord) const
{
    // The base record's own number resolves to the view given at construction, not to a fresh
    // read.
    if (ullRecord == m_ullNumber)
        return m_base;
    auto it = m_mapExtensions.find(ullRecord);
    if (it == m_mapExtensions.end()) {
        CByteBuffer record(m_ntfs.dwMftRecordSize);
        size_t cbIntact = 0;
        MftRecordHeader header;
        // A record past the MFT's end does not read; one of another file
        // (reused since) names another base, or this base's record when it
        // held an earlier file.
        if (!record.Ok() || !m_ntfs.ReadMftRecord(ullRecord, record.Data(), &cbIntact) ||
            !ParseMftRecordHeader(record.View().Sub(0, cbIntact), header) ||
            (header.ullBaseReference & NTFS_REFERENCE_MASK) != m_ullNumber ||
            !SequenceNames(uint16_t(header.ullBaseReference >> 48), m_header)) {
            // A rejected record is cached as empty too, so it is not read again and its walk finds
            // nothing.
            record = CByteBuffer();
            cbIntact = 0;
        }
        // Only a record that is kept can count as torn: a cbIntact below its size means the view
        // stops at the first bad stride.
        m_bExtensionTorn = m_bExtensionTorn || (record.Ok() && cbIntact < record.Size());
        it = m_mapExtensions.emplace(ullRecord, std::make_pair(std::move(record), cbIntact)).first;
    }
    // std::map nodes do not move on insert, so views of records cached earlier stay valid.
    return it->second.first.View().Sub(0, it->second.second);
}

void CFileRecord::Collect(uint32_t dwType, std::vector<AttributeHeader>& out) const
{
    out.clear();
    AttributeHeader attr;
    if (!m_bList) {
        CAttributeWalk walk(m_base);
        while (walk.Next(attr))
            if (attr.dwType == dwType)
                out.push_back(attr);
        return;
    }
    CAttributeListWalk entries(m_list);
    AttributeListEntry entry;
    while (entries.Next(entry)) {
        if (entry.dwType != dwType)
            continue;
        CAttributeWalk walk(Record(entry.ullRecord));
        while (walk.Next(attr)) {
            // A list entry names one attribute by type, id and name; only that attribute is taken
            // before moving to the next entry.
            if (attr.dwType == dwType && attr.wId == entry.wId && attr.NameIs(entry.byNameLength, entry.name)) {
                out.push_back(attr);
                break;
            }
        }
    }
}

bool CFileRecord::Find(uint32_t dwType, AttributeHeader& out) const
{
    if (!m_bList)
        return FindAttribute(m_base, dwType, out);
    std::vector<AttributeHeader> vecAll;
    Collect(dwType, vecAll);
    if (vecAll.empty())
        return false;
    // With a list, the list order from Collect decides which attribute comes first.
    out = vecAll[0];
    return true;
}

bool CFileRecord::Runs(const AttributeHeader& attr, std::vector<NtfsRun>& out) const
{
    if (!m_bList)
        return attr.bNonResident && DecodeRunlist(attr.runlist, attr.ullStartVcn, out);
    std::vector<AttributeHeader> vecAll, vecPieces;
    Collect(attr.dwType, vecAll);
    bool bFrom = false;
    for (const AttributeHeader& a : vecAll) {
        // Pieces start at attr itself, matched by the address of its runlist bytes, so earlier
        // pieces of the same type and name are left out.
        bFrom = bFrom || a.runlist.Data() == attr.runlist.Data();
        if (bFrom && a.NameIs(attr.byNameLength, attr.name))
            vecPieces.push_back(a);
    }
    if (vecPieces.empty())
        vecPieces.push_back(attr);
    return JoinRunPieces(vecPieces, out);
}

bool FindFileName(const CFileRecord& file, FileNameValue& out)
{
    std::vector<AttributeHeader> vecNames;
    file.Collect(ATTR_FILE_NAME, vecNames);
    for (const AttributeHeader& attr : vecNames)
        if (IsListedFileName(attr, out))
            return true;
    return false;
}
