/*
 * Tests how CDeletedClaims decides whether a deleted record's clusters were taken by another
 * record. Each case adds claims with Add (record number, times, runs, bytes written, cluster size)
 * and then asks TakenByAnother about one record. Clusters count only if they are shared and lie
 * within the written bytes. A match is ignored when the record asked about was created after the
 * other last changed.
 */
#include <gtest/gtest.h>

#include "ntfs/DeletedClaims.h"

namespace {

const uint32_t CLUSTER = 4096;

std::vector<NtfsRun> Runs(std::initializer_list<NtfsRun> runs) { return std::vector<NtfsRun>(runs); }

// Record 1 holds clusters 100-109; record 2 claims clusters of its own,
// with times given as (created, latest). Is record 1 taken?
TEST(DeletedClaims, AFileIsTakenByAnotherOnItsClustersUnlessItWasCreatedAfterTheOtherLastChanged)
{
    const std::vector<NtfsRun> first = Runs({{0, 10, 100, false}});
    // The first ClaimTimes field marks the times as known, and ullOtherBytes limits which of the
    // other record's clusters count.
    const struct {
        const char* pszCase;
        ClaimTimes own, other;
        std::vector<NtfsRun> otherRuns;
        uint64_t ullOtherBytes;
        bool bTaken;
    } cases[] = {
        {"the other made after this one last changed", {true, 10, 20}, {true, 30, 40}, Runs({{0, 2, 108, false}}),
         2 * CLUSTER, true},
        {"this one made after the other last changed", {true, 50, 60}, {true, 30, 40}, Runs({{0, 2, 108, false}}),
         2 * CLUSTER, false},
        {"times that overlap tell nothing", {true, 10, 35}, {true, 30, 40}, Runs({{0, 2, 108, false}}), 2 * CLUSTER,
         true},
        {"the same time tells nothing", {true, 40, 40}, {true, 40, 40}, Runs({{0, 2, 108, false}}), 2 * CLUSTER,
         true},
        {"times not known tell nothing", {true, 50, 60}, {false, 0, 0}, Runs({{0, 2, 108, false}}), 2 * CLUSTER,
         true},
        {"clusters next to them", {true, 10, 20}, {true, 30, 40}, Runs({{0, 5, 110, false}, {5, 5, 90, false}}),
         10 * CLUSTER, false},
        {"a sparse run claims nothing", {true, 10, 20}, {true, 30, 40}, Runs({{0, 10, 0, true}}), 10 * CLUSTER,
         false},
        {"nor do clusters past the written data", {true, 10, 20}, {true, 30, 40},
         Runs({{0, 1, 50, false}, {1, 5, 100, false}}), CLUSTER, false},
        {"one of many further runs", {true, 10, 20}, {true, 30, 40},
         Runs({{0, 1, 10, false}, {1, 1, 1000, false}, {2, 1, 104, false}, {3, 1, 2000, false}}), 4 * CLUSTER, true},
    };
    for (const auto& c : cases) {
        CDeletedClaims claims;
        // Each case starts from a fresh CDeletedClaims, and record 1 adds its own claim, which
        // TakenByAnother skips.
        claims.Add(1, c.own, first, 10 * CLUSTER, CLUSTER);
        claims.Add(2, c.other, c.otherRuns, c.ullOtherBytes, CLUSTER);
        EXPECT_EQ(c.bTaken, claims.TakenByAnother(1, first, 10 * CLUSTER, CLUSTER)) << c.pszCase;
    }
}

TEST(DeletedClaims, AFileIsNeverTakenByItselfNorFoundAmongLongClaimsElsewhere)
{
    // A long claim before many short ones: the search passes those that end
    // before the clusters asked about.
    CDeletedClaims claims;
    const std::vector<NtfsRun> own = Runs({{0, 4, 5000, false}});
    claims.Add(7, {true, 10, 20}, own, 4 * CLUSTER, CLUSTER);
    // This claim covers clusters 10 to 4009 and ends before 5000.
    claims.Add(8, {true, 30, 40}, Runs({{0, 4000, 10, false}}), 4000 * CLUSTER, CLUSTER);
    // These short claims sit at 4100, 4102 and so on up to 4298, all before cluster 5000.
    for (uint64_t i = 0; i < 100; ++i)
        claims.Add(100 + i, {true, 30, 40}, Runs({{0, 1, 4100 + 2 * i, false}}), CLUSTER, CLUSTER);
    EXPECT_FALSE(claims.TakenByAnother(7, own, 4 * CLUSTER, CLUSTER));
    // Cluster 5003 is record 7's fourth, and record 9 was created at 30, after record 7 last
    // changed at 20.
    claims.Add(9, {true, 30, 40}, Runs({{0, 1, 5003, false}}), CLUSTER, CLUSTER);
    EXPECT_TRUE(claims.TakenByAnother(7, own, 4 * CLUSTER, CLUSTER));
    EXPECT_FALSE(claims.TakenByAnother(7, own, 3 * CLUSTER, CLUSTER)); // its first three clusters only
    claims.Clear();
    // Clear drops every claim, record 9's included.
    EXPECT_FALSE(claims.TakenByAnother(7, own, 4 * CLUSTER, CLUSTER));
}

} // namespace
