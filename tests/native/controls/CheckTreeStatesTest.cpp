/*
 * Tri-state check logic on a tree. ToggleCheckState flips an item, sets its whole subtree, then
 * recomputes each ancestor from its direct children with CheckStateFromChildren. The climb stops
 * at the first ancestor without a box, and the walks avoid recursion. CTestTree supplies the tree
 * calls the functions use: first child, next sibling, parent, and getting or setting a state, with
 * item 0 meaning none.
 */
#include "CheckTreeStates.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A tree of numbered items (0 = none); item 1 is the root.
class CTestTree {
public:
    typedef int Item;
    struct Node {
        int nParent = 0;
        std::vector<int> vecChildren;
        int nState = CHECK_STATE_UNCHECKED;
    };
    // Item 0 stands for none and item 1 is the root, so the list starts with both; Add numbers new
    // items from 2 upward.
    std::vector<Node> nodes = std::vector<Node>(2);
    int nSets = 0;

    int Add(int nParent, int nState = CHECK_STATE_UNCHECKED)
    {
        nodes.push_back(Node());
        int n = (int)nodes.size() - 1;
        nodes[n].nParent = nParent;
        nodes[n].nState = nState;
        nodes[nParent].vecChildren.push_back(n);
        return n;
    }
    Item FirstChild(Item h) const { return nodes[h].vecChildren.empty() ? 0 : nodes[h].vecChildren.front(); }
    // Scans the parent's child list. The last child, and the root (which no list holds), both give
    // 0.
    Item NextSibling(Item h) const
    {
        const std::vector<int>& sib = nodes[nodes[h].nParent].vecChildren;
        for (size_t i = 0; i + 1 < sib.size(); ++i)
            if (sib[i] == h)
                return sib[i + 1];
        return 0;
    }
    Item Parent(Item h) const { return nodes[h].nParent; }
    int GetState(Item h) const { return nodes[h].nState; }
    void SetState(Item h, int n)
    {
        nodes[h].nState = n;
        ++nSets;
    }
    // States of items 1..n as digits, for compact expectations.
    std::string States() const
    {
        std::string s;
        for (size_t i = 1; i < nodes.size(); ++i)
            s += char('0' + nodes[i].nState);
        return s;
    }
};

// root(1) ─ a(2) ─ a1(4), a2(5) ─ a2x(7)
//         └ b(3) ─ b1(6)
CTestTree SmallTree()
{
    CTestTree t;
    t.nodes[1].nState = CHECK_STATE_UNCHECKED;
    int a = t.Add(1);
    int b = t.Add(1);
    t.Add(a);
    int a2 = t.Add(a);
    t.Add(b);
    t.Add(a2);
    return t;
}

} // namespace

TEST(CheckTreeStates, ParentFromChildrenTable)
{
    EXPECT_EQ(CHECK_STATE_PARTIAL, CheckStateFromChildren(true, true));
    EXPECT_EQ(CHECK_STATE_CHECKED, CheckStateFromChildren(true, false));
    EXPECT_EQ(CHECK_STATE_UNCHECKED, CheckStateFromChildren(false, true));
    EXPECT_EQ(CHECK_STATE_NONE, CheckStateFromChildren(false, false));
}

TEST(CheckTreeStates, TogglesFromEveryStartingState)
{
    struct Case {
        int nBefore;
        bool bChanged;
        const char* pszAfter;  // items 1..7
    } cases[] = {
        { CHECK_STATE_UNCHECKED, true, "3212212" },
        { CHECK_STATE_PARTIAL, true, "3212212" },
        { CHECK_STATE_CHECKED, true, "1111111" },
        { CHECK_STATE_NONE, false, "1011111" },
    };
    // From unchecked or partial, a and its subtree (2, 4, 5, 7) become checked, and the root turns
    // partial because b is unchecked. From checked, all are unchecked. A box-less a is left alone
    // and false is returned.
    for (const Case& c : cases) {
        CTestTree t = SmallTree();
        t.nodes[2].nState = c.nBefore;
        if (c.nBefore == CHECK_STATE_CHECKED)
            for (int i : { 4, 5, 7 })
                t.nodes[i].nState = CHECK_STATE_CHECKED;
        EXPECT_EQ(c.bChanged, ToggleCheckState(t, 2)) << c.nBefore;
        EXPECT_EQ(c.pszAfter, t.States()) << c.nBefore;
    }
}

