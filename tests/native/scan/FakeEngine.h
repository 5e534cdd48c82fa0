// A scripted engine that behaves as the real one does for a caller: it
// reports entries one by one through the callbacks, each with its own copy
// of the record, builds paths as directory + "\" + name, answers
// TvFatDirectory for the folders of its script, and is re-entered from
// inside its own callbacks. Every call is written to the shared event log.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "EngineFunctions.h"

struct FakeEntry {
    std::string strName;   // a bare name (sweep) or a name inside its folder
    bool bDir = false;
    bool bDeleted = false;
    ULONGLONG ullId = 0;   // first cluster (FAT family) or MFT number (NTFS)
    ULONGLONG ullSize = 0;
    DWORD dwParentCluster = 0; // sweep records only
    DWORD dwDirCluster = 0;    // sweep records only
};

struct FakeVolume {
    bool bInitResult = true;
    bool bListResult = true; // the root listing's answer (a volume that does not read as its file system)
    // Folder contents by the folder's first cluster or MFT number; the root
    // listing is ROOT_FAT (FAT family) or ROOT_NTFS.
    std::map<ULONGLONG, std::vector<FakeEntry>> mapFolders;
    std::vector<FakeEntry> vecMftScan; // records not in use; names are paths below the root
    std::vector<FakeEntry> vecSweep;   // lost directory entries, bare names
    // The reads of a sweep or an MFT scan, whatever they find; the entries
    // come with the first.
    int nReads = 2;
    // TvVolumeReadFailed's answer: a read of the volume failed.
    bool bReadFailed = false;
    static constexpr ULONGLONG ROOT_FAT = 0;
    static constexpr ULONGLONG ROOT_NTFS = 5;
};

struct FakeEngine {
    FakeVolume volume;
    int nCode = 0;
    std::basic_string<WCHAR> strVolumePath;
    int nEntriesReported = 0;
    // Runs on the engine's thread before each entry is reported, with the
    // number of entries reported so far.
    std::function<void(int)> fnBeforeEntry;
    // Runs before each read of a sweep or an MFT scan, with its index.
    std::function<void(int)> fnBeforeRead;
};

// The one fake (the engine keeps its state in one object too); reset by
// ResetFakeEngine.
FakeEngine& Fake();
void ResetFakeEngine();
EngineFunctions FakeEngineFunctions();

// Events of the engine and of the test's progress host, in order.
std::vector<std::string>& EventLog();
void LogEvent(const std::string& str);
std::string U8(const CString& str);
std::string U8(const std::basic_string<WCHAR>& str);
