// Handlers that record what reaches them, shared by the bus tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "CString.h"
#include "IComponent.h"

// A handler that records each call and may act from inside it.
class CRecordingHandler : public IResponseCommand {
public:
    int OnDispatchCommand(const WCHAR* pszCommand, void* pParam) override
    {
        vecNames.push_back(CString(pszCommand).ToUtf8());
        vecNamePointers.push_back(pszCommand);
        vecParams.push_back(pParam);
        if (fnOnName)
            fnOnName(pszCommand, pParam);
        return nResult;
    }
    int OnDispatchCommand(int nId, DWORD dwParam) override
    {
        vecIds.push_back(nId);
        vecIdParams.push_back(dwParam);
        return nResult;
    }

    int nResult = 7;
    std::vector<std::string> vecNames;
    std::vector<const WCHAR*> vecNamePointers;
    std::vector<void*> vecParams;
    std::vector<int> vecIds;
    std::vector<DWORD> vecIdParams;
    std::function<void(const WCHAR*, void*)> fnOnName;
};

// A component with a given name, for the registry's tables.
class CNamedComponent : public IComponent {
public:
    explicit CNamedComponent(const WCHAR* pszName) : m_pszName(pszName) {}
    const WCHAR* GetComponentName(WCHAR*, int) override { return m_pszName; }
    void* QueryInterface(const WCHAR*, IComponent*) override { return nullptr; }

private:
    const WCHAR* m_pszName;
};
