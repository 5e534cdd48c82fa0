/*
 * Turns a device-change broadcast into the root of the drive that arrived or left. It ignores
 * other device types, other events and media changes, then takes the lowest set bit of the unit
 * mask as the letter.
 */
#include "DeviceChange.h"

DriveChange DecodeDeviceChange(uint64_t nEvent, const DeviceBroadcast* pBroadcast)
{
    DriveChange change;
    if (!pBroadcast || pBroadcast->dwDeviceType != DEVICE_TYPE_VOLUME || !pBroadcast->bHasVolumeBody)
        return change;
    if (!IsArrivalOrRemoval(nEvent))
        return change;
    if (pBroadcast->wFlags & VOLUME_FLAG_MEDIA)
        return change;
    // Bit 0 is A: a mask of 0x10 stops at bit 4 and gives "E:\".
    int nBit = 0;
    while (nBit < 26 && !(pBroadcast->dwUnitMask & (DWORD(1) << nBit)))
        ++nBit;
    if (nBit == 26)
        return change;
    const WCHAR szRoot[] = {WCHAR('A' + nBit), ':', '\\', 0};
    change.strRoot = szRoot;
    change.eChange = nEvent == DEVICE_EVENT_ARRIVAL ? DRIVE_CHANGE_ARRIVAL : DRIVE_CHANGE_REMOVAL;
    return change;
}
