/*
 * Holds the drive-information component and its link to the host's bus. JoinHostBus stores the
 * host's component manager, adds g_omFunction to it and registers the drive command. When that
 * command arrives, OnDispatchCommand builds the drive list and dispatches it back. The command
 * dispatcher is looked up once for each manager and then cached in g_pHostCommandMan.
 */
#include "COmFunction.h"

#include "BusNames.h"
#include "DriveEnumerator.h"
#include "DriveInfo.h"

COmFunction g_omFunction;
IKestrinComponentManager* g_pHostManager = nullptr;
ICommandMan* g_pHostCommandMan = nullptr;

namespace {

ICommandMan* FindHostCommandMan()
{
    // A lookup that finds nothing leaves the cache null, so the next call tries again.
    if (!g_pHostCommandMan)
        g_pHostCommandMan = LookUpCommandMan(g_pHostManager);
    return g_pHostCommandMan;
}

} // namespace

const WCHAR* COmFunction::GetComponentName(WCHAR* pszBuffer, int nCount)
{
    return CopyComponentName(DRIVE_INFO_COMPONENT_NAME, pszBuffer, nCount);
}

void* COmFunction::QueryInterface(const WCHAR* pszName, IComponent*)
{
    // Answers only its own name; any other name gets null.
    return ComponentNamesEqual(pszName, DRIVE_INFO_COMPONENT_NAME) ? static_cast<IComponent*>(this) : nullptr;
}

int COmFunction::OnDispatchCommand(const WCHAR* pszCommand, void*)
{
    // Any other command is ignored, and 0 is returned either way.
    if (!CommandNamesEqual(pszCommand, CMD_DRIVE_INFORMATION))
        return 0;
    // The list lives on this call's stack only.
    DriveInfoArray vecDrives;
    BuildDriveInfoList(&vecDrives);
    // The program copies what it needs during this call.
    SendBackDriveInfo(&vecDrives);
    return 0;
}

int COmFunction::OnDispatchCommand(int, DWORD) { return 0; }

int RegisterDriveCommand(IResponseCommand* pHandler)
{
    ICommandMan* pCommandMan = FindHostCommandMan();
    return pCommandMan ? pCommandMan->RegisterCommand(CMD_DRIVE_INFORMATION, pHandler) : 0;
}

int SendBackDriveInfo(void* pParam)
{
    ICommandMan* pCommandMan = FindHostCommandMan();
    return pCommandMan ? pCommandMan->DispatchCommand(CMD_BACK_DRIVE_INFO, pParam) : 0;
}

int JoinHostBus(void*, IComponent* pRegistry)
{
    // Every path returns 1, so the caller cannot tell whether the component joined.
    if (!pRegistry)
        return 1;
    if (!ComponentNamesEqual(pRegistry->GetComponentName(nullptr, 0), COMPONENT_MANAGER_NAME))
        return 1;
    IKestrinComponentManager* pManager =
        static_cast<IKestrinComponentManager*>(pRegistry->QueryInterface(COMPONENT_MANAGER_NAME, nullptr));
    if (!pManager)
        return 1;
    // A dispatcher cached from an earlier registry is not this registry's.
    if (pManager != g_pHostManager)
        g_pHostCommandMan = nullptr;
    // The manager is stored before RegisterDriveCommand runs, because FindHostCommandMan looks the
    // dispatcher up through it.
    g_pHostManager = pManager;
    g_pHostManager->AddComponent(DRIVE_INFO_COMPONENT_NAME, static_cast<IComponent*>(&g_omFunction));
    RegisterDriveCommand(static_cast<IResponseCommand*>(&g_omFunction));
    return 1;
}
