// The DOS date and time that FAT entries keep as two 16-bit words and
// exFAT entries as one 32-bit timestamp (date high, time low).
#pragma once

#include <cstdint>

#include "FileInfo.h"

// Fills the record's last-write fields, with no check of the values: years
// from 1980, seconds in steps of two.
void SetDosDateTime(_FileInfoFat& info, uint16_t wDate, uint16_t wTime);
