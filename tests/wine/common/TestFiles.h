// Files that a test and the program under test both open: the program's
// trace and shell log, the copies it recovers, the sources a test compares
// them with. A test opens them sharing reading, writing and deleting, so
// that it never refuses the program an append while it reads (the
// program's test seams open their file once per line), and a file that
// cannot be opened at a moment counts as "not yet", never as empty.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

enum TestFileRead {
    TEST_FILE_READ,    // the whole file was read
    TEST_FILE_ABSENT,  // there is no such file
    TEST_FILE_REFUSED, // it is there, but could not be opened or read
};

// How long a read goes on asking while another process holds the file in
// a way that refuses it (a sharing or lock violation).
const DWORD TEST_FILE_REFUSED_WAIT_MS = 10000;

// The whole file in strBytes (empty unless the result is TEST_FILE_READ).
// A file another process holds is asked again, for up to dwRefusedWaitMs.
TestFileRead ReadTestFile(const std::wstring& strPath, std::string& strBytes,
                          DWORD dwRefusedWaitMs = TEST_FILE_REFUSED_WAIT_MS);

// The file's bytes; false when it is absent or could not be read.
bool ReadFileBytes(const std::wstring& strPath, std::string& strBytes);
// The file's bytes; empty when it is absent or could not be read.
std::string FileBytes(const std::wstring& strPath);

// The lines of a log that the program appends to, without their "\n"; a
// last line without one is still being written and is left out. An absent
// log has no lines. False when the log could not be read: what it holds is
// not known yet.
bool ReadLogLines(const std::wstring& strPath, std::vector<std::string>& vecLines);
