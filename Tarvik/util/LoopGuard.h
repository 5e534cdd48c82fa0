// Detects a cluster chain that comes back on itself, in constant memory: the
// mark moves to the current cluster at every power of two steps, so a loop
// meets it within two turns.
#pragma once

#include <cstdint>

class CLoopGuard {
public:
    explicit CLoopGuard(uint32_t dwStart) : m_dwMark(dwStart), m_nPower(1), m_nSteps(0) {}
    // False when c closes a loop.
    bool Step(uint32_t c)
    {
        if (c == m_dwMark)
            return false;
        if (++m_nSteps == m_nPower) {
            m_dwMark = c;
            m_nPower *= 2;
            m_nSteps = 0;
        }
        return true;
    }

private:
    uint32_t m_dwMark;
    uint64_t m_nPower;
    uint64_t m_nSteps;
};
