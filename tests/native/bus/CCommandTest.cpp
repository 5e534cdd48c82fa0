/*
 * Tests CCommand, the dispatcher from command names and numeric ids to handlers. A name is unique
 * regardless of ASCII case and reaches one handler. An id may hold several handlers, and only the
 * first registered answers. A range registers each id through the overridable RegisterCommandId. A
 * handler may re-enter the dispatcher during its own call. Registration answers 1 when accepted
 * and 0 when refused, while a dispatch returns the handler's result, or 0 when nothing matches.
 */
#include "CCommand.h"

#include <climits>

#include <gtest/gtest.h>

#include "BusTestSupport.h"

TEST(CCommand, ASecondRegistrationOfANameInAnyCaseIsRefused)
{
    CCommand command;
    CRecordingHandler first, second;
    EXPECT_EQ(command.RegisterCommand(W("Cmd_Om_BackDriveInfo"), &first), 1);
    EXPECT_EQ(command.RegisterCommand(W("cmd_om_backdriveinfo"), &second), 0);
    EXPECT_EQ(command.RegisterCommand(W("Cmd_Om_BackDriveInfo"), &first), 0);
    // A null handler is refused, leaving one entry in the table.
    EXPECT_EQ(command.RegisterCommand(W("Cmd_Other"), nullptr), 0);
    EXPECT_EQ(command.vecNameHandlers.size(), 1u);
}

TEST(CCommand, DispatchReachesTheHandlerWithTheSendersNameAndItsResult)
{
    CCommand command;
    CRecordingHandler handler;
    command.RegisterCommand(W("Cmd_Om_BackDriveInfo"), &handler);
    const WCHAR szSent[] = W("CMD_OM_BACKDRIVEINFO");
    int nParam = 0;
    EXPECT_EQ(command.DispatchCommand(szSent, &nParam), 7);
    ASSERT_EQ(handler.vecNames.size(), 1u);
    // The handler receives the sender's own pointer, not the registered spelling, and the
    // parameter as sent.
    EXPECT_EQ(handler.vecNamePointers[0], szSent);
    EXPECT_EQ(handler.vecParams[0], &nParam);

    EXPECT_EQ(command.DispatchCommand(W("Cmd_Om_Nothing"), nullptr), 0);
    // Names that match no entry return 0 and reach no handler; the count below stays at one.
    EXPECT_EQ(command.DispatchCommand(W("Cmd_\u00c9"), nullptr), 0);
    EXPECT_EQ(handler.vecNames.size(), 1u);
}

TEST(CCommand, AnUnregisteredNameComesBackLastInTheSearch)
{
    CCommand command;
    CRecordingHandler a, b;
    command.RegisterCommand(W("One"), &a);
    command.RegisterCommand(W("Two"), &b);
    // Unregistering also ignores case; once removed, a second attempt finds nothing.
    EXPECT_EQ(command.UnregisterCommand(W("ONE")), 1);
    EXPECT_EQ(command.UnregisterCommand(W("One")), 0);
    // The new entry is appended after "Two", at index 1, and dispatch now reaches b, not a.
    EXPECT_EQ(command.RegisterCommand(W("one"), &b), 1);
    ASSERT_EQ(command.vecNameHandlers.size(), 2u);
    EXPECT_TRUE(command.vecNameHandlers[1].first == W("one"));
    command.DispatchCommand(W("One"), nullptr);
    EXPECT_EQ(b.vecNames.size(), 1u);
    EXPECT_TRUE(a.vecNames.empty());
}

TEST(CCommand, IdsTakeSeveralHandlersAndTheFirstOneAnswers)
{
    CCommand command;
    CRecordingHandler a, b;
    EXPECT_EQ(command.RegisterCommandId(5, &a), 1);
    EXPECT_EQ(command.RegisterCommandId(5, &b), 1);
    EXPECT_EQ(command.RegisterCommandId(5, &a), 0);
    EXPECT_EQ(command.RegisterCommandId(6, nullptr), 0);
    // Both a and b hold id 5, but only a, registered first, is called.
    EXPECT_EQ(command.DispatchCommandId(5, 99), 7);
    EXPECT_EQ(a.vecIds, std::vector<int>{5});
    EXPECT_EQ(a.vecIdParams, std::vector<DWORD>{99});
    EXPECT_TRUE(b.vecIds.empty());
    EXPECT_EQ(command.DispatchCommandId(6, 0), 0);

    // Removes a, the front entry for id 5; b stays and now answers.
    EXPECT_EQ(command.UnregisterCommandId(5), 1);
    command.DispatchCommandId(5, 1);
    EXPECT_EQ(b.vecIds, std::vector<int>{5});
    EXPECT_EQ(command.UnregisterCommandId(7), 0);
}

