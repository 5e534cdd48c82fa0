// The program's binding of the real libraries from its folder, and the
// drive list's round trip over the bus, with a FAT image mapped as a
// removable drive U: that the test seam names as a USB drive.
#include <gtest/gtest.h>

#include "Bus.h"
#include "CLeader.h"
#include "DriveInfo.h"
#include "LibraryBinding.h"
#include "ProgramFolder.h"

namespace {

// The main window's part: the reply's records are copied during the call.
class CHost : public CLeader {
public:
    int OnDispatchCommand(const WCHAR* pszCommand, void* pParam) override
    {
        if (CString(pszCommand) == L"Cmd_Om_BackDriveInfo") {
            vecDrives = *static_cast<const DriveInfoArray*>(pParam);
            ++nReplies;
        }
        return 0;
    }
    DriveInfoArray vecDrives;
    int nReplies = 0;
};

CString InProgramFolder(const WCHAR* pszFile)
{
    CString strFolder;
    GetProgramFolder(strFolder);
    return strFolder + pszFile;
}

void* GetProcAddressAsData(HMODULE hModule, const char* pszName)
{
    return reinterpret_cast<void*>(GetProcAddress(hModule, pszName));
}

std::string NameAt(CComponentManager& manager, int nIndex)
{
    IComponent* p = nullptr;
    return manager.GetComponentAt(nIndex, &p) && p ? CString(p->GetComponentName(nullptr, 0)).ToUtf8() : "<none>";
}

} // namespace

TEST(Binding, BindsBothLibrariesAndAnswersTheDriveRequest)
{
    SetEnvironmentVariableW(L"OMBREL_TEST_USB_DRIVES", L"U:FAT:16777216");
    CHost host;
    StartComponentBus(&host);
    EXPECT_EQ(LoadDriveInfoLibrary(&host), 1);
    EXPECT_EQ(LoadEngineLibrary(&host), 1);

    HMODULE hEngine = GetModuleHandleW(InProgramFolder(L"\\Tarvik.dll"));
    ASSERT_NE(hEngine, nullptr);
    EXPECT_EQ(reinterpret_cast<void*>(host.engine.pfnInitTvEngine), GetProcAddressAsData(hEngine, "InitTvEngine"));
    EXPECT_EQ(reinterpret_cast<void*>(host.engine.pfnTvScanNtfsEx), GetProcAddressAsData(hEngine, "TvScanNtfsEx"));
    EXPECT_EQ(reinterpret_cast<void*>(host.engine.pfnTvInitFatEx), GetProcAddressAsData(hEngine, "TvInitFatEx"));
    EXPECT_NE(host.engine.pfnTvScanFatFormatDisk, nullptr);
    // The bound entry reaches the engine, which opens the mapped image.
    EXPECT_TRUE(host.engine.pfnInitTvEngine(FS_FAT16, L"U:"));

    ASSERT_EQ(host.manager.GetComponentCount(), 3);
    EXPECT_EQ(NameAt(host.manager, 0), "Command");
    EXPECT_EQ(NameAt(host.manager, 1), "ComponentName_Ombrel_DllMain");
    EXPECT_EQ(NameAt(host.manager, 2), "IKestrinComponentManager");

    EXPECT_EQ(RegisterCommandHandler(L"Cmd_Om_BackDriveInfo", &host), 1);
    WCHAR szText[] = L"111";
    SendCommand(L"Cmd_Om_DirveInformation", szText);
    SetEnvironmentVariableW(L"OMBREL_TEST_USB_DRIVES", nullptr);

    EXPECT_EQ(host.nReplies, 1);
    ASSERT_EQ(host.vecDrives.size(), 1u);
    const DriveInfo& stick = host.vecDrives[0];
    EXPECT_EQ(stick.strRoot.ToUtf8(), "U:\\");
    EXPECT_EQ(stick.strType.ToUtf8(), "Removable Storage Device");
    EXPECT_EQ(stick.strFileSystem.ToUtf8(), "FAT");
    EXPECT_EQ(stick.dTotalGB, 1.0 / 64);

    // Without the seam the image has no USB bus and is not listed.
    SendCommand(L"Cmd_Om_DirveInformation", szText);
    EXPECT_EQ(host.nReplies, 2);
    EXPECT_TRUE(host.vecDrives.empty());
}

TEST(Binding, ALibraryWithoutTheBusEntryIsNotBoundAndIsFreed)
{
    CHost host;
    StartComponentBus(&host);
    CString strPath = InProgramFolder(L"\\PartialEngine.dll");
    EXPECT_EQ(LoadComponentLibrary(&host, strPath), 0);
    EXPECT_EQ(GetModuleHandleW(strPath), nullptr);
    EXPECT_EQ(host.manager.GetComponentCount(), 2);
    EXPECT_EQ(LoadComponentLibrary(&host, InProgramFolder(L"\\Missing.dll")), 0);
}

TEST(Binding, MissingEngineFunctionsLeaveTheirEntriesEmpty)
{
    CHost host;
    CString strPath = InProgramFolder(L"\\PartialEngine.dll");
    EXPECT_EQ(BindEngineLibrary(host.engine, strPath), 0);
    EXPECT_EQ(host.engine.pfnTvScanFatFormatDisk, nullptr);
    EXPECT_EQ(host.engine.pfnTvInitFatEx, nullptr);
    EXPECT_NE(host.engine.pfnInitTvEngine, nullptr);
    EXPECT_NE(host.engine.pfnTvFindMftnumByFileName, nullptr);
    EXPECT_NE(GetModuleHandleW(strPath), nullptr) << "an engine library stays loaded";
}
