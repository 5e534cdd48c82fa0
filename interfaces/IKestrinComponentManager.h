// The component registry: named components, looked up by exact name.
#pragma once

#include "IComponent.h"

class IKestrinComponentManager : public IComponent {
public:
    // 1, or 0 when the name is taken.
    virtual int AddComponent(const WCHAR* pszName, IComponent* pComponent) = 0;
    virtual int FindComponent(const WCHAR* pszName, IComponent** ppComponent) = 0;
    // Removes the first entry that holds pComponent.
    virtual int RemoveComponent(IComponent* pComponent) = 0;
    virtual int GetComponentCount() = 0;
    // In name order.
    virtual int GetComponentAt(int nIndex, IComponent** ppComponent) = 0;
};
