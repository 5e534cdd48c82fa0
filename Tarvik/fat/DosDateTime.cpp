/*
 * Unpacks a DOS date word (year since 1980, month, day) and time word (hour, minute, two-second
 * units) into the record.
 */
#include "DosDateTime.h"

void SetDosDateTime(_FileInfoFat& info, uint16_t wDate, uint16_t wTime)
{
    info.wYear = WORD((wDate >> 9) + 1980);
    info.byMonth = BYTE((wDate >> 5) & 0x0F);
    info.byDay = BYTE(wDate & 0x1F);
    info.byHour = BYTE((wTime >> 11) & 0x1F);
    info.byMinute = BYTE((wTime >> 5) & 0x3F);
    info.bySecond = BYTE((wTime & 0x1F) * 2);
}
