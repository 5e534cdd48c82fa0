// What the placeholder edit box does with a typed character, decided
// without a window.
#pragma once

const int EDIT_MAX_TYPED_CHARS = 20;

enum EditCharAction {
    EDIT_CHAR_PASS,   // the edit control handles it
    EDIT_CHAR_DROP,   // consumed and dropped: the box is full
    EDIT_CHAR_ENTER,  // consumed: Enter goes to the owner's callback
};

// Only printable characters count against the limit, so that Backspace and
// the control characters of Ctrl+A/C/V/X keep working in a full box.
inline EditCharAction ActionForChar(unsigned ch, int nLength)
{
    if (ch == 13)
        return EDIT_CHAR_ENTER;
    bool bPrintable = ch >= 0x20 && ch != 0x7F;
    if (bPrintable && nLength >= EDIT_MAX_TYPED_CHARS)
        return EDIT_CHAR_DROP;
    return EDIT_CHAR_PASS;
}
