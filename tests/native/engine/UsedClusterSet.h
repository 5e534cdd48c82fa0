// Which clusters a volume marks in use, given as a set: what the copies and
// the growth rule ask of a volume, without one.
#pragma once

#include <cstdint>
#include <set>
#include <utility>

#include "fat/ClusterChain.h"

class CUsedClusterSet : public IClusterUse {
public:
    explicit CUsedClusterSet(std::set<uint32_t> setUsed) : m_setUsed(std::move(setUsed)) {}
    bool InUse(uint32_t c, bool& bUsed) override
    {
        bUsed = m_setUsed.count(c) != 0;
        return true;
    }

private:
    std::set<uint32_t> m_setUsed;
};
