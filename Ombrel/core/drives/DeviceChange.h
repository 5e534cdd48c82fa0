// The decoding of the system's device-change broadcasts: which drive
// arrived or went away. The window reads the broadcast into a plain record
// and acts on the answer.
#pragma once

#include <cstdint>

#include "CString.h"

// The values of the broadcast that matter here, as the system defines them.
const uint64_t DEVICE_EVENT_ARRIVAL = 0x8000;         // DBT_DEVICEARRIVAL
const uint64_t DEVICE_EVENT_REMOVE_COMPLETE = 0x8004; // DBT_DEVICEREMOVECOMPLETE
const DWORD DEVICE_TYPE_VOLUME = 2;                   // DBT_DEVTYP_VOLUME
const WORD VOLUME_FLAG_MEDIA = 0x1;                   // DBTF_MEDIA

// A broadcast as the window read it: the header's device type, and for a
// volume whose header is long enough to hold the volume body, its unit
// mask and flags.
struct DeviceBroadcast {
    DWORD dwDeviceType = 0;
    bool bHasVolumeBody = false;
    DWORD dwUnitMask = 0;
    WORD wFlags = 0;
};

enum EDriveChange {
    DRIVE_CHANGE_NONE,
    DRIVE_CHANGE_ARRIVAL,
    DRIVE_CHANGE_REMOVAL,
};

struct DriveChange {
    EDriveChange eChange = DRIVE_CHANGE_NONE;
    CString strRoot; // "E:\", upper case
};

// The two events whose broadcast is read at all.
inline bool IsArrivalOrRemoval(uint64_t nEvent)
{
    return nEvent == DEVICE_EVENT_ARRIVAL || nEvent == DEVICE_EVENT_REMOVE_COMPLETE;
}

// Acts only on a volume's arrival or removal that is not a media change;
// the drive is the lowest letter of the unit mask. A missing broadcast, an
// empty mask or one that names no letter A to Z changes nothing.
DriveChange DecodeDeviceChange(uint64_t nEvent, const DeviceBroadcast* pBroadcast);
