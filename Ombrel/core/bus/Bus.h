// The program's side of the component bus: the registry pointer, the
// dispatcher found through it, and the two functions that reach it.
#pragma once

#include "ICommandMan.h"
#include "IKestrinComponentManager.h"

class CLeader;

// Both are cleared when the object they point at is destroyed.
extern IKestrinComponentManager* g_pComponentManager;
extern ICommandMan* g_pCommandMan;

// Points g_pComponentManager at the leader's registry and registers the
// registry under its own name and the dispatcher as "Command".
void StartComponentBus(CLeader* pLeader);

// 0 when the bus cannot be reached, else the dispatcher's result.
int RegisterCommandHandler(const WCHAR* pszName, IResponseCommand* pHandler);
int SendCommand(const WCHAR* pszName, void* pParam);
