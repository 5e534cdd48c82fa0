// The record parsers one by one, over a buffer: the first byte picks the
// parser, the rest is its input. Quicker than whole volumes at reaching
// odd field values.
#include <cstdint>
#include <cstring>
#include <vector>

#include "exfat/ExFatEntrySet.h"
#include "fat/DirEntry.h"
#include "ntfs/AttributeHeader.h"
#include "ntfs/AttributeList.h"
#include "ntfs/FileNameValue.h"
#include "ntfs/IndexNode.h"
#include "ntfs/MftRecord.h"
#include "ntfs/Runlist.h"

namespace {

// Answers 1 for every record and keeps nothing, so only the parsing itself is exercised.
DWORD OnFat(_FileInfoFat, void*) { return 1; }

// Cuts the buffer into DIR_ENTRY_SIZE slices and hands each one to two walk states. One lists into
// a folder path through the callback; the other searches for a long name. A tail shorter than one
// entry is never parsed.
void FatEntries(ByteView in)
{
    CString strDir(W("F:\\dir"));
    FatWalkState state;
    state.pDirPath = &strDir;
    state.pfnCallback = OnFat;
    FatWalkState search;
    search.pszSearch = W("A rather long file name.txt");
    for (size_t off = 0; in.Has(off, DIR_ENTRY_SIZE); off += DIR_ENTRY_SIZE) {
        ByteView e = in.Sub(off, DIR_ENTRY_SIZE);
        // The search state's result is ignored. Only the listing state's end-of-directory answer
        // stops the loop.
        ParseDirEntry(e, search);
        if (ParseDirEntry(e, state) == PARSE_END_OF_DIRECTORY)
            break;
    }
}

// The same bytes go through the search-style parse (with a fixed name and value pair) and through
// the single-record decode.
void ExFatSet(ByteView in)
{
    DWORD dwFound = 0;
    DWORD adwPair[2] = {2, 3};
    ParseEntrySet(in, CString(W("F:")), &dwFound, W("name"), adwPair, OnFat, nullptr);
    _FileInfoFat info;
    DecodeEntrySet(in, CString(W("F:")), info);
}

void Runs(ByteView in)
{
    std::vector<NtfsRun> runs;
    // The first input byte serves twice: as part of the runlist bytes and as the starting VCN.
    if (!DecodeRunlist(in, in.U8(0), runs))
        return;
    uint64_t ullLcn, ullLeft;
    // Looks up a VCN in the middle of the decoded range and one at its end, so both an inner and a
    // boundary lookup are made.
    uint64_t ullEnd = RunlistEndVcn(runs, 0);
    MapVcnToLcn(runs, ullEnd / 2, ullLcn, ullLeft);
    MapVcnToLcn(runs, ullEnd, ullLcn, ullLeft);
}

// The buffer is taken writable because ApplyFixups is given its bytes before any parsing, and
// everything after reads the result.
void Record(std::vector<uint8_t>& buf)
{
    ApplyFixups(buf.data(), buf.size());
    ByteView record(buf.data(), buf.size());
    MftRecordHeader header;
    ParseMftRecordHeader(record, header);
    CAttributeWalk walk(record);
    AttributeHeader attr;
    std::vector<AttributeHeader> vecData;
    // The counter stops the walk after 4096 attributes, whatever Next answers.
    for (int n = 0; walk.Next(attr) && n < 4096; ++n) {
        FileNameValue fn;
        IsListedFileName(attr, fn);
        if (attr.bNonResident) {
            std::vector<NtfsRun> runs;
            DecodeRunlist(attr.runlist, attr.ullStartVcn, runs);
            if (attr.dwType == ATTR_DATA)
                vecData.push_back(attr);
        } else if (attr.dwType == ATTR_INDEX_ROOT) {
            IndexRoot root;
            // The visitor reads each entry's name and answers with a test on its length, so the
            // walk goes through the node's entries.
            if (ParseIndexRoot(attr.value, root))
                WalkIndexNode(root.node, [](const IndexEntry& e) { return e.key.Name().GetLength() >= 0; });
        } else if (attr.dwType == ATTR_ATTRIBUTE_LIST) {
            CAttributeListWalk list(attr.value);
            AttributeListEntry entry;
            // The empty body drains the list; only the parsing of each entry matters.
            while (list.Next(entry)) {
            }
        }
    }
    // The non-resident DATA attributes gathered above are joined into one run list, then the
    // record is searched for its file name afresh.
    std::vector<NtfsRun> joined;
    JoinRunPieces(vecData, joined);
    FileNameValue fn;
    FindFileName(record, fn);
}

// The "|| true" makes the visitor answer true whatever the folded comparison gives, while still
// running that comparison for every entry.
void IndexBlock(std::vector<uint8_t>& buf)
{
    ByteView node;
    if (ParseIndexBlock(buf.data(), buf.size(), node))
        WalkIndexNode(node, [](const IndexEntry& e) { return NamesEqualFolded(e.key.Name(), W("x")) || true; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p, size_t cb)
{
    if (cb < 1)
        return 0;
    // The selector byte is dropped. The rest is copied into a vector because Record and IndexBlock
    // need writable bytes. With cb of 1 the copy is empty.
    std::vector<uint8_t> buf(p + 1, p + cb);
    ByteView in(buf.data(), buf.size());
    // The selector is the first byte modulo 5; for example, 7 gives 2, the runlist parser.
    switch (p[0] % 5) {
    case 0: FatEntries(in); break;
    case 1: ExFatSet(in); break;
    case 2: Runs(in); break;
    case 3: Record(buf); break;
    case 4: IndexBlock(buf); break;
    }
    return 0;
}
