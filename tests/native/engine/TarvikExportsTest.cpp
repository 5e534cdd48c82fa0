/*
 * Tests of the engine's exported functions, all acting on the shared global g_engine, so each
 * test's calls build on the state left by the calls before them. InitTvEngine stores the
 * file-system code and volume path even when the open fails, and rejects an unknown code without
 * touching what it stored earlier. The NTFS entry points fail when no volume is open. The engine's
 * component face copies its name into a counted buffer, answers QueryInterface only to its exact
 * name, and registers itself with a component manager when one is given.
 */
#include <gtest/gtest.h>

#include "CTarvik.h"
#include "IKestrinComponentManager.h"

TEST(TarvikExports, InitRejectsUnknownCodesAndKeepsTheEarlierOpen)
{
    EXPECT_TRUE(InitTvEngine(FS_FAT32, W("Q:")) == false); // no such drive: fails, but stores
    EXPECT_EQ(g_engine.nFileSystem, FS_FAT32);
    // Code 12 is refused, and both the code and the path stored by the call above stay in place.
    EXPECT_FALSE(InitTvEngine(12, W("R:")));
    EXPECT_EQ(g_engine.nFileSystem, FS_FAT32);
    EXPECT_TRUE(g_engine.strVolumePath == W("Q:"));
    // The failed open leaves no volume handle, so the scan below fails even though it names the
    // same code and path.
    EXPECT_EQ(g_engine.fat32.hVolume.Get(), nullptr);
    EXPECT_FALSE(TvScanFatDisk(nullptr, nullptr, FS_FAT32, W("Q:")));
}

TEST(TarvikExports, PathRuleOfTvScanFatDisk)
{
    InitTvEngine(FS_FAT32, W("Q:"));
    // A nonzero code makes TvScanFatDisk adopt its own code and path; with code 0 (below) both
    // stored values stay as they were.
    TvScanFatDisk(nullptr, nullptr, FS_FAT16, W("0abc"));
    EXPECT_EQ(g_engine.nFileSystem, FS_FAT16);
    EXPECT_TRUE(g_engine.strVolumePath == W("0abc"));
    TvScanFatDisk(nullptr, nullptr, 0, W("0xyz"));
    EXPECT_EQ(g_engine.nFileSystem, FS_FAT16);
    EXPECT_TRUE(g_engine.strVolumePath == W("0abc"));
}

TEST(TarvikExports, NtfsCallsNeedAnOpenVolume)
{
    // An NTFS open of an empty path: every NTFS call below returns false, including those given
    // only null pointers.
    InitTvEngine(FS_NTFS, W(""));
    EXPECT_FALSE(TvScanNtfsDisk(nullptr, nullptr, nullptr, nullptr));
    EXPECT_FALSE(TvScanNtfsEx(W(""), nullptr, nullptr));
    EXPECT_FALSE(TvNtfsRecoverData(nullptr, 5, nullptr, nullptr));
    EXPECT_FALSE(TvFindMftnumByFileName(CString(W("X:")), nullptr, 5, nullptr, nullptr, nullptr));
}

TEST(TarvikExports, ComponentFace)
{
    // Pre-filled with '#' so the test can see which characters GetComponentName writes: with a
    // count of 5 it writes "Compo", leaves buf[5] as '#', and still returns the whole name.
    WCHAR buf[8] = {'#', '#', '#', '#', '#', '#', '#', '#'};
    const WCHAR* pszName = g_engine.GetComponentName(buf, 5);
    EXPECT_TRUE(CString(pszName) == W("ComponentName_Ombrel_Engine"));
    EXPECT_TRUE(CString(buf, 6) == W("Compo#"));
    // A larger count: the name, then zeros up to the count, and nothing beyond.
    WCHAR big[40];
    for (WCHAR& c : big)
        c = '#';
    g_engine.GetComponentName(big, 35);
    EXPECT_TRUE(CString(big) == W("ComponentName_Ombrel_Engine"));
    // Index 27 is the first one past the 27-character name.
    for (int i = 27; i < 35; ++i)
        EXPECT_EQ(big[i], 0) << i;
    EXPECT_EQ(big[35], '#');
    // The name match is case-sensitive: the lower-case spelling below yields null.
    EXPECT_EQ(g_engine.QueryInterface(W("ComponentName_Ombrel_Engine"), nullptr), static_cast<IComponent*>(&g_engine));
    EXPECT_EQ(g_engine.QueryInterface(W("componentname_ombrel_engine"), nullptr), nullptr);
    EXPECT_EQ(fnTarvik(), 42);
    // Without a manager to register with, the call still reports 1.
    EXPECT_EQ(GetKestrinComponentPtr(nullptr, nullptr), 1);
}

namespace {

// Stands in for a component manager: AddComponent records the last name and pointer it was given
// and returns 1, and every other method reports 0.
class CFakeRegistry : public IKestrinComponentManager {
public:
    const WCHAR* GetComponentName(WCHAR*, int) override { return W("IKestrinComponentManager"); }
    void* QueryInterface(const WCHAR*, IComponent*) override { return static_cast<IKestrinComponentManager*>(this); }
    int AddComponent(const WCHAR* pszName, IComponent* p) override
    {
        strAdded = pszName;
        pAdded = p;
        return 1;
    }
    int FindComponent(const WCHAR*, IComponent**) override { return 0; }
    int RemoveComponent(IComponent*) override { return 0; }
    int GetComponentCount() override { return 0; }
    int GetComponentAt(int, IComponent**) override { return 0; }
    CString strAdded;
    IComponent* pAdded = nullptr;
};

} // namespace

TEST(TarvikExports, RegistersWithARegistry)
{
    CFakeRegistry registry;
    // Registration hands the manager g_engine under its component name.
    EXPECT_EQ(GetKestrinComponentPtr(nullptr, &registry), 1);
    EXPECT_TRUE(registry.strAdded == W("ComponentName_Ombrel_Engine"));
    EXPECT_EQ(registry.pAdded, static_cast<IComponent*>(&g_engine));
}
