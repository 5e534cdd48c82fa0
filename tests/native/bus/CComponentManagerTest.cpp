/*
 * A name-to-component registry: AddComponent refuses a second entry under exactly the same name,
 * and FindComponent matches names case by case and writes the out pointer only on success.
 * GetComponentAt walks the entries in character-code order of their names, and RemoveComponent
 * drops one entry holding a pointer. The registry answers QueryInterface only to its own exact
 * name.
 */
#include "CComponentManager.h"

#include <gtest/gtest.h>

#include "BusTestSupport.h"
#include "CString.h"

namespace {

std::string NameAt(CComponentManager& manager, int nIndex)
{
    IComponent* p = nullptr;
    if (!manager.GetComponentAt(nIndex, &p) || !p)
        return "<none>";
    return CString(p->GetComponentName(nullptr, 0)).ToUtf8();
}

} // namespace

TEST(CComponentManager, NamesAreCaseSensitiveAndTheFirstRegistrationStays)
{
    CComponentManager manager;
    CNamedComponent first(W("Command")), second(W("Command")), lower(W("command"));
    EXPECT_EQ(manager.AddComponent(W("Command"), &first), 1);
    EXPECT_EQ(manager.AddComponent(W("Command"), &second), 0);
    // "command" differs from "Command" only in case, so it counts as a new name and is accepted.
    EXPECT_EQ(manager.AddComponent(W("command"), &lower), 1);

    IComponent* pFound = nullptr;
    EXPECT_EQ(manager.FindComponent(W("Command"), &pFound), 1);
    EXPECT_EQ(pFound, &first);
    EXPECT_EQ(manager.FindComponent(W("command"), &pFound), 1);
    EXPECT_EQ(pFound, &lower);
    pFound = &second;
    EXPECT_EQ(manager.FindComponent(W("COMMAND"), &pFound), 0);
    EXPECT_EQ(pFound, &second) << "a failed lookup leaves the out pointer alone";
}

TEST(CComponentManager, GetComponentAtFollowsCharacterCodeOrderAndRefusesOutOfRange)
{
    CComponentManager manager;
    CNamedComponent registry(W("IKestrinComponentManager")), command(W("Command")),
        drives(W("ComponentName_Ombrel_DllMain"));
    manager.AddComponent(W("IKestrinComponentManager"), &registry);
    manager.AddComponent(W("ComponentName_Ombrel_DllMain"), &drives);
    manager.AddComponent(W("Command"), &command);

    ASSERT_EQ(manager.GetComponentCount(), 3);
    // Entries come back sorted by name, not in the order they were added (registry, drives,
    // command). 'C' (0x43) sorts before 'I' (0x49), and "Comm" before "Comp" because 'm' (0x6D)
    // sorts before 'p' (0x70).
    EXPECT_EQ(NameAt(manager, 0), "Command");
    EXPECT_EQ(NameAt(manager, 1), "ComponentName_Ombrel_DllMain");
    EXPECT_EQ(NameAt(manager, 2), "IKestrinComponentManager");
    // -1, the count 3 and a far index are each refused, and the preset out pointer is left as it
    // was.
    for (int nIndex : {-1, 3, 1000}) {
        IComponent* p = &command;
        EXPECT_EQ(manager.GetComponentAt(nIndex, &p), 0) << nIndex;
        EXPECT_EQ(p, &command) << nIndex;
    }
}

TEST(CComponentManager, RemoveComponentErasesTheFirstEntryHoldingIt)
{
    CComponentManager manager;
    CNamedComponent shared(W("x")), other(W("y"));
    manager.AddComponent(W("b"), &shared);
    manager.AddComponent(W("a"), &shared);
    manager.AddComponent(W("c"), &other);
    // shared sits under both "b" and "a". Removal erases "a", the entry first in name order, even
    // though "b" was added first.
    EXPECT_EQ(manager.RemoveComponent(&shared), 1);
    EXPECT_EQ(manager.FindComponent(W("a"), nullptr), 0);
    EXPECT_EQ(manager.FindComponent(W("b"), nullptr), 1);
    EXPECT_EQ(manager.RemoveComponent(nullptr), 0);
    EXPECT_EQ(manager.GetComponentCount(), 2);
}

TEST(CComponentManager, AnswersToItsOwnNameOnly)
{
    CComponentManager manager;
    EXPECT_EQ(manager.QueryInterface(W("IKestrinComponentManager"), nullptr),
              static_cast<IKestrinComponentManager*>(&manager));
    EXPECT_EQ(manager.QueryInterface(W("ikestrincomponentmanager"), nullptr), nullptr);
    EXPECT_EQ(manager.QueryInterface(W("Command"), nullptr), nullptr);
}