namespace {

// Counts the calls RegisterCommandRange makes through the interface.
class CCountingCommand : public CCommand {
public:
    // Counting here shows that RegisterCommandRange goes through this virtual once per id.
    int RegisterCommandId(int nId, IResponseCommand* pHandler) override
    {
        ++nCalls;
        return CCommand::RegisterCommandId(nId, pHandler);
    }
    int nCalls = 0;
};

} // namespace

TEST(CCommand, RangesRegisterEveryIdInclusive)
{
    // {3, 2} is an empty range. INT_MAX - 2 to INT_MAX must give exactly 3 calls, so the loop may
    // not step past INT_MAX. INT_MIN to INT_MIN + 1 gives 2.
    struct Case {
        int nFirst, nLast;
        int nExpected;
    } cases[] = {
        {1, 1, 1}, {10, 14, 5}, {-2, 2, 5}, {3, 2, 0}, {INT_MAX - 2, INT_MAX, 3}, {INT_MIN, INT_MIN + 1, 2},
    };
    for (const Case& c : cases) {
        CCountingCommand command;
        CRecordingHandler handler;
        EXPECT_EQ(command.RegisterCommandRange(c.nFirst, c.nLast, &handler), 1);
        EXPECT_EQ(command.nCalls, c.nExpected) << c.nFirst << ".." << c.nLast;
        ASSERT_EQ(int(command.vecIdHandlers.size()), c.nExpected);
        if (c.nExpected) {
            EXPECT_EQ(command.vecIdHandlers.front().first, c.nFirst);
            EXPECT_EQ(command.vecIdHandlers.back().first, c.nLast);
        }
    }
    CCountingCommand command;
    // Answers 1 even though each null-handler registration is refused, so the table stays empty.
    EXPECT_EQ(command.RegisterCommandRange(1, 3, nullptr), 1) << "results of the single registrations are ignored";
    EXPECT_TRUE(command.vecIdHandlers.empty());
}

TEST(CCommand, AHandlerMayDispatchAndRegisterFromInsideItsCall)
{
    CCommand command;
    CRecordingHandler outer, inner, late;
    command.RegisterCommand(W("Outer"), &outer);
    command.RegisterCommand(W("Inner"), &inner);
    outer.nResult = 11;
    // Sixty-four registrations grow the name table while the outer dispatch is still inside it.
    // The outer call must still return its own 11.
    outer.fnOnName = [&](const WCHAR*, void*) {
        // Enough new entries to move the array while the outer call runs.
        for (int i = 0; i < 64; ++i) {
            // Three-letter names, for example i = 27 gives "LBb"; the 64 names are all distinct.
            WCHAR szName[] = {'L', WCHAR('A' + i / 26), WCHAR('a' + i % 26), 0};
            command.RegisterCommand(szName, &late);
        }
        EXPECT_EQ(command.DispatchCommand(W("Inner"), nullptr), 7);
    };
    EXPECT_EQ(command.DispatchCommand(W("Outer"), nullptr), 11);
    EXPECT_EQ(inner.vecNames, std::vector<std::string>{"Inner"});
    // The two original entries plus the 64 added from inside the call: 66.
    EXPECT_EQ(command.vecNameHandlers.size(), 66u);
}

TEST(CCommand, ItsComponentFaceIsNamedCommandAndAnswersWithTheDispatcher)
{
    CCommand command;
    IComponent* pFace = &command;
    WCHAR buf[4] = {'#', '#', '#', '#'};
    // A count of 3 copies "Com" without a terminator, and buf[3] keeps '#'.
    const WCHAR* pszName = pFace->GetComponentName(buf, 3);
    EXPECT_TRUE(CString(pszName) == W("Command"));
    EXPECT_EQ(buf[0], 'C');
    EXPECT_EQ(buf[2], 'm');
    EXPECT_EQ(buf[3], '#');
    EXPECT_EQ(pFace->QueryInterface(W("Command"), nullptr), static_cast<ICommandMan*>(&command));
    // QueryInterface matches the name exactly, unlike command dispatch.
    EXPECT_EQ(pFace->QueryInterface(W("command"), nullptr), nullptr);
}
