// What a scan found, by byte position on the volume whatever the layout:
// the free clusters it read as directories and where the deleted files it
// listed begin. A deleted file's copy takes its data from the free clusters
// from its first one on; where those run over a folder's entries or over
// the start of another file the scan found, one of the two was written over
// the other after it was deleted, and which cannot be told: a copy of other
// bytes would pass for the file, so none is made.
#pragma once

#include <cstdint>
#include <map>

// Byte ranges of the volume.
class CByteRanges {
public:
    void Add(uint64_t ullPos, uint64_t cb);
    void Add(const CByteRanges& other);
    bool Overlaps(uint64_t ullPos, uint64_t cb) const;

private:
    std::map<uint64_t, uint64_t> m_mapRanges; // start -> end
    uint64_t m_ullLongest = 0;
};

class CScanFindings {
public:
    // The clusters read as directories: no byte is read as two folders'
    // entries, nor as a file's data.
    CByteRanges& Directories() { return m_directories; }
    const CByteRanges& Directories() const { return m_directories; }
    // A file of ullSize bytes (one or more) begins at byte ullPos; bOld: by
    // the layout the volume had before its last format.
    void NoteFileStart(uint64_t ullPos, uint64_t ullSize, bool bOld);
    // Whether the data of the file of ullSize bytes that begins at ullStart,
    // read from [ullPos, ullPos + cb), runs over a directory cluster or over
    // the start of another file: at ullStart a file of another size, or one
    // anywhere else in the range. Every file written since the format is
    // younger than those before it: a file of the old layout (bOld false)
    // disputes none of the current one.
    bool Disputes(uint64_t ullStart, uint64_t ullSize, bool bOld, uint64_t ullPos, uint64_t cb) const;
    // Adds what another scan of the volume found.
    void Add(const CScanFindings& other);

private:
    struct FileStart {
        uint64_t ullSize;
        bool bOld;
    };
    CByteRanges m_directories;
    std::multimap<uint64_t, FileStart> m_mapFileStarts; // by position
};
