// The command dispatcher: handlers by name and by id, in registration
// order. Handlers are borrowed; names are copied.
#pragma once

#include <utility>
#include <vector>

#include "CString.h"
#include "ICommandMan.h"

class CCommand : public ICommandMan, public IComponent {
public:
    CCommand() = default;
    ~CCommand();
    CCommand(const CCommand&) = delete;
    CCommand& operator=(const CCommand&) = delete;

    // ICommandMan
    int RegisterCommand(const WCHAR* pszName, IResponseCommand* pHandler) override;
    int RegisterCommandRange(int nFirstId, int nLastId, IResponseCommand* pHandler) override;
    int RegisterCommandId(int nId, IResponseCommand* pHandler) override;
    int DispatchCommand(const WCHAR* pszName, void* pParam) override;
    int DispatchCommandId(int nId, DWORD dwParam) override;
    int UnregisterCommand(const WCHAR* pszName) override;
    int UnregisterCommandId(int nId) override;

    // IComponent, named "Command"; answers with the ICommandMan face.
    const WCHAR* GetComponentName(WCHAR* pszBuffer, int nCount) override;
    void* QueryInterface(const WCHAR* pszName, IComponent* pReserved) override;

    std::vector<std::pair<int, IResponseCommand*>> vecIdHandlers;
    std::vector<std::pair<CString, IResponseCommand*>> vecNameHandlers;
};
