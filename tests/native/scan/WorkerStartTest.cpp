/*
 * Table-drives DecideWorkerStart: each row sets the five flags of a WorkerStartState, gives the
 * expected WorkerStart and names its situation. In these rows a start goes ahead only when no
 * worker runs and nothing ends, recovers or waits. A running worker that has handed over defers
 * the start to its end. A worker still at work, any recovery, a begun close or an already waiting
 * start refuses it.
 */
#include <gtest/gtest.h>

#include "WorkerStart.h"

TEST(WorkerStart, AWorkerThatHandedOverIsWaitedForAndOneAtWorkRefusesTheStart)
{
    struct Case {
        const char* pszWhen;
        bool bEnding, bRecovering, bRunning, bHandedOver;
        WorkerStart eStart;
        // Defaults to false, so rows with six initializers leave it unset; only the last two rows
        // set it.
        bool bStartWaiting = false;
    };
    const Case cases[] = {
        {"no worker", false, false, false, false, WORKER_START_NOW},
        {"the last worker ended after its hand-over", false, false, false, true, WORKER_START_NOW},
        {"the scan's results shown, its thread still ending", false, false, true, true, WORKER_START_AFTER_END},
        {"a stopped scan still in its engine call", false, false, true, false, WORKER_START_REFUSED},
        {"a recovery runs", false, true, true, false, WORKER_START_REFUSED},
        {"a recovery that handed over still runs", false, true, true, true, WORKER_START_REFUSED},
        {"the close has begun", true, false, false, false, WORKER_START_REFUSED},
        {"the close has begun while a worker ends", true, false, true, true, WORKER_START_REFUSED},
        {"a scan's Yes waits for the worker's end", false, false, true, true, WORKER_START_REFUSED, true},
        {"a scan's Yes waits, the worker just ended", false, false, false, true, WORKER_START_REFUSED, true},
    };
    for (const Case& c : cases) {
        WorkerStartState state;
        state.bEnding = c.bEnding;
        state.bRecovering = c.bRecovering;
        state.bWorkerRunning = c.bRunning;
        state.bWorkerHandedOver = c.bHandedOver;
        state.bStartWaiting = c.bStartWaiting;
        // Streaming pszWhen into the failure names the row that broke.
        EXPECT_EQ(DecideWorkerStart(state), c.eStart) << c.pszWhen;
    }
}
