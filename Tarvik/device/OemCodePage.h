// Code page 437, the OEM code page of an English-language Windows: the
// POSIX side's stand-in for the system's OEM conversions.
#pragma once

#include <cstdint>

extern const uint16_t g_awOem437High[128];

// The lower case of a character that the table gives: A to Z, and the
// Latin-1 and Greek capitals of its upper half. Every other character
// stays as it is.
uint16_t Oem437Lower(uint16_t c);
