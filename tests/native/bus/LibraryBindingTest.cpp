/*
 * Library loading goes through a LibraryLoader of three functions (load by path, find an export by
 * name, free), replaced here by fakes that record each call in globals. LoadComponentLibrary calls
 * a library's "GetKestrinComponentPtr" entry with a zeroed reserved slot and the leader's manager.
 * BindEngineLibrary fills EngineFunctions field by field from the exports named in ENGINE_NAMES.
 * Both refuse any path IsFullLibraryPath rejects before calling the loader. SetUp resets the
 * recorded state, and looping tests call it once per case.
 */
#include "LibraryBinding.h"

#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "Bus.h"

namespace {

// Order matters: Fields reads EngineFunctions by position, and the tests compare field i with
// export i.
const char* const ENGINE_NAMES[] = {
    "InitTvEngine",     "TvScanFatDisk",     "TvScanFatFormatDisk", "TvScanNtfsDisk",
    "TvFatDirectory",   "TvSearchCluster",   "TvNtfsRecoverData",   "TvFatRecoverData",
    "TvScanNtfsEx",     "TvFindMftnumByFileName", "TvInitFatEx", "TvScanFatFormatDiskEx",
    "TvFatRecoverDataEx", "TvNtfsRecoverDataEx", "TvSearchClusterEx", "TvVolumeReadFailed",
};
const int ENGINE_COUNT = int(sizeof(ENGINE_NAMES) / sizeof(ENGINE_NAMES[0]));

// One distinct address per engine export; never called.
char g_abEngineMarks[ENGINE_COUNT];

struct FakeLibrary {
    std::set<std::string> setExports;
    int nJoinResult = 1;
};

// The fake system: libraries by path, and what happened to them.
std::map<std::string, FakeLibrary> g_mapLibraries;
std::vector<std::string> g_vecLoaded;
std::vector<FakeLibrary*> g_vecFreed;
int g_nJoinCalls = 0;
// Starts non-null, so a null afterwards shows the entry was handed a zeroed slot.
void* g_pJoinSlotValue = reinterpret_cast<void*>(1);
IComponent* g_pJoinRegistry = nullptr;
// Set by FakeFind when the entry is looked up, so FakeJoin answers with the result of the library
// the entry came from.
FakeLibrary* g_pJoining = nullptr;

// Reads through pReserved, so it needs a valid slot pointer; it records what the entry received.
int FakeJoin(void* pReserved, IComponent* pRegistry)
{
    ++g_nJoinCalls;
    g_pJoinSlotValue = *static_cast<void**>(pReserved);
    g_pJoinRegistry = pRegistry;
    return g_pJoining->nJoinResult;
}

// The path is recorded before the lookup, so failed loads count as attempts too. The handle is the
// FakeLibrary's own address, or null for an unknown path.
void* FakeLoad(const WCHAR* pszPath)
{
    std::string strPath = CString(pszPath).ToUtf8();
    g_vecLoaded.push_back(strPath);
    auto it = g_mapLibraries.find(strPath);
    return it == g_mapLibraries.end() ? nullptr : &it->second;
}

// Only names the library lists are found: the entry yields FakeJoin's address, and each engine
// name yields its own mark.
void* FakeFind(void* hLibrary, const char* pszName)
{
    FakeLibrary* pLibrary = static_cast<FakeLibrary*>(hLibrary);
    if (!pLibrary->setExports.count(pszName))
        return nullptr;
    if (std::string(pszName) == "GetKestrinComponentPtr") {
        g_pJoining = pLibrary;
        return reinterpret_cast<void*>(&FakeJoin);
    }
    for (int i = 0; i < ENGINE_COUNT; ++i)
        if (std::string(pszName) == ENGINE_NAMES[i])
            return &g_abEngineMarks[i];
    return nullptr;
}

void FakeFree(void* hLibrary) { g_vecFreed.push_back(static_cast<FakeLibrary*>(hLibrary)); }

const LibraryLoader FAKE_LOADER = {FakeLoad, FakeFind, FakeFree};

class LibraryBinding : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_mapLibraries.clear();
        g_vecLoaded.clear();
        g_vecFreed.clear();
        g_nJoinCalls = 0;
        g_pJoinSlotValue = reinterpret_cast<void*>(1);
        g_pJoinRegistry = nullptr;
    }
};

std::set<std::string> AllEngineNamesBut(std::set<std::string> setLeftOut)
{
    std::set<std::string> names;
    for (const char* psz : ENGINE_NAMES)
        if (!setLeftOut.count(psz))
            names.insert(psz);
    return names;
}

// Views the table as an array of pointers. The static_assert pins its size to 16 pointers, and
// with ENGINE_NAMES in field order, index i stands for export i.
void* const* Fields(const EngineFunctions& e)
{
    static_assert(sizeof(EngineFunctions) == ENGINE_COUNT * sizeof(void*), "one entry per name");
    return reinterpret_cast<void* const*>(&e);
}

} // namespace

