// Where the clusters of a FAT-family volume lie: by its boot sector, by the
// layout it had before a format, or by the exFAT cluster heap. Every byte
// position of a cluster, and every cluster of a byte position, is worked
// out here.
#pragma once

#include <cstdint>

// Cluster c (2 .. ullClusterCount + 1) begins at byte
// ullDataStart + (c - 2) * ullClusterBytes.
struct ClusterLayout {
    uint64_t ullClusterBytes = 0;
    uint64_t ullDataStart = 0;
    uint64_t ullClusterCount = 0;

    bool IsDataCluster(uint64_t c) const { return c >= 2 && c - 2 < ullClusterCount; }
    uint64_t ClusterOffset(uint32_t c) const { return ullDataStart + uint64_t(c - 2) * ullClusterBytes; }
    // The cluster that holds byte ullPos, data cluster or not; 0 before
    // the data region.
    uint64_t ClusterHolding(uint64_t ullPos) const
    {
        return ullClusterBytes && ullPos >= ullDataStart ? (ullPos - ullDataStart) / ullClusterBytes + 2 : 0;
    }
    // The cluster that begins at byte ullPos, data cluster or not; 0 where
    // no cluster begins.
    uint64_t ClusterBeginningAt(uint64_t ullPos) const
    {
        const uint64_t c = ClusterHolding(ullPos);
        return c && (ullPos - ullDataStart) % ullClusterBytes == 0 ? c : 0;
    }
    // Whether cluster c begins at byte ullPos.
    bool Places(uint64_t ullPos, uint64_t c) const { return c >= 2 && ClusterBeginningAt(ullPos) == c; }
    // Two layouts put every cluster at the same place.
    bool SamePlaces(const ClusterLayout& o) const
    {
        return ullClusterBytes == o.ullClusterBytes && ullDataStart == o.ullDataStart;
    }
};
