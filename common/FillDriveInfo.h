// Describes one drive from its root ("E:\"): compiled into the program and
// into the drive-information library, so both describe a drive alike.
#pragma once

#include "CString.h"
#include "DriveInfo.h"
#include "DriveQueries.h"

// Every field starts from zero; a query that fails leaves its fields so.
void FillDriveInfo(DriveInfo& record, CString strRoot, const DriveQueries& queries = SystemDriveQueries());
