#include "VolumeUse.h"

bool VolumeBytesInUse(const FatVolumeRef& v, IClusterMap& map, uint64_t ullPos, uint64_t cb, bool& bUsed)
{
    const ClusterLayout& layout = v.geometry.layout;
    bUsed = true;
    if (ullPos < layout.ullDataStart)
        return true;
    bUsed = false;
    if (cb == 0)
        return true;
    // As many clusters as the bytes span, and none past the volume's last.
    const uint64_t ullLast = layout.ClusterHolding(ullPos + cb - 1);
    for (uint64_t c = layout.ClusterHolding(ullPos); c <= ullLast && layout.IsDataCluster(c); ++c) {
        if (!FatEntryInUse(map, uint32_t(c), bUsed))
            return false;
        if (bUsed)
            return true;
    }
    return true;
}
