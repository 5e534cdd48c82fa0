/*
 * Checks how DecodeDeviceChange turns a device broadcast into a drive change. Only an arrival or a
 * completed removal of a volume broadcast that has its body, no media flag and a drive bit from A
 * to Z gives a change, and that change names the root of the lowest such bit. Any other event,
 * device type, flag or mask, and a null broadcast, give DRIVE_CHANGE_NONE with an empty root.
 * Volume builds a broadcast that passes the type and body checks, and Letter turns a drive letter
 * into its mask bit, so the cases read as letters.
 */
#include "DeviceChange.h"

#include <gtest/gtest.h>

namespace {

// Each case varies only the mask and flags of this broadcast, unless it changes a field
// afterwards.
DeviceBroadcast Volume(DWORD dwMask, WORD wFlags = 0)
{
    DeviceBroadcast b;
    b.dwDeviceType = DEVICE_TYPE_VOLUME;
    b.bHasVolumeBody = true;
    b.dwUnitMask = dwMask;
    b.wFlags = wFlags;
    return b;
}

// 'A' is bit 0, so Letter('E') is bit 4, 0x10, and Letter('Z') is bit 25.
DWORD Letter(char ch) { return DWORD(1) << (ch - 'A'); }

} // namespace

TEST(DeviceChange, VolumeArrivalAndRemovalNameTheLowestDrive)
{
    // These event codes are neither an arrival nor a completed removal, so each must give no
    // change even with a good volume body.
    const uint64_t DEVNODES_CHANGED = 0x0007, QUERY_REMOVE = 0x8001, REMOVE_PENDING = 0x8003;
    const DWORD DEVICE_INTERFACE = 5;
    DeviceBroadcast notVolume = Volume(Letter('E'));
    // Only the type differs from a good arrival, so a NONE result can come only from the type
    // check.
    notVolume.dwDeviceType = DEVICE_INTERFACE;
    DeviceBroadcast noBody = Volume(Letter('E'));
    // The mask still names E, so a NONE here shows the missing body is checked before the mask is
    // read.
    noBody.bHasVolumeBody = false;

    // 0x80000000 is bit 31, past Z, so D (bit 3) is named. 0xFC000000 sets only bits 26 to 31, so
    // no drive is named. With the media flag, no change is reported even though the mask names E.
    const struct {
        const char* pszWhy;
        uint64_t nEvent;
        DeviceBroadcast b;
        EDriveChange eChange;
        const char* pszRoot;
    } cases[] = {
        {"arrival", DEVICE_EVENT_ARRIVAL, Volume(Letter('E')), DRIVE_CHANGE_ARRIVAL, "E:\\"},
        {"removal", DEVICE_EVENT_REMOVE_COMPLETE, Volume(Letter('E')), DRIVE_CHANGE_REMOVAL, "E:\\"},
        {"A is bit 0", DEVICE_EVENT_ARRIVAL, Volume(1), DRIVE_CHANGE_ARRIVAL, "A:\\"},
        {"Z is bit 25", DEVICE_EVENT_ARRIVAL, Volume(Letter('Z')), DRIVE_CHANGE_ARRIVAL, "Z:\\"},
        {"two drives: the lower one", DEVICE_EVENT_ARRIVAL, Volume(Letter('G') | Letter('E')), DRIVE_CHANGE_ARRIVAL,
         "E:\\"},
        {"a bit above Z beside a drive", DEVICE_EVENT_REMOVE_COMPLETE, Volume(0x80000000u | Letter('D')),
         DRIVE_CHANGE_REMOVAL, "D:\\"},
        {"other flags are not examined", DEVICE_EVENT_ARRIVAL, Volume(Letter('F'), 0x2), DRIVE_CHANGE_ARRIVAL, "F:\\"},
        {"media change", DEVICE_EVENT_ARRIVAL, Volume(Letter('E'), VOLUME_FLAG_MEDIA), DRIVE_CHANGE_NONE, ""},
        {"media change with more flags", DEVICE_EVENT_REMOVE_COMPLETE, Volume(Letter('E'), 0x3), DRIVE_CHANGE_NONE,
         ""},
        {"empty mask", DEVICE_EVENT_ARRIVAL, Volume(0), DRIVE_CHANGE_NONE, ""},
        {"only bits above Z", DEVICE_EVENT_ARRIVAL, Volume(0xFC000000u), DRIVE_CHANGE_NONE, ""},
        {"not a volume", DEVICE_EVENT_ARRIVAL, notVolume, DRIVE_CHANGE_NONE, ""},
        {"header too short for a volume", DEVICE_EVENT_ARRIVAL, noBody, DRIVE_CHANGE_NONE, ""},
        {"query remove", QUERY_REMOVE, Volume(Letter('E')), DRIVE_CHANGE_NONE, ""},
        {"remove pending", REMOVE_PENDING, Volume(Letter('E')), DRIVE_CHANGE_NONE, ""},
        {"devices changed", DEVNODES_CHANGED, Volume(Letter('E')), DRIVE_CHANGE_NONE, ""},
    };
    for (const auto& c : cases) {
        // An empty expected root checks that no root is set when nothing changed.
        DriveChange change = DecodeDeviceChange(c.nEvent, &c.b);
        EXPECT_EQ(change.eChange, c.eChange) << c.pszWhy;
        EXPECT_EQ(change.strRoot.ToUtf8(), c.pszRoot) << c.pszWhy;
    }
}

// A null broadcast must not be read and gives no change for either event.
TEST(DeviceChange, MissingBroadcastChangesNothing)
{
    EXPECT_EQ(DecodeDeviceChange(DEVICE_EVENT_ARRIVAL, nullptr).eChange, DRIVE_CHANGE_NONE);
    EXPECT_EQ(DecodeDeviceChange(DEVICE_EVENT_REMOVE_COMPLETE, nullptr).eChange, DRIVE_CHANGE_NONE);
}
