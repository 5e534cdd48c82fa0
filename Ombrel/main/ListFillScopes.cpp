/*
 * Traces, as a timing scope ends, the list's row count and the microseconds since the scope began.
 */
#include "ListFillScopes.h"

#include "StartupSeams.h"

CListTiming::~CListTiming()
{
    LARGE_INTEGER liEnd, liFrequency;
    ::QueryPerformanceCounter(&liEnd);
    ::QueryPerformanceFrequency(&liFrequency);
    // Multiplying before dividing keeps short spans exact: 30000 ticks at 10000000 per second
    // gives 3000 us.
    long long llMicroseconds = (liEnd.QuadPart - m_liStart.QuadPart) * 1000000LL / liFrequency.QuadPart;
    SeamTrace(L"list %ls %d rows %lld us", m_pszWhat, m_nRows, llMicroseconds);
}
