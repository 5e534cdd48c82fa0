// Which bytes of a FAT volume are in use now, whatever layout they are
// read by: its reserved sectors, FATs and FAT16 root region always, and the
// clusters its FAT marks. The unformat sweep and the copies of what it
// found judge the clusters of the layout a volume had before a format by
// it.
#pragma once

#include <cstdint>

#include "ClusterChain.h"
#include "ClusterLayout.h"
#include "FatVolume.h"

// Whether any byte of [ullPos, ullPos + cb) is in use on the volume now.
// Bytes past its last cluster are used by nothing. False when the FAT
// cannot be read.
bool VolumeBytesInUse(const FatVolumeRef& v, IClusterMap& map, uint64_t ullPos, uint64_t cb, bool& bUsed);

// The clusters of a layout, judged against the volume as it is now.
class CLayoutClusterUse : public IClusterUse {
public:
    CLayoutClusterUse(const FatVolumeRef& v, const ClusterLayout& layout) : m_v(v), m_layout(layout), m_map(v) {}
    bool InUse(uint32_t c, bool& bUsed) override
    {
        return VolumeBytesInUse(m_v, m_map, m_layout.ClusterOffset(c), m_layout.ullClusterBytes, bUsed);
    }

private:
    const FatVolumeRef& m_v;
    ClusterLayout m_layout;
    CFatChainMap m_map;
};
