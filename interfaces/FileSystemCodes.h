// File-system codes: chosen by the caller from the volume's file-system
// name; the engine reads the volume by the rules of the code it is given.
#pragma once

enum {
    FS_FAT16 = 16,
    FS_FAT32 = 32,
    FS_EXFAT = 88,
    FS_NTFS = 99,
};

enum {
    FILE_STATE_DELETED = 1,
    FILE_STATE_PRESENT = 2,
};

enum {
    FILE_KIND_DIRECTORY = 1,
    FILE_KIND_FILE = 2,
};