TEST_F(LibraryBinding, ComponentLibraryOutcomes)
{
    struct Case {
        const char* pszName;
        bool bPresent;
        bool bHasEntry;
        int nJoinResult;
        int nExpected;
        bool bFreed;
    } cases[] = {
        {"joins", true, true, 1, 1, false},
        {"entry reports failure: stays loaded", true, true, 0, 0, false},
        {"no entry: freed again", true, false, 1, 0, true},
        {"cannot be loaded", false, false, 1, 0, false},
    };
    for (const Case& c : cases) {
        // All cases run inside one test, so the fixture's reset is called by hand for each.
        SetUp();
        if (c.bPresent) {
            // operator[] creates the library, so this path now loads; absent cases leave the map
            // empty and the load fails.
            FakeLibrary& lib = g_mapLibraries["C:\\Tools\\Pelnor.dll"];
            lib.nJoinResult = c.nJoinResult;
            if (c.bHasEntry)
                lib.setExports.insert("GetKestrinComponentPtr");
        }
        CLeader leader;
        EXPECT_EQ(LoadComponentLibrary(&leader, W("C:\\Tools\\Pelnor.dll"), FAKE_LOADER), c.nExpected) << c.pszName;
        // Only a library that loads but lacks the entry is freed; one whose entry returns 0 stays
        // loaded.
        EXPECT_EQ(g_vecFreed.size(), c.bFreed ? 1u : 0u) << c.pszName;
        EXPECT_EQ(g_nJoinCalls, c.bHasEntry ? 1 : 0) << c.pszName;
        if (c.bHasEntry) {
            EXPECT_EQ(g_pJoinSlotValue, nullptr) << "the reserved slot is zeroed";
            EXPECT_EQ(g_pJoinRegistry, static_cast<IComponent*>(&leader.manager));
        }
    }
}

TEST_F(LibraryBinding, LibrariesLoadByFullPathOnly)
{
    struct Case {
        const WCHAR* pszPath;
        bool bFull;
    } cases[] = {
        {W("C:\\Tools\\Pelnor.dll"), true},
        {W("C:\\Pelnor.dll"), true},
        {W("z:\\x\\Tarvik.dll"), true},
        {W("\\\\server\\share\\Pelnor.dll"), true},
        {W("\\Pelnor.dll"), false}, // an unknown folder: the current drive's root
        {W("Pelnor.dll"), false},
        {W("C:Pelnor.dll"), false},
        {W("\\\\\\Pelnor.dll"), false},
        {W(""), false},
    };
    for (const auto& c : cases) {
        SetUp();
        EXPECT_EQ(IsFullLibraryPath(c.pszPath), c.bFull) << CString(c.pszPath).ToUtf8();
        CLeader leader;
        EngineFunctions engine;
        LoadComponentLibrary(&leader, c.pszPath, FAKE_LOADER);
        BindEngineLibrary(engine, c.pszPath, FAKE_LOADER);
        // A full path makes two load attempts, one per call, both failing on the empty map. A
        // rejected path never reaches the loader at all.
        EXPECT_EQ(g_vecLoaded.size(), c.bFull ? 2u : 0u) << CString(c.pszPath).ToUtf8();
    }
    EXPECT_FALSE(IsFullLibraryPath(nullptr));
}

TEST_F(LibraryBinding, EngineBindsEveryFunctionByNameAndNeedsAllButTheOptionalOnes)
{
    struct Case {
        std::set<std::string> setMissing;
        int nExpected;
    } cases[] = {
        {{}, 1},
        {{"TvScanFatFormatDisk"}, 1},
        {{"TvScanFatFormatDiskEx"}, 1},
        {{"TvScanFatFormatDisk", "TvScanFatFormatDiskEx"}, 1},
        {{"TvFatRecoverDataEx", "TvNtfsRecoverDataEx"}, 1}, // TvFatRecoverData and TvNtfsRecoverData serve
        {{"TvSearchClusterEx"}, 1},                         // TvSearchCluster serves
        {{"TvVolumeReadFailed"}, 1},
        {{"TvInitFatEx"}, 0},
        {{"InitTvEngine"}, 0},
        {{"TvScanFatFormatDisk", "TvFindMftnumByFileName"}, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        g_mapLibraries["C:\\Tools\\Tarvik.dll"].setExports = AllEngineNamesBut(c.setMissing);
        EngineFunctions engine;
        // The cases show InitTvEngine, TvInitFatEx and TvFindMftnumByFileName are needed. Either
        // format-disk export, the two Ex recover exports, TvSearchClusterEx and TvVolumeReadFailed
        // may be missing.
        EXPECT_EQ(BindEngineLibrary(engine, W("C:\\Tools\\Tarvik.dll"), FAKE_LOADER), c.nExpected);
        EXPECT_EQ(EngineBindingComplete(engine), c.nExpected == 1);
        for (int i = 0; i < ENGINE_COUNT; ++i) {
            // Field i holds export i: missing ones stay empty, found ones stay usable.
            void* pExpected = c.setMissing.count(ENGINE_NAMES[i]) ? nullptr : &g_abEngineMarks[i];
            EXPECT_EQ(Fields(engine)[i], pExpected) << ENGINE_NAMES[i];
        }
        EXPECT_TRUE(g_vecFreed.empty()) << "the engine library is never freed";
    }

    SetUp();
    EngineFunctions engine;
    // No library is registered at this path now, so loading fails and every field is null.
    EXPECT_EQ(BindEngineLibrary(engine, W("C:\\Tools\\Tarvik.dll"), FAKE_LOADER), 0);
    for (int i = 0; i < ENGINE_COUNT; ++i)
        EXPECT_EQ(Fields(engine)[i], nullptr);
}

#ifndef _WIN32
TEST_F(LibraryBinding, ProgramFolderLibrariesNativelyBindNothing)
{
    // Natively the system loader loads nothing; the table stays empty.
    CLeader leader;
    // Both program-folder loaders return 0, and the leader's manager is left without any
    // component.
    EXPECT_EQ(LoadDriveInfoLibrary(&leader), 0);
    EXPECT_EQ(LoadEngineLibrary(&leader), 0);
    EXPECT_EQ(Fields(leader.engine)[0], nullptr);
    EXPECT_EQ(leader.manager.GetComponentCount(), 0);
}
#endif
