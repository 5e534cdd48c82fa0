/*
 * Holds the two bus pointers and sends command registration and dispatch through the dispatcher.
 * The dispatcher is looked up in the registry on first use and kept until StartComponentBus or the
 * dispatcher's destructor clears it.
 */
#include "Bus.h"

#include "BusNames.h"
#include "CLeader.h"

IKestrinComponentManager* g_pComponentManager = nullptr;
ICommandMan* g_pCommandMan = nullptr;

namespace {

ICommandMan* FindCommandMan()
{
    // A failed lookup leaves the pointer null, so the next call looks again.
    if (!g_pCommandMan)
        g_pCommandMan = LookUpCommandMan(g_pComponentManager);
    return g_pCommandMan;
}

} // namespace

void StartComponentBus(CLeader* pLeader)
{
    g_pComponentManager = &pLeader->manager;
    g_pCommandMan = nullptr; // found again through this registry
    // The registry enters itself under the name its GetComponentName returns for a null buffer.
    pLeader->manager.AddComponent(pLeader->manager.GetComponentName(nullptr, 0), &pLeader->manager);
    pLeader->manager.AddComponent(COMMAND_COMPONENT_NAME, static_cast<IComponent*>(&pLeader->command));
}

int RegisterCommandHandler(const WCHAR* pszName, IResponseCommand* pHandler)
{
    ICommandMan* pCommandMan = FindCommandMan();
    return pCommandMan ? pCommandMan->RegisterCommand(pszName, pHandler) : 0;
}

int SendCommand(const WCHAR* pszName, void* pParam)
{
    ICommandMan* pCommandMan = FindCommandMan();
    return pCommandMan ? pCommandMan->DispatchCommand(pszName, pParam) : 0;
}
