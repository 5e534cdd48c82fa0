// The one chain walk of the FAT family, over FATs given as their entries.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "fat/ClusterChain.h"

namespace {

const uint32_t END = 0xFFFFFFFF;

// A FAT given as its entries (absent ones are free); the clusters in
// unreadable cannot be read. Values from 0xFFFFFFF7 on end a chain, as do
// 0, 1 and numbers past ullCount + 1.
class CTableMap : public IClusterMap {
public:
    CTableMap(std::map<uint32_t, uint32_t> entries, std::set<uint32_t> unreadable = {}, uint64_t ullCount = 1u << 20)
        : m_entries(std::move(entries)), m_unreadable(std::move(unreadable)), m_ullCount(ullCount)
    {
    }
    bool EntryOf(uint32_t c, uint32_t& dwEntry) override
    {
        if (m_unreadable.count(c))
            return false;
        auto it = m_entries.find(c);
        dwEntry = it == m_entries.end() ? 0 : it->second;
        return true;
    }
    uint32_t NextOf(uint32_t dwEntry) const override
    {
        return dwEntry >= 2 && dwEntry < 0xFFFFFFF7 && dwEntry <= m_ullCount + 1 ? dwEntry : 0;
    }
private:
    std::map<uint32_t, uint32_t> m_entries;
    std::set<uint32_t> m_unreadable;
    uint64_t m_ullCount;
};

std::vector<uint32_t> Walk(CClusterChain& chain)
{
    std::vector<uint32_t> out;
    do
        out.push_back(chain.Cluster());
    while (chain.Next());
    return out;
}

struct ChainCase {
    const char* what;
    std::map<uint32_t, uint32_t> entries;
    std::set<uint32_t> unreadable;
    uint64_t ullMax;
    std::vector<uint32_t> clusters;
    ClusterChainEnd eEnd;
};

} // namespace

TEST(ClusterChain, EndsWhereTheFatEndsItOrWhereItComesBack)
{
    const ChainCase cases[] = {
        {"end of chain", {{5, 6}, {6, 9}, {9, END}}, {}, 100, {5, 6, 9}, CHAIN_ENDED},
        {"bad cluster", {{5, 6}, {6, 0xFFFFFFF7}}, {}, 100, {5, 6}, CHAIN_ENDED},
        {"free entry", {{5, 6}}, {}, 100, {5, 6}, CHAIN_ENDED},
        {"reserved value 1", {{5, 1}}, {}, 100, {5}, CHAIN_ENDED},
        {"outside the volume", {{5, 6}, {6, (1u << 20) + 2}}, {}, 100, {5, 6}, CHAIN_ENDED},
        {"unreadable FAT", {{5, 6}, {6, 7}}, {6}, 100, {5, 6}, CHAIN_READ_FAILED},
        {"onto itself", {{5, 5}}, {}, 100, {5}, CHAIN_LOOPED},
        {"back to the first", {{5, 6}, {6, 7}, {7, 5}}, {}, 100, {5, 6, 7}, CHAIN_LOOPED},
        {"back to the second", {{5, 6}, {6, 7}, {7, 8}, {8, 6}}, {}, 100, {5, 6, 7, 8}, CHAIN_LOOPED},
        {"a later one onto itself", {{5, 6}, {6, 7}, {7, 7}}, {}, 100, {5, 6, 7}, CHAIN_LOOPED},
        {"far apart", {{5, 70000}, {70000, 64}, {64, 128}, {128, 70000}}, {}, 100, {5, 70000, 64, 128},
         CHAIN_LOOPED},
        {"bound before the end", {{5, 6}, {6, 7}, {7, END}}, {}, 2, {5, 6}, CHAIN_BOUND},
        {"bound of one", {{5, 6}}, {}, 1, {5}, CHAIN_BOUND},
        {"bound at the end", {{5, 6}, {6, END}}, {}, 2, {5, 6}, CHAIN_ENDED},
    };
    for (const ChainCase& k : cases) {
        CTableMap map(k.entries, k.unreadable);
        CClusterChain chain(map, 5, k.ullMax);
        EXPECT_EQ(Walk(chain), k.clusters) << k.what;
        EXPECT_EQ(chain.End(), k.eEnd) << k.what;
        EXPECT_FALSE(chain.Next()) << k.what;
        EXPECT_EQ(chain.End(), k.eEnd) << k.what;
    }
}

TEST(ClusterChain, ALongChainIsWalkedWholeOnce)
{
    // Every cluster of a large volume in one chain: none is taken for one
    // met before, and the walk ends at the chain's end.
    const uint32_t N = 1u << 22;
    class CStraightMap : public IClusterMap {
    public:
        bool EntryOf(uint32_t c, uint32_t& dwEntry) override
        {
            dwEntry = c == N + 1 ? END : c + 1;
            return true;
        }
        uint32_t NextOf(uint32_t dwEntry) const override { return dwEntry == END ? 0 : dwEntry; }
    } map;
    CClusterChain chain(map, 2, N);
    uint64_t n = 1;
    while (chain.Next())
        ++n;
    EXPECT_EQ(n, N);
    EXPECT_EQ(chain.End(), CHAIN_ENDED);
}

TEST(ClusterChain, ALookAheadMeetsWhatTheWalkMeetsNextAndLeavesItWhereItIs)
{
    // 5 -> 6 -> 7 -> 8 -> 6: from 6, the look ahead meets 7 and 8 and ends
    // where 6 comes back, as the walk does after it.
    CTableMap map({{5, 6}, {6, 7}, {7, 8}, {8, 6}});
    CClusterChain chain(map, 5, 100);
    ASSERT_TRUE(chain.Next());
    CClusterChain ahead = chain.Ahead();
    EXPECT_EQ(ahead.Cluster(), 6u);
    EXPECT_EQ(Walk(ahead), (std::vector<uint32_t>{6, 7, 8}));
    EXPECT_EQ(ahead.End(), CHAIN_LOOPED);
    EXPECT_EQ(chain.Cluster(), 6u);
    EXPECT_EQ(Walk(chain), (std::vector<uint32_t>{6, 7, 8}));
    EXPECT_EQ(chain.End(), CHAIN_LOOPED);

    // A look ahead ends at a cluster the walk has passed, and at the walk's bound.
    CTableMap back({{5, 6}, {6, 7}, {7, 5}});
    CClusterChain walk(back, 5, 100);
    ASSERT_TRUE(walk.Next());
    ASSERT_TRUE(walk.Next());
    CClusterChain fromSeven = walk.Ahead();
    EXPECT_FALSE(fromSeven.Next());
    EXPECT_EQ(fromSeven.End(), CHAIN_LOOPED);
    CTableMap straight({{5, 6}, {6, 7}, {7, 8}, {8, END}});
    CClusterChain bounded(straight, 5, 3);
    ASSERT_TRUE(bounded.Next());
    CClusterChain fromSix = bounded.Ahead();
    EXPECT_EQ(Walk(fromSix), (std::vector<uint32_t>{6, 7}));
    EXPECT_EQ(fromSix.End(), CHAIN_BOUND);
}
