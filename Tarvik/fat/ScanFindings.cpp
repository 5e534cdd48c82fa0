/*
 * Keeps two kinds of finding by byte position. Directory ranges go in a map from start to the
 * furthest end added at that start, along with the longest length ever added, so an overlap query
 * only looks back that far. File starts go in a multimap by position, and exact repeats are
 * dropped. Disputes checks one file's read range against both, and Add merges another scan's
 * findings through the same paths.
 */
#include "ScanFindings.h"

#include <algorithm>

void CByteRanges::Add(uint64_t ullPos, uint64_t cb)
{
    // Ranges added at one start share one entry that keeps the further end: Add(100, 8) then
    // Add(100, 4) leaves [100, 108).
    uint64_t& ullEnd = m_mapRanges[ullPos];
    ullEnd = std::max(ullEnd, ullPos + cb);
    m_ullLongest = std::max(m_ullLongest, cb);
}

void CByteRanges::Add(const CByteRanges& other)
{
    for (const auto& range : other.m_mapRanges)
        Add(range.first, range.second - range.first);
}

bool CByteRanges::Overlaps(uint64_t ullPos, uint64_t cb) const
{
    // A range that overlaps begins at most the longest range before ullPos.
    auto it = m_mapRanges.lower_bound(ullPos > m_ullLongest ? ullPos - m_ullLongest : 0);
    // Only starts below ullPos + cb can overlap. With the longest range 8, a query of (110, 4)
    // begins at 102, and a range [104, 112) counts because 112 > 110.
    for (; it != m_mapRanges.end() && it->first < ullPos + cb; ++it)
        if (it->second > ullPos)
            return true;
    return false;
}

void CScanFindings::NoteFileStart(uint64_t ullPos, uint64_t ullSize, bool bOld)
{
    // One position may hold files of different sizes or layouts, and each such pair is kept once.
    auto range = m_mapFileStarts.equal_range(ullPos);
    for (auto it = range.first; it != range.second; ++it)
        if (it->second.ullSize == ullSize && it->second.bOld == bOld)
            return; // the same file, listed again
    m_mapFileStarts.emplace(ullPos, FileStart{ullSize, bOld});
}

bool CScanFindings::Disputes(uint64_t ullStart, uint64_t ullSize, bool bOld, uint64_t ullPos, uint64_t cb) const
{
    if (m_directories.Overlaps(ullPos, cb))
        return true;
    // Only starts inside [ullPos, ullPos + cb) are met here; a start before ullPos is not.
    for (auto it = m_mapFileStarts.lower_bound(ullPos); it != m_mapFileStarts.end() && it->first < ullPos + cb; ++it) {
        const bool bItself = it->first == ullStart && it->second.ullSize == ullSize && it->second.bOld == bOld;
        // The file's own start is passed over. For a file of the current layout (bOld false), only
        // another current start disputes it. A file with bOld true is disputed by a start of
        // either kind.
        if (!bItself && (bOld || !it->second.bOld))
            return true;
    }
    return false;
}

void CScanFindings::Add(const CScanFindings& other)
{
    m_directories.Add(other.m_directories);
    // Going through NoteFileStart makes a file both scans listed count once.
    for (const auto& start : other.m_mapFileStarts)
        NoteFileStart(start.first, start.second.ullSize, start.second.bOld);
}
