// The platform's profile functions keep the encoding a file already has,
// and create a missing file in the ANSI code page, where a name outside
// that code page ("Ελληνικά" on a Western system, "Français" on a Cyrillic
// one) is written as question marks and never found again. A file that
// holds names the user chose is therefore started as UTF-16LE with its
// byte-order mark before its first write.
#pragma once

#include <string>

#include "CString.h"

enum ProfileFileStart {
    PROFILE_FILE_KEEP,    // Unicode already (a UTF-16 or UTF-8 mark), or too large to be ours
    PROFILE_FILE_CREATE,  // missing or empty: written anew as the mark alone
    PROFILE_FILE_CONVERT, // ANSI text: rewritten as UTF-16LE, its text as the functions read it
};

// A settings file is a few lines; a larger one is left to the functions.
const size_t PROFILE_FILE_CONVERT_MAX_BYTES = 64 * 1024;

// What to do with the file before the first write, by whether it exists,
// its size and its first bytes (at least three, when it has them).
ProfileFileStart DecideProfileFileStart(bool bExists, unsigned long long ullSize, const std::string& strHead);

// The UTF-16LE bytes of the text, after the byte-order mark FF FE.
std::string Utf16LeWithMark(const CString& strText);
