/*
 * Tests the bus's global entry points. Registering and sending reach nothing until a manager
 * holding a "Command" component is set. StartComponentBus installs a CLeader's manager with
 * exactly two components. Destroying the leader resets both globals, so a later bus is found anew.
 */
#include "Bus.h"

#include <memory>

#include <gtest/gtest.h>

#include "BusTestSupport.h"
#include "CLeader.h"

TEST(Bus, NothingIsReachedBeforeTheBusStands)
{
    // Stops here if a bus from before this test left the global set.
    ASSERT_EQ(g_pComponentManager, nullptr);
    CRecordingHandler handler;
    EXPECT_EQ(RegisterCommandHandler(W("Cmd_Om_BackDriveInfo"), &handler), 0);
    EXPECT_EQ(SendCommand(W("Cmd_Om_BackDriveInfo"), nullptr), 0);

    CComponentManager manager; // a registry without "Command"
    g_pComponentManager = &manager;
    EXPECT_EQ(SendCommand(W("Cmd_Om_BackDriveInfo"), nullptr), 0);
    EXPECT_EQ(g_pCommandMan, nullptr);
}

TEST(Bus, StartedBusRegistersItselfAndCarriesCommands)
{
    CLeader leader;
    StartComponentBus(&leader);
    EXPECT_EQ(g_pComponentManager, &leader.manager);
    IComponent* p = nullptr;
    ASSERT_EQ(leader.manager.GetComponentCount(), 2);
    EXPECT_EQ(leader.manager.FindComponent(W("IKestrinComponentManager"), &p), 1);
    EXPECT_EQ(p, static_cast<IComponent*>(&leader.manager));
    EXPECT_EQ(leader.manager.FindComponent(W("Command"), &p), 1);
    EXPECT_EQ(p, static_cast<IComponent*>(&leader.command));

    CRecordingHandler handler;
    EXPECT_EQ(RegisterCommandHandler(W("Cmd_Om_ISHAVEDISK"), &handler), 1);
    EXPECT_EQ(RegisterCommandHandler(W("cmd_om_ishavedisk"), &handler), 0);
    // 7 is CRecordingHandler's default result, so the command reached the handler.
    EXPECT_EQ(SendCommand(W("Cmd_Om_ISHAVEDISK"), nullptr), 7);
    EXPECT_EQ(g_pCommandMan, static_cast<ICommandMan*>(&leader.command));
    // The leader's own handler answers 0 to both the name and the id overloads.
    EXPECT_EQ(leader.OnDispatchCommand(W("Cmd_Om_ISHAVEDISK"), nullptr), 0);
    EXPECT_EQ(leader.OnDispatchCommand(1, 2), 0);
}

TEST(Bus, DestroyingTheBusClearsThePointersToIt)
{
    auto pLeader = std::make_unique<CLeader>();
    StartComponentBus(pLeader.get());
    CRecordingHandler handler;
    RegisterCommandHandler(W("Cmd_Om_ISHAVEDISK"), &handler);
    ASSERT_NE(g_pCommandMan, nullptr);
    // Destroying the leader must clear both globals; afterwards sending reaches nothing.
    pLeader.reset();
    EXPECT_EQ(g_pComponentManager, nullptr);
    EXPECT_EQ(g_pCommandMan, nullptr);
    EXPECT_EQ(SendCommand(W("Cmd_Om_ISHAVEDISK"), nullptr), 0);

    // A later bus is found afresh, not through the old dispatcher.
    CLeader leader;
    StartComponentBus(&leader);
    CRecordingHandler second;
    // The name is accepted again because the new dispatcher starts empty. The old handler receives
    // nothing from this send.
    EXPECT_EQ(RegisterCommandHandler(W("Cmd_Om_ISHAVEDISK"), &second), 1);
    EXPECT_EQ(SendCommand(W("Cmd_Om_ISHAVEDISK"), nullptr), 7);
    EXPECT_EQ(second.vecNames.size(), 1u);
    EXPECT_TRUE(handler.vecNames.empty());
}
