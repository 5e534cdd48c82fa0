// The command dispatcher, reached as the component "Command". Commands are
// plain calls on the sender's thread; a parameter is valid only during the
// call.
#pragma once

#include "IComponent.h"

class ICommandMan {
public:
    virtual int RegisterCommand(const WCHAR* pszName, IResponseCommand* pHandler) = 0;
    virtual int RegisterCommandRange(int nFirstId, int nLastId, IResponseCommand* pHandler) = 0;
    virtual int RegisterCommandId(int nId, IResponseCommand* pHandler) = 0;
    virtual int DispatchCommand(const WCHAR* pszName, void* pParam) = 0;
    virtual int DispatchCommandId(int nId, DWORD dwParam) = 0;
    virtual int UnregisterCommand(const WCHAR* pszName) = 0;
    virtual int UnregisterCommandId(int nId) = 0;
};
