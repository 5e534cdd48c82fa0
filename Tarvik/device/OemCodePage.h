// Code page 437, the OEM code page of an English-language Windows: the
// POSIX side's stand-in for the system's OEM conversions.
#pragma once

#include <cstdint>

extern const uint16_t g_awOem437High[128];
