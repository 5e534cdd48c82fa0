// The few system queries that describe the drives, as a table of functions:
// the real Win32 calls by default, a fake table in tests.
#pragma once

#include "CString.h"
#include "TvTypes.h"

#ifdef _WIN32
typedef HANDLE DeviceHandle;
#define INVALID_DEVICE_HANDLE INVALID_HANDLE_VALUE
#else
typedef void* DeviceHandle;
#define INVALID_DEVICE_HANDLE (reinterpret_cast<DeviceHandle>(intptr_t(-1)))
#endif

enum {
    DRIVE_TYPE_REMOVABLE = 2,
    DRIVE_TYPE_FIXED = 3,
};

enum {
    STORAGE_BUS_TYPE_USB = 7,
    STORAGE_DESCRIPTOR_BYTES = 551,    // the buffer the storage query fills
    STORAGE_DESCRIPTOR_SIZE_OFFSET = 4,
    STORAGE_DESCRIPTOR_BUS_OFFSET = 28, // BusType, a 32-bit enum
};

struct DriveQueries {
    // Bit 0 for A: up to bit 25 for Z:.
    DWORD (*pfnGetLogicalDrives)();
    unsigned (*pfnGetDriveType)(const WCHAR* pszRoot);
    BOOL (*pfnGetDiskFreeSpace)(const WCHAR* pszRoot, ULONGLONG* pullFreeToCaller, ULONGLONG* pullTotal);
    BOOL (*pfnGetVolumeInformation)(const WCHAR* pszRoot, WCHAR* pszFileSystem, DWORD cchFileSystem);
    // INVALID_DEVICE_HANDLE when the device cannot be opened for reading.
    DeviceHandle (*pfnOpenDevice)(const WCHAR* pszDevicePath);
    // The standard storage-device property query into pDescriptor.
    BOOL (*pfnQueryStorageDeviceDescriptor)(DeviceHandle hDevice, BYTE* pDescriptor, DWORD cbDescriptor,
                                            DWORD* pcbReturned);
    void (*pfnCloseDevice)(DeviceHandle hDevice);
};

// The system's own queries; natively a machine without drives.
const DriveQueries& SystemDriveQueries();
