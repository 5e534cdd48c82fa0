/*
 * Splits a "host:port" text at its last colon and checks the port's digits.
 */
#include "HttpClient.h"

bool SplitHostPort(const CString& strHost, CString& strName, unsigned& nPort)
{
    // "db:8080" gives "db" and 8080, and a text with no colon gives port 0 and true. An empty
    // name, an empty port, a non-digit, or a port of 0 or above 65535 gives false; the five-digit
    // cap keeps nPort from overflowing.
    int iColon = strHost.ReverseFind(':');
    strName = iColon < 0 ? strHost : strHost.Left(iColon);
    nPort = 0;
    if (strName.IsEmpty())
        return false;
    if (iColon < 0)
        return true;
    CString strPort = strHost.Mid(iColon + 1);
    if (strPort.IsEmpty() || strPort.GetLength() > 5)
        return false;
    for (int i = 0; i < strPort.GetLength(); ++i) {
        if (strPort[i] < '0' || strPort[i] > '9')
            return false;
        nPort = nPort * 10 + unsigned(strPort[i] - '0');
    }
    return nPort >= 1 && nPort <= 65535;
}
