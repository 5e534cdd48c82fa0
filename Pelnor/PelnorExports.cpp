// What the library exports. Only GetKestrinComponentPtr is used; the class,
// function and int beside it are kept for the library's own interface.
#define PELNOR_BUILD
#include "COmFunction.h"
#include "PelnorApi.h"

class PELNOR_API CPelnor {
public:
    CPelnor();
};

CPelnor::CPelnor() {}

extern "C" {

PELNOR_API int nPelnor = 0;

PELNOR_API int fnPelnor() { return 42; }

PELNOR_API int GetKestrinComponentPtr(void* pReserved, IComponent* pRegistry)
{
    return JoinHostBus(pReserved, pRegistry);
}

// Nothing to set up or tear down, for any reason.
BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }

} // extern "C"
