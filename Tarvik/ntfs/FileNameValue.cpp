/*
 * Parses a $FILE_NAME attribute's value into FileNameValue and turns its UTF-16 name into the
 * reported string. FindFileName walks a record's attributes and keeps the first resident, parsable
 * name in a listed namespace.
 */
#include "FileNameValue.h"

#include "AsciiCase.h"

#include "AttributeHeader.h"
#include "../util/SafeName.h"

namespace {

const size_t FILE_NAME_FIXED_SIZE = 0x42;


} // namespace

bool ParseFileNameValue(ByteView value, FileNameValue& out)
{
    if (!value.Has(0, FILE_NAME_FIXED_SIZE))
        return false;
    out.ullParentRecord = value.U64(0x00) & NTFS_REFERENCE_MASK;
    // The top 16 bits of the parent reference are its sequence number.
    out.wParentSequence = uint16_t(value.U64(0x00) >> 48);
    out.ullModified = value.U64(0x10);
    out.ullChanged = value.U64(0x18);
    out.ullRealSize = value.U64(0x30);
    out.dwFlags = value.U32(0x38);
    out.byLength = value.U8(0x40);
    out.byNamespace = value.U8(0x41);
    // byLength counts UTF-16 characters, so the name takes twice as many bytes after the 0x42
    // fixed ones; at most 255 gives 510.
    if (!value.Has(FILE_NAME_FIXED_SIZE, size_t(out.byLength) * 2))
        return false;
    out.name = value.Sub(FILE_NAME_FIXED_SIZE, size_t(out.byLength) * 2);
    return true;
}

CString FileNameValue::Name() const
{
    // A NUL ends the name, as it would a string copied into a zero-filled buffer.
    WCHAR szName[256] = {};
    // byLength is at most 255, so szName[255] stays zero. With "ab\0cd" (byLength 5), the loop
    // stops at n = 2 and the name is "ab".
    size_t n = 0;
    for (; n < byLength; ++n) {
        szName[n] = WCHAR(name.U16(2 * n));
        if (!szName[n])
            break;
    }
    return SafeName(CString(szName, int(n)));
}

bool IsListedFileName(const AttributeHeader& attr, FileNameValue& out)
{
    return attr.dwType == ATTR_FILE_NAME && !attr.bNonResident && ParseFileNameValue(attr.value, out) &&
           IsListedNamespace(out.byNamespace);
}

bool FindFileName(ByteView record, FileNameValue& out)
{
    CAttributeWalk walk(record);
    AttributeHeader attr;
    // Each try parses into out, so on false out may hold an unlisted name's fields.
    while (walk.Next(attr)) {
        if (IsListedFileName(attr, out))
            return true;
    }
    return false;
}

bool NamesEqualFolded(const CString& a, const WCHAR* b) { return b && EqualIgnoringAsciiCase(a.GetString(), b); }
