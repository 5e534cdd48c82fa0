/*
 * Implements the dispatcher with two arrays, one for name handlers and one for id handlers, each
 * searched from the front, so the earliest match answers a dispatch. A name registers at most
 * once, while an id may take several handlers, each pair only once. The destructor clears the
 * program's global dispatcher pointer when it points here.
 */
#include "CCommand.h"

#include "Bus.h"
#include "BusNames.h"

CCommand::~CCommand()
{
    // The program's bus functions must not reach a dispatcher that is gone.
    if (g_pCommandMan == static_cast<ICommandMan*>(this))
        g_pCommandMan = nullptr;
}

int CCommand::RegisterCommand(const WCHAR* pszName, IResponseCommand* pHandler)
{
    if (!pHandler || !pszName)
        return 0;
    // A name that is already present under CommandNamesEqual is refused with 0 rather than
    // replaced.
    for (const auto& entry : vecNameHandlers)
        if (CommandNamesEqual(entry.first, pszName))
            return 0;
    vecNameHandlers.emplace_back(CString(pszName), pHandler);
    return 1;
}

// Registers each id from nFirstId through nLastId inclusive; an inverted range registers nothing.
int CCommand::RegisterCommandRange(int nFirstId, int nLastId, IResponseCommand* pHandler)
{
    // Counted in 64 bits so that a range ending at INT_MAX ends.
    for (long long nId = nFirstId; nId <= nLastId; ++nId)
        RegisterCommandId(int(nId), pHandler);
    return 1;
}

int CCommand::RegisterCommandId(int nId, IResponseCommand* pHandler)
{
    if (!pHandler)
        return 0;
    // Only the exact id-and-handler pair is refused. Another handler for the same id is appended,
    // but DispatchCommandId reaches only the first one.
    for (const auto& entry : vecIdHandlers)
        if (entry.first == nId && entry.second == pHandler)
            return 0;
    vecIdHandlers.emplace_back(nId, pHandler);
    return 1;
}

int CCommand::DispatchCommand(const WCHAR* pszName, void* pParam)
{
    if (!pszName)
        return 0;
    for (const auto& entry : vecNameHandlers) {
        if (CommandNamesEqual(entry.first, pszName)) {
            // The handler may register or send commands itself, which can move
            // the array: take the pointer out before the call.
            IResponseCommand* pHandler = entry.second;
            return pHandler->OnDispatchCommand(pszName, pParam);
        }
    }
    return 0;
}

int CCommand::DispatchCommandId(int nId, DWORD dwParam)
{
    // The first handler registered for nId answers; the result is 0 when there is none.
    for (const auto& entry : vecIdHandlers) {
        if (entry.first == nId) {
            IResponseCommand* pHandler = entry.second;
            return pHandler->OnDispatchCommand(nId, dwParam);
        }
    }
    return 0;
}

int CCommand::UnregisterCommand(const WCHAR* pszName)
{
    if (!pszName)
        return 0;
    for (auto it = vecNameHandlers.begin(); it != vecNameHandlers.end(); ++it) {
        if (CommandNamesEqual(it->first, pszName)) {
            // RegisterCommand refuses duplicate names, so at most one entry matches.
            vecNameHandlers.erase(it);
            return 1;
        }
    }
    return 0;
}

int CCommand::UnregisterCommandId(int nId)
{
    for (auto it = vecIdHandlers.begin(); it != vecIdHandlers.end(); ++it) {
        // Only the first entry for nId is removed. Other handlers for the same id stay, and the
        // next of them becomes the one dispatched.
        if (it->first == nId) {
            vecIdHandlers.erase(it);
            return 1;
        }
    }
    return 0;
}

const WCHAR* CCommand::GetComponentName(WCHAR* pszBuffer, int nCount)
{
    return CopyComponentName(COMMAND_COMPONENT_NAME, pszBuffer, nCount);
}

void* CCommand::QueryInterface(const WCHAR* pszName, IComponent*)
{
    // Answers only to its own name, and hands back the ICommandMan base so that the caller gets
    // that interface's pointer.
    return ComponentNamesEqual(pszName, COMMAND_COMPONENT_NAME) ? static_cast<ICommandMan*>(this) : nullptr;
}
