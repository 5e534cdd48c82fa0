// Base types shared by the three binaries and by the portable code.
// On Windows they are the platform's own (so that our headers mix with
// <windows.h>); natively they are fixed-width stand-ins of the same size.
#pragma once

#include <cstddef>
#include <cstdint>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
typedef uint32_t DWORD;
typedef uint16_t WORD;
typedef uint8_t BYTE;
typedef int32_t BOOL;
typedef char16_t WCHAR;
typedef uint64_t ULONGLONG;
#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif
struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};
#endif

static_assert(sizeof(DWORD) == 4, "DWORD is 32 bits");
static_assert(sizeof(WCHAR) == 2, "WCHAR is one UTF-16 code unit");
static_assert(sizeof(FILETIME) == 8, "FILETIME is two DWORDs");

// Literal of the one wide character type on both platforms: W("text").
#ifdef _WIN32
#define W(s) L##s
#else
#define W(s) u##s
#endif
