/*
 * Implements the registry over a std::map keyed by name, so names are unique and index access
 * walks the entries in key order. Components are stored as given. The destructor clears the
 * program's global registry pointer when it points here.
 */
#include "CComponentManager.h"

#include "Bus.h"
#include "BusNames.h"

CComponentManager::~CComponentManager()
{
    // The program's bus functions must not reach a registry that is gone.
    if (g_pComponentManager == this)
        g_pComponentManager = nullptr;
}

const WCHAR* CComponentManager::GetComponentName(WCHAR* pszBuffer, int nCount)
{
    return CopyComponentName(COMPONENT_MANAGER_NAME, pszBuffer, nCount);
}

void* CComponentManager::QueryInterface(const WCHAR* pszName, IComponent*)
{
    return ComponentNamesEqual(pszName, COMPONENT_MANAGER_NAME) ? static_cast<IKestrinComponentManager*>(this)
                                                                : nullptr;
}

int CComponentManager::AddComponent(const WCHAR* pszName, IComponent* pComponent)
{
    if (!pszName)
        return 0;
    // emplace keeps an existing entry, so a second component under the same name is refused with
    // 0. A null component is stored like any other.
    return mapComponents.emplace(pszName, pComponent).second ? 1 : 0;
}

int CComponentManager::FindComponent(const WCHAR* pszName, IComponent** ppComponent)
{
    if (!pszName)
        return 0;
    auto it = mapComponents.find(pszName);
    if (it == mapComponents.end())
        return 0;
    // ppComponent may be null, which only tests whether the name is present.
    if (ppComponent)
        *ppComponent = it->second;
    return 1;
}

int CComponentManager::RemoveComponent(IComponent* pComponent)
{
    // Removes by component rather than by name: only the first entry in name order that holds it.
    for (auto it = mapComponents.begin(); it != mapComponents.end(); ++it) {
        if (it->second == pComponent) {
            mapComponents.erase(it);
            return 1;
        }
    }
    return 0;
}

int CComponentManager::GetComponentCount() { return int(mapComponents.size()); }

int CComponentManager::GetComponentAt(int nIndex, IComponent** ppComponent)
{
    // The index is checked against the count. std::advance steps from the start, so index 2 takes
    // two steps and each call costs time in proportion to the index.
    if (nIndex < 0 || size_t(nIndex) >= mapComponents.size())
        return 0;
    auto it = mapComponents.begin();
    std::advance(it, nIndex);
    if (ppComponent)
        *ppComponent = it->second;
    return 1;
}
