// A time by which a piece of work must be done, whatever its steps: each
// step is given what is left of it. The clock is the platform's (a
// monotonic count of milliseconds); tests give one of their own.
#pragma once

class IMonotonicClock {
public:
    virtual unsigned long long NowMs() = 0;

protected:
    ~IMonotonicClock() = default;
};

class CDeadline {
public:
    CDeadline(IMonotonicClock& clock, unsigned nBudgetMs) : m_clock(clock), m_ullEnd(clock.NowMs() + nBudgetMs) {}
    // Milliseconds left; 0 once the deadline has come.
    unsigned RemainingMs() const
    {
        unsigned long long ullNow = m_clock.NowMs();
        return ullNow >= m_ullEnd ? 0u : unsigned(m_ullEnd - ullNow);
    }
    bool HasPassed() const { return RemainingMs() == 0; }

private:
    IMonotonicClock& m_clock;
    unsigned long long m_ullEnd;
};
