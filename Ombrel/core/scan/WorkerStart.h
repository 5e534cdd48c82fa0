// Whether a click that starts a worker (a scan's Yes, Recover, "Recover
// This One") starts it, and what it waits for first. One worker runs at a
// time. A scan's worker posts its results and then ends; the results page
// shows from the hand-over on, while the thread may still be ending, and a
// start in that moment waits for that end and goes on; while it waits, no
// other start is taken. A worker that has handed nothing over is still at
// work (a stopped scan finishes its engine call first): nothing starts
// beside it.
#pragma once

enum WorkerStart {
    WORKER_START_NOW = 0,
    WORKER_START_AFTER_END = 1, // the worker before has handed over: its end is waited for first
    WORKER_START_REFUSED = 2,
};

struct WorkerStartState {
    bool bEnding = false;           // the window's close has begun
    bool bRecovering = false;       // a recovery was accepted and has not ended
    bool bStartWaiting = false;     // a start waits for the last worker's end
    bool bWorkerRunning = false;    // the worker started last has not ended
    bool bWorkerHandedOver = false; // the worker started last has handed its results over
};

WorkerStart DecideWorkerStart(const WorkerStartState& state);
