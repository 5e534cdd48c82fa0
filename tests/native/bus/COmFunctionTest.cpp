/*
 * Covers the component g_omFunction and its JoinHostBus entry against a host bus. Given the host's
 * manager, the join adds the component under "ComponentName_Ombrel_DllMain" plus one drive
 * handler, and returns 1 even when it adds nothing. A drive request is then answered with a
 * "Cmd_Om_BackDriveInfo" reply carrying a DriveInfoArray. HostBus stands for the program: it
 * starts the bus with a leader and registers a recording handler for that reply.
 */
#include "COmFunction.h"

#include <gtest/gtest.h>

#include "Bus.h"
#include "BusTestSupport.h"
#include "CLeader.h"
#include "DriveInfo.h"

namespace {

// The program's side: a started bus and a handler of the reply that copies
// the records while the call lasts.
struct HostBus {
    HostBus()
    {
        StartComponentBus(&leader);
        reply.fnOnName = [this](const WCHAR*, void* pParam) {
            vecCopied = *static_cast<const DriveInfoArray*>(pParam);
            // The count shows whether any reply was sent at all, which an empty copied list alone
            // cannot.
            ++nReplies;
        };
        RegisterCommandHandler(W("Cmd_Om_BackDriveInfo"), &reply);
    }
    CLeader leader;
    CRecordingHandler reply;
    DriveInfoArray vecCopied;
    int nReplies = 0;
};

std::string NameAt(CComponentManager& manager, int nIndex)
{
    IComponent* p = nullptr;
    return manager.GetComponentAt(nIndex, &p) && p ? CString(p->GetComponentName(nullptr, 0)).ToUtf8() : "<none>";
}

} // namespace

TEST(COmFunction, JoinsTheBusOnceAndAnswersTheDriveRequestFromInsideIt)
{
    HostBus host;
    void* pSlot = nullptr;
    EXPECT_EQ(JoinHostBus(&pSlot, &host.leader.manager), 1);
    EXPECT_EQ(JoinHostBus(&pSlot, &host.leader.manager), 1);
    // Neither join writes the reserved slot.
    EXPECT_EQ(pSlot, nullptr);

    ASSERT_EQ(host.leader.manager.GetComponentCount(), 3);
    EXPECT_EQ(NameAt(host.leader.manager, 0), "Command");
    EXPECT_EQ(NameAt(host.leader.manager, 1), "ComponentName_Ombrel_DllMain");
    EXPECT_EQ(NameAt(host.leader.manager, 2), "IKestrinComponentManager");
    EXPECT_EQ(host.leader.command.vecNameHandlers.size(), 2u) << "the reply's handler and one drive handler";

    // Natively no drive is present: the reply carries an empty list.
    EXPECT_EQ(SendCommand(W("cmd_om_dirveinformation"), const_cast<WCHAR*>(W("111"))), 0);
    EXPECT_EQ(host.nReplies, 1);
    EXPECT_TRUE(host.vecCopied.empty());
    EXPECT_EQ(host.reply.vecNames, std::vector<std::string>{"Cmd_Om_BackDriveInfo"});
}

TEST(COmFunction, ARegistryOfAnotherNameGetsNothing)
{
    HostBus host;
    CNamedComponent impostor(W("ikestrincomponentmanager"));
    EXPECT_EQ(JoinHostBus(nullptr, &impostor), 1);
    EXPECT_EQ(JoinHostBus(nullptr, nullptr), 1);
    // Neither join adds an entry or a handler; the counts stay at what the started bus holds on
    // its own.
    EXPECT_EQ(host.leader.manager.GetComponentCount(), 2);
    EXPECT_EQ(host.leader.command.vecNameHandlers.size(), 1u);
}

TEST(COmFunction, ComponentFaceAndOtherCommands)
{
    IComponent* pFace = &g_omFunction;
    EXPECT_EQ(pFace->QueryInterface(W("ComponentName_Ombrel_DllMain"), nullptr), pFace);
    EXPECT_EQ(pFace->QueryInterface(W("componentname_ombrel_dllmain"), nullptr), nullptr);
    WCHAR buf[4] = {};
    EXPECT_TRUE(CString(pFace->GetComponentName(buf, 4)) == W("ComponentName_Ombrel_DllMain"));
    // The whole name is returned, while the four-character buffer takes only its first four
    // characters with no room for a terminator.
    EXPECT_TRUE(CString(buf, 4) == W("Comp"));

    HostBus host;
    JoinHostBus(nullptr, &host.leader.manager);
    IResponseCommand* pHandler = &g_omFunction;
    EXPECT_EQ(pHandler->OnDispatchCommand(W("Cmd_Om_BackDriveInfo"), nullptr), 0);
    for (int nId : {0, 1, -1, 12345})
        EXPECT_EQ(pHandler->OnDispatchCommand(nId, 0), 0);
    EXPECT_EQ(host.nReplies, 0);
}
