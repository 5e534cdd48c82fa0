/*
 * Parses a command line into named options with a small state machine, and rebuilds a line from
 * them. Options are kept in a vector in first-seen order. SetOption is their only writer, so a
 * repeated name overwrites the earlier value in place. Every lookup goes through Find's match,
 * which ignores ASCII case.
 */
#include "CommandLineOptions.h"

#include "AsciiCase.h"

namespace {

bool SameName(const CString& a, const WCHAR* b) { return EqualIgnoringAsciiCase(a.GetString(), b); }

enum {
    STATE_BETWEEN = 0,
    STATE_NAME_START = 1,
    STATE_IN_NAME = 2,
    STATE_AFTER_COLON = 3,
    STATE_IN_VALUE = 4,
};

} // namespace

const CCommandLineOptions::COption* CCommandLineOptions::Find(const WCHAR* pszName) const
{
    if (!pszName)
        return nullptr;
    for (const COption& o : mapOptions)
        if (SameName(o.strName, pszName))
            return &o;
    return nullptr;
}

BOOL CCommandLineOptions::HasOption(const WCHAR* pszName) const { return Find(pszName) != nullptr; }

CString CCommandLineOptions::GetOption(const WCHAR* pszName) const
{
    const COption* p = Find(pszName);
    return p ? p->strValue : CString();
}

void CCommandLineOptions::SetOption(const WCHAR* pszName, const WCHAR* pszValue)
{
    if (!pszName)
        return;
    CString strValue(pszValue ? pszValue : W(""));
    for (COption& o : mapOptions)
        if (SameName(o.strName, pszName)) {
            o.strValue = strValue;
            return;
        }
    mapOptions.push_back({CString(pszName), strValue});
}

BOOL CCommandLineOptions::ParseCommandLine(const WCHAR* pszLine)
{
    if (!pszLine)
        return FALSE;
    // The line is copied first so that p and the name and value offsets stay valid for the whole
    // scan.
    strRawLine = pszLine;
    const int nLength = strRawLine.GetLength();
    const WCHAR* p = strRawLine.GetString();
    int nState = STATE_BETWEEN;
    bool bQuoted = false;
    int iNameStart = 0, iNameEnd = 0, iValueStart = 0;
    // The scan looks at every character and at the terminating zero, and no further.
    for (int i = 0; i <= nLength; ++i) {
        WCHAR c = p[i];
        bool bEnd = i == nLength;
        switch (nState) {
        case STATE_BETWEEN:
            // A quoted stretch between options is skipped whole, so a "-" or "/" inside it, as in
            // a quoted path, starts no option.
            if (bQuoted) {
                if (c == '"')
                    bQuoted = false;
            } else if (c == '-' || c == '/') {
                nState = STATE_NAME_START;
            } else if (c == '"') {
                bQuoted = true;
            }
            break;
        case STATE_NAME_START:
            if (bEnd)
                break; // a minus or slash at the very end makes no option
            iNameStart = i;
            nState = STATE_IN_NAME;
            break;
        case STATE_IN_NAME:
            // A name without ":" gets the value "1": "-silent" stores silent = 1.
            if (c == ' ' || bEnd) {
                SetOption(CString(p + iNameStart, i - iNameStart), W("1"));
                nState = STATE_BETWEEN;
            } else if (c == ':') {
                iNameEnd = i;
                nState = STATE_AFTER_COLON;
            }
            break;
        case STATE_AFTER_COLON:
            // A quote opens a value that may hold spaces; it starts after the quote, so -dir:"C:\a
            // b" stores dir = C:\a b.
            if (c == '"') {
                bQuoted = true;
                iValueStart = i + 1;
                nState = STATE_IN_VALUE;
            } else if (c == ' ' || bEnd) {
                SetOption(CString(p + iNameStart, iNameEnd - iNameStart), W(""));
                nState = STATE_BETWEEN;
            } else {
                iValueStart = i;
                nState = STATE_IN_VALUE;
            }
            break;
        case STATE_IN_VALUE:
            // An unquoted value ends at a space, a quoted one only at its closing quote or at the
            // end of the line, so an unclosed quote takes the rest of the line.
            if ((c == ' ' && !bQuoted) || bEnd || (c == '"' && bQuoted)) {
                SetOption(CString(p + iNameStart, iNameEnd - iNameStart), CString(p + iValueStart, i - iValueStart));
                bQuoted = false;
                nState = STATE_BETWEEN;
            }
            break;
        }
    }
    return TRUE;
}

void CCommandLineOptions::BuildCommandLine(CString& strOut) const
{
    strOut.Empty();
    for (const COption& o : mapOptions) {
        strOut += W(" -");
        strOut += o.strName;
        // A value of "1" is written as the bare name, which parses back to "1", so "-x:1" and "-x"
        // rebuild the same way.
        if (o.strValue == W("1"))
            continue;
        strOut += ':';
        // An empty value gives " -name:", which parses back to an empty value.
        if (o.strValue.Find(' ') >= 0) {
            strOut += '"';
            strOut += o.strValue;
            strOut += '"';
        } else {
            strOut += o.strValue;
        }
    }
}
