// The drive-information component: joins the program's bus and answers
// "Cmd_Om_DirveInformation" with "Cmd_Om_BackDriveInfo" and the drive list.
#pragma once

#include "ICommandMan.h"
#include "IComponent.h"
#include "IKestrinComponentManager.h"

class COmFunction : public IComponent, public IResponseCommand {
public:
    const WCHAR* GetComponentName(WCHAR* pszBuffer, int nCount) override;
    void* QueryInterface(const WCHAR* pszName, IComponent* pReserved) override;
    int OnDispatchCommand(const WCHAR* pszCommand, void* pParam) override;
    int OnDispatchCommand(int nId, DWORD dwParam) override;
};

extern COmFunction g_omFunction;

// Borrowed from the program, which calls into the library only while its bus exists.
extern IKestrinComponentManager* g_pHostManager;
extern ICommandMan* g_pHostCommandMan;

// The body of GetKestrinComponentPtr: adds the component and registers its
// handler when pRegistry is the program's registry. Always 1.
int JoinHostBus(void* pReserved, IComponent* pRegistry);

int RegisterDriveCommand(IResponseCommand* pHandler);
int SendBackDriveInfo(void* pParam);
