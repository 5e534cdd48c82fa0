/*
 * Default handlers that answer every command, by name or by id, with 0.
 */
#include "CLeader.h"

int CLeader::OnDispatchCommand(const WCHAR*, void*) { return 0; }
int CLeader::OnDispatchCommand(int, DWORD) { return 0; }
