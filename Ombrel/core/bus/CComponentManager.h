// The component registry: borrowed components under copied names, kept in
// the order of their names' 16-bit character codes.
#pragma once

#include <map>
#include <string>

#include "IKestrinComponentManager.h"

// A registry that is itself a component answering to its own name. Copying is deleted because the
// global pointer and its own registration refer to this object by address.
class CComponentManager : public IKestrinComponentManager {
public:
    CComponentManager() = default;
    CComponentManager(const CComponentManager&) = delete;
    CComponentManager& operator=(const CComponentManager&) = delete;

    const WCHAR* GetComponentName(WCHAR* pszBuffer, int nCount) override;
    void* QueryInterface(const WCHAR* pszName, IComponent* pReserved) override;
    int AddComponent(const WCHAR* pszName, IComponent* pComponent) override;
    int FindComponent(const WCHAR* pszName, IComponent** ppComponent) override;
    int RemoveComponent(IComponent* pComponent) override;
    int GetComponentCount() override;
    int GetComponentAt(int nIndex, IComponent** ppComponent) override;
    virtual ~CComponentManager();

    // Keyed by the name's WCHAR string, so order and equality follow character codes with no case
    // folding. Values are borrowed pointers that the map never deletes.
    std::map<std::basic_string<WCHAR>, IComponent*> mapComponents;
};
