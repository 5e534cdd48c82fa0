/*
 * Decides from the window's state whether a start runs now, waits for the previous worker's end,
 * or is refused.
 */
#include "WorkerStart.h"

WorkerStart DecideWorkerStart(const WorkerStartState& state)
{
    if (state.bEnding || state.bRecovering || state.bStartWaiting)
        return WORKER_START_REFUSED;
    if (!state.bWorkerRunning)
        return WORKER_START_NOW;
    return state.bWorkerHandedOver ? WORKER_START_AFTER_END : WORKER_START_REFUSED;
}
