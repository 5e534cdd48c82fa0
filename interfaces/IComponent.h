// The two interfaces every component and every command handler speaks.
// Neither has a virtual destructor: components are static objects or
// members of longer-lived objects, and the bus only borrows them.
#pragma once

#include "TvTypes.h"

class IComponent {
public:
    // Copies at most nCount characters of the name into pszBuffer when it is
    // given (zero-padded; no terminator when the name is longer); returns the
    // constant name.
    virtual const WCHAR* GetComponentName(WCHAR* pszBuffer, int nCount) = 0;
    // The interface answering to pszName (exact match), else null. The face
    // returned need not be an IComponent: "Command" answers with its
    // ICommandMan face.
    virtual void* QueryInterface(const WCHAR* pszName, IComponent* pReserved) = 0;
};

class IResponseCommand {
public:
    virtual int OnDispatchCommand(const WCHAR* pszCommand, void* pParam) = 0;
    virtual int OnDispatchCommand(int nId, DWORD dwParam) = 0;
};
