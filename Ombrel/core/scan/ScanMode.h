// The two scans a user can start.
#pragma once

const int SCAN_MODE_QUICK = 1;
const int SCAN_MODE_FORMAT = 2;
