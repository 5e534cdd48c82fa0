// The drive-information library's entry: the program hands it its component
// registry, and the library joins the bus through it.
#pragma once

#include "IComponent.h"

#ifdef PELNOR_BUILD
#define PELNOR_API __declspec(dllexport)
#else
#define PELNOR_API
#endif

typedef int (*PFN_GetKestrinComponentPtr)(void* pReserved, IComponent* pRegistry);