TEST(CheckTreeStates, ParentCheckedOnceEverySiblingIsChecked)
{
    CTestTree t = SmallTree();
    ToggleCheckState(t, 2);
    EXPECT_EQ(CHECK_STATE_PARTIAL, t.GetState(1));
    // b's toggle checks 3 and 6, so both of the root's children are checked and the root turns
    // checked.
    ToggleCheckState(t, 3);
    EXPECT_EQ("2222222", t.States());
}

TEST(CheckTreeStates, UncheckingTheOnlyCheckedChildUnchecksUpToTheTop)
{
    CTestTree t = SmallTree();
    // Checking 7 checks a2, its only child. a then has a1 unchecked and a2 checked, so it is
    // partial, and so is the root.
    ToggleCheckState(t, 7);
    EXPECT_EQ("3311212", t.States());  // a2 checked, a and root partly
    ToggleCheckState(t, 7);
    EXPECT_EQ("1111111", t.States());
}

TEST(CheckTreeStates, AncestorWithoutBoxStopsTheWalk)
{
    CTestTree t = SmallTree();
    t.nodes[2].nState = CHECK_STATE_NONE;  // a has no box
    ToggleCheckState(t, 5);
    EXPECT_EQ(CHECK_STATE_NONE, t.GetState(2));
    EXPECT_EQ(CHECK_STATE_UNCHECKED, t.GetState(1));  // never reached
    EXPECT_EQ(CHECK_STATE_CHECKED, t.GetState(7));
}

TEST(CheckTreeStates, ParentLooksAtDirectChildrenOnly)
{
    // A child without a box counts neither way; a partly checked child both.
    CTestTree t;
    int a = t.Add(1, CHECK_STATE_NONE);
    t.Add(a, CHECK_STATE_CHECKED);
    int b = t.Add(1, CHECK_STATE_UNCHECKED);
    int b1 = t.Add(b, CHECK_STATE_UNCHECKED);
    // b becomes checked once b1 is. With a counted neither way, the root follows b alone.
    ToggleCheckState(t, b1);
    EXPECT_EQ(CHECK_STATE_CHECKED, t.GetState(b));
    EXPECT_EQ(CHECK_STATE_CHECKED, t.GetState(1));
}

TEST(CheckTreeStates, SubtreeWalkStaysInsideTheSubtree)
{
    CTestTree t = SmallTree();
    // From 5 the walk covers 5 and 7 only, never b's items, and this call does not update
    // ancestors a and root.
    SetSubtreeCheckState(t, 5, CHECK_STATE_CHECKED);
    EXPECT_EQ("1111212", t.States());
    SetSubtreeCheckState(t, 4, CHECK_STATE_CHECKED);  // a leaf with a next sibling
    EXPECT_EQ("1112212", t.States());
}

TEST(CheckTreeStates, DeepTreesNeedNoRecursion)
{
    // A damaged volume can nest folders this deep; a recursive walk would
    // overflow the stack long before.
    CTestTree t;
    const int DEPTH = 200000;
    int h = 1;
    for (int i = 0; i < DEPTH; ++i)
        h = t.Add(h);
    // Checking item 2 must reach the bottom of the chain and the root; unchecking the bottom must
    // then climb all 200000 levels back.
    ToggleCheckState(t, 2);
    EXPECT_EQ(CHECK_STATE_CHECKED, t.GetState(h));
    EXPECT_EQ(CHECK_STATE_CHECKED, t.GetState(1));
    ToggleCheckState(t, h);
    EXPECT_EQ(CHECK_STATE_UNCHECKED, t.GetState(1));
}
