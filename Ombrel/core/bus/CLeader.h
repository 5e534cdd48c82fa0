// The command-handler base that owns the program's bus (registry and
// dispatcher) and the engine function table; the main window derives from
// it and overrides the named OnDispatchCommand.
#pragma once

#include "CCommand.h"
#include "CComponentManager.h"
#include "EngineFunctions.h"
#include "IComponent.h"

class CLeader : public IResponseCommand {
public:
    CLeader() = default;
    CLeader(const CLeader&) = delete;
    CLeader& operator=(const CLeader&) = delete;

    int OnDispatchCommand(const WCHAR* pszCommand, void* pParam) override;
    int OnDispatchCommand(int nId, DWORD dwParam) override;

    CComponentManager manager;
    CCommand command;
    EngineFunctions engine;
};
