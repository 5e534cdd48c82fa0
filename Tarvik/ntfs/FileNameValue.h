// The value of a $FILE_NAME attribute, also the key of a directory index entry.
#pragma once

#include <cstdint>

#include "CString.h"
#include "../util/ByteView.h"

const uint32_t FILE_NAME_DIRECTORY_FLAG = 0x10000000;
const uint64_t NTFS_REFERENCE_MASK = 0x0000FFFFFFFFFFFFull;

enum FileNameSpace {
    FILE_NAME_POSIX = 0,
    FILE_NAME_WIN32 = 1,
    FILE_NAME_DOS = 2,
    FILE_NAME_WIN32_AND_DOS = 3,
};

struct FileNameValue {
    uint64_t ullParentRecord; // bits 0-47 of the parent reference
    uint16_t wParentSequence; // bits 48-63: which file of that record the parent was
    uint64_t ullModified;
    uint64_t ullChanged;
    uint64_t ullRealSize;
    uint32_t dwFlags;
    uint8_t byNamespace;
    uint8_t byLength;  // characters
    ByteView name;     // byLength UTF-16LE characters

    // The name as it is reported and searched: up to a NUL, with "_" in
    // place of separators and control characters.
    CString Name() const;
};

// False when the fixed fields or the name do not fit in value.
bool ParseFileNameValue(ByteView value, FileNameValue& out);

// A name that lists a file: POSIX, Win32 or both; DOS-only names (8.3
// aliases of a Win32 name) are passed over.
inline bool IsListedNamespace(uint8_t byNamespace)
{
    return byNamespace == FILE_NAME_POSIX || byNamespace == FILE_NAME_WIN32 || byNamespace == FILE_NAME_WIN32_AND_DOS;
}

struct AttributeHeader;

// True when attr is a resident $FILE_NAME whose value parses into out and
// whose namespace is listed.
bool IsListedFileName(const AttributeHeader& attr, FileNameValue& out);

// The record's first $FILE_NAME in a listed namespace.
bool FindFileName(ByteView record, FileNameValue& out);

// Compares without regard to case, folding only the letters A to Z.
bool NamesEqualFolded(const CString& a, const WCHAR* b);
