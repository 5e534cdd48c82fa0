// The program's version text and the update check's decision: a newer
// version is offered only when the host really names one.
#pragma once

#include <string>

#include "CString.h"
#include "HttpClient.h"

const WCHAR VERSION_FILE_PATH[] = W("/version.txt");
// The version file is a few lines; a longer answer is not one.
const size_t VERSION_FILE_MAX_BYTES = 4096;
// The value is read into a buffer of this many characters, terminator included.
const int VERSION_VALUE_BUFFER = 260;

// "%i.%i.%i.%i" of the four 16-bit halves of the fixed file version.
CString FormatFileVersion(DWORD dwFileVersionMS, DWORD dwFileVersionLS);

// Four decimal numbers from 0 to 65535 separated by "."; nothing else.
bool ParseVersion(const CString& strText, unsigned anParts[4]);

// True when both are well-formed and the offered version is greater.
bool IsNewerVersion(const CString& strOffered, const CString& strOwn);

// "Version" of section "VERSION" of the file's text (UTF-8, ANSI or
// UTF-16 with its byte-order mark), read the way the profile functions
// read it; "def" when the section or the key is missing.
CString ReadVersionFromFileText(const std::string& strBytes);

// The check's finding: the host answered 200 with a version file whose
// version is newer than ours.
bool ShouldOfferUpdate(const HttpResponse& response, const CString& strOwnVersion);
