/*
 * Tests how the sweep works out, on a 32 MiB volume, where folders lay before a format, and which
 * layout each found folder belongs to. The volume's current layout is FAT16 with 8 KiB clusters
 * from byte 32,768. Each test runs a table of cases through one call: WorkOutOldLayout,
 * FormatCouldMake or PlaceCandidate. Every expectation is tagged with the case's description.
 * Candidate folders come from At, which puts them at a layout's cluster start, or from Stray,
 * which puts them at any byte. The verdicts that PlaceCandidate reads are built by hand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "sweep/FatSweep.h"
#include "sweep/OldLayout.h"

namespace {

// The volume now: FAT16, 8 KiB clusters, data from byte 32,768, 32 MiB.
FatGeometry CurrentGeometry(FatWidth eWidth)
{
    // Zero-initialising first leaves every field not set below at zero.
    FatGeometry g = {};
    g.dwBytesPerSector = 512;
    g.dwSectorsPerCluster = 16;
    g.ullTotalSectors = 65536;
    // Cluster bytes 512 × 16 = 8192 and data start 64 × 512 = 32,768 give (65,536 − 64) / 16 =
    // 4,092 clusters; the last test checks this matches CURRENT.
    g.layout = {8192, 64 * 512, (65536 - 64) / 16};
    g.eWidth = eWidth;
    return g;
}

// 32 << 20 = 33,554,432 bytes, which still fits the int the shift is done in.
const uint64_t VOLUME = 32 << 20;
const ClusterLayout CURRENT = LayoutOnVolume(VOLUME, 8192, 32768);
// Before the format: 2 KiB clusters from byte 83,968.
const ClusterLayout OLD = LayoutOnVolume(VOLUME, 2048, 83968);
// A default layout, which the verdict's old layout must match whenever no old layout is known.
const ClusterLayout NONE = ClusterLayout();
// 512-byte clusters from byte 40,960: the FATs of a volume of so many
// clusters take more than that.
const ClusterLayout IMAGE = LayoutOnVolume(VOLUME, 512, 40960);
// 2 KiB clusters from byte 64 KiB, the one cluster size that places a
// folder at byte 2 MiB whose "." names cluster 994.
const ClusterLayout LONE = LayoutOnVolume(VOLUME, 2048, 65536);

// A folder that lies by layout l at the start of cluster c, naming c.
DotCandidate At(const ClusterLayout& l, uint32_t c, bool bFree = true)
{
    // Cluster 2 is the first data cluster, so At(OLD, 40) lies at 83,968 + 38 × 2,048 = 161,792;
    // widening before the multiply keeps large clusters from overflowing 32 bits.
    return {l.ullDataStart + uint64_t(c - 2) * l.ullClusterBytes, c, bFree};
}

// File data that looks like a folder: at byte ullPos, naming dwDot.
DotCandidate Stray(uint64_t ullPos, uint32_t dwDot, bool bFree = true) { return {ullPos, dwDot, bFree}; }

} // namespace

// Each case gives the verdict's kind, its old layout, and how many candidates it counted by the
// old and by the current layout.
TEST(OldLayout, TheFoldersFoundAgreeOnTheLayoutBeforeTheFormat)
{
    // 512 KiB clusters from byte 512 KiB, the largest cluster size used here.
    const ClusterLayout BIG = LayoutOnVolume(VOLUME, 0x80000, 0x80000);
    struct Case {
        const char* pszWhat;
        std::vector<DotCandidate> vecCandidates;
        OldLayoutKind eKind;
        ClusterLayout old;
        size_t nOld, nCurrent;
    } cases[] = {
        {"nothing found", {}, OLD_LAYOUT_CURRENT, NONE, 0, 0},
        {"three old folders", {At(OLD, 2), At(OLD, 3), At(OLD, 40)}, OLD_LAYOUT_KNOWN, OLD, 3, 0},
        {"file bytes that look like a folder do not count",
         {At(OLD, 2), Stray(200704, 0x1234), At(OLD, 3), Stray(5 << 20, 7), At(OLD, 40)},
         OLD_LAYOUT_KNOWN, OLD, 3, 0},
        {"folders in use now do not count",
         {At(OLD, 2), At(OLD, 3), At(BIG, 9, false), At(BIG, 10, false), At(BIG, 11, false)},
         OLD_LAYOUT_KNOWN, OLD, 2, 0},
        {"deleted folders made after the format beside the old ones",
         {At(CURRENT, 5), At(OLD, 2), At(CURRENT, 9), At(CURRENT, 12), At(OLD, 3)},
         OLD_LAYOUT_KNOWN, OLD, 2, 3},
        {"the largest cluster size", {At(BIG, 2), At(BIG, 3)}, OLD_LAYOUT_KNOWN, BIG, 2, 0},
        {"a format with the same layout", {At(CURRENT, 2), At(CURRENT, 3), At(CURRENT, 70)}, OLD_LAYOUT_CURRENT,
         NONE, 0, 3},
        {"one lost folder of the same layout", {At(CURRENT, 3)}, OLD_LAYOUT_CURRENT, NONE, 0, 1},
        {"the same layout, and a stray", {At(CURRENT, 3), At(CURRENT, 4), Stray(200704, 0x1234)},
         OLD_LAYOUT_CURRENT, NONE, 0, 2},
        {"one folder off the current layout", {At(OLD, 7)}, OLD_LAYOUT_UNKNOWN, NONE, 0, 0},
        {"two folders that disagree", {Stray(300 * 2048 + 83968, 1000), Stray(500 * 2048 + 83968, 1500)},
         OLD_LAYOUT_UNKNOWN, NONE, 0, 0},
        {"two layouts on as many folders", {At(OLD, 2), At(OLD, 3), At(BIG, 2), At(BIG, 3)}, OLD_LAYOUT_UNKNOWN,
         NONE, 0, 0},
        {"no room for a boot sector and a FAT before the data",
         {Stray(512, 2), Stray(1024, 3)}, OLD_LAYOUT_UNKNOWN, NONE, 0, 0},
        {"only folders in use", {At(OLD, 2, false), At(OLD, 3, false)}, OLD_LAYOUT_CURRENT, NONE, 0, 0},
        {"the folders of a disk image kept on it: no format of the volume puts data so near its start",
         {At(IMAGE, 2), At(IMAGE, 3), At(IMAGE, 9)}, OLD_LAYOUT_CURRENT, NONE, 0, 0},
        {"a disk image's folders beside the old ones",
         {At(IMAGE, 2), At(IMAGE, 3), At(IMAGE, 9), At(OLD, 2), At(OLD, 3)}, OLD_LAYOUT_KNOWN, OLD, 2, 0},
        {"a lone folder that one layout alone would place", {At(LONE, 994)}, OLD_LAYOUT_UNKNOWN, NONE, 0, 0},
    };
    // Every case is judged against the same current layout and volume size.
    for (const Case& c : cases) {
        OldLayoutVerdict v = WorkOutOldLayout(c.vecCandidates, CURRENT, VOLUME);
        EXPECT_EQ(v.eKind, c.eKind) << c.pszWhat;
        // SamePlaces compares where clusters lie, so a verdict with no old layout must match NONE.
        EXPECT_TRUE(v.old.SamePlaces(c.old)) << c.pszWhat;
        EXPECT_EQ(v.nOldFolders, c.nOld) << c.pszWhat;
        EXPECT_EQ(v.nCurrentFolders, c.nCurrent) << c.pszWhat;
    }
}

// Checks whether any format of a volume this size, with 512-byte sectors, could put data at the
// given byte with the given cluster size.
TEST(OldLayout, AFormatOfTheVolumeCouldHaveMadeTheLayout)
{
    const struct {
        const char* pszWhat;
        uint64_t ullVolume, ullClusterBytes, ullDataStart;
        bool bCould;
    } cases[] = {
        {"mkfs.fat FAT16, 2 KiB clusters, 32 MiB", 32 << 20, 2048, 83968, true},
        {"two FATs of 64,000 entries do not fit before byte 40,960", 32 << 20, 512, 40960, false},
        {"FAT32 of 4 KiB clusters on 512 MiB, data aligned on 4 MiB", 512ull << 20, 4096, 4 << 20, true},
        {"FAT32 of 4 KiB clusters on 512 MiB, data 40 MiB in", 512ull << 20, 4096, 40 << 20, false},
        {"a FAT16 of 16 KiB clusters, data 12 MiB in", 512ull << 20, 16384, 12 << 20, false},
        {"FAT12, 512 KiB clusters aligned on one", 32 << 20, 0x80000, 0x80000, true},
        {"data not on a sector", 32 << 20, 2048, 83968 + 100, false},
    };
    // Each case's layout is built by LayoutOnVolume from the same volume size that FormatCouldMake
    // is given.
    for (const auto& c : cases)
        EXPECT_EQ(FormatCouldMake(LayoutOnVolume(c.ullVolume, c.ullClusterBytes, c.ullDataStart), c.ullVolume, 512),
                  c.bCould)
            << c.pszWhat;
}

// PlaceCandidate returns the layout a candidate belongs to and writes the cluster that owns it to
// its last argument.
TEST(OldLayout, EachCandidateIsTakenByTheLayoutItLiesBy)
{
    // current is left default, as the verdict of a volume with no old layout found.
    OldLayoutVerdict current, known, unknown;
    known.eKind = OLD_LAYOUT_KNOWN;
    known.old = OLD;
    known.nOldFolders = 3;
    known.nCurrentFolders = 1;
    unknown.eKind = OLD_LAYOUT_UNKNOWN;
    // Old 2 KiB clusters from byte 94,208: its cluster 12 begins where the
    // current cluster 12 does, at byte 114,688.
    const ClusterLayout BESIDE = LayoutOnVolume(VOLUME, 2048, 94208);
    // At(BESIDE, 12) is 94,208 + 10 × 2,048 = 114,688, the same byte as CURRENT's cluster 12 at
    // 32,768 + 10 × 8,192.
    const DotCandidate both = At(BESIDE, 12);
    // Stops the test if the shared start no longer holds, since the two "placed by both" cases
    // rest on it.
    ASSERT_TRUE(CURRENT.Places(both.ullPos, 12));
    // beside counts 3 old folders against 1 current, and the old layout wins; besideFewer ties at
    // 2 and 2, and the current layout wins.
    OldLayoutVerdict beside = known, besideFewer = known;
    beside.old = besideFewer.old = BESIDE;
    besideFewer.nOldFolders = 2;
    besideFewer.nCurrentFolders = 2;
    // The two geometries differ only in FAT width. A FAT16 candidate at the data start is owned by
    // the cluster its "." names (40), a FAT32 one by the cluster it lies in (2).
    const FatGeometry g16 = CurrentGeometry(FAT_WIDTH_16), g32 = CurrentGeometry(FAT_WIDTH_32);
    struct Case {
        const char* pszWhat;
        // Held by reference, binding to the locals above that outlive the loop.
        const OldLayoutVerdict& verdict;
        const FatGeometry& g;
        DotCandidate cand;
        CandidatePlace ePlace;
        uint32_t dwOwn;
    } cases[] = {
        {"current folder", current, g16, At(CURRENT, 9), PLACE_CURRENT, 9},
        {"current folder, old layout known", known, g16, At(CURRENT, 9), PLACE_CURRENT, 9},
        {"current folder, old layout not known", unknown, g32, At(CURRENT, 9), PLACE_CURRENT, 9},
        {"old folder", known, g16, At(OLD, 5), PLACE_OLD, 5},
        {"old folder in use now", known, g16, At(OLD, 5, false), PLACE_OLD, 5},
        {"placed by both, more folders by the old", beside, g16, both, PLACE_OLD, 12},
        {"placed by both, as many by the current", besideFewer, g16, both, PLACE_CURRENT, 12},
        {"FAT16 as it always was: the cluster that \".\" names", current, g16, Stray(CURRENT.ullDataStart, 40),
         PLACE_CURRENT, 40},
        {"FAT32 as it always was: the cluster it lies in", current, g32, Stray(CURRENT.ullDataStart, 40),
         PLACE_CURRENT, 2},
        {"off the cluster starts", current, g16, Stray(CURRENT.ullDataStart + 512, 40), PLACE_NONE, 0},
        {"a stray, old layout known", known, g16, Stray(CURRENT.ullDataStart, 40), PLACE_NONE, 40},
        {"a stray, old layout not known", unknown, g16, Stray(CURRENT.ullDataStart + 512, 40), PLACE_UNKNOWN, 40},
        {"in use, old layout not known", unknown, g16, Stray(CURRENT.ullDataStart + 512, 40, false), PLACE_NONE,
         40},
    };
    for (const Case& c : cases) {
        // Seeded with a value no case expects, so an unwritten result shows; it is checked only
        // when a place is given.
        uint32_t dwOwn = 0xFFFFFFFF;
        EXPECT_EQ(PlaceCandidate(c.verdict, c.g, c.cand, dwOwn), c.ePlace) << c.pszWhat;
        if (c.ePlace != PLACE_NONE) {
            EXPECT_EQ(dwOwn, c.dwOwn) << c.pszWhat;
        }
    }
}

// Cluster 2 starts at OLD's data start and cluster 9 seven clusters later; (33,554,432 − 83,968) /
// 2,048 = 16,343 whole clusters fit.
TEST(OldLayout, TheOldClustersFitWholeInTheVolume)
{
    EXPECT_EQ(OLD.ClusterOffset(2), 83968u);
    EXPECT_EQ(OLD.ClusterOffset(9), 83968u + 7 * 2048);
    EXPECT_EQ(OLD.ullClusterCount, (VOLUME - 83968) / 2048);
    EXPECT_TRUE(CurrentGeometry(FAT_WIDTH_16).layout.SamePlaces(CURRENT));
}
