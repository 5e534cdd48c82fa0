// The rules of the three-state check boxes of the folder trees, over any
// tree that answers five questions (first child, next sibling, parent,
// state, set state), so that the window and the native tests share them.
// The walks are loops, not recursion: a damaged volume can give folder
// trees thousands of levels deep.
#pragma once

// The check state of a tree item or a list row: its state-image index.
const int CHECK_STATE_NONE = 0;      // no box; ends the upward update
const int CHECK_STATE_UNCHECKED = 1;
const int CHECK_STATE_CHECKED = 2;
const int CHECK_STATE_PARTIAL = 3;   // some but not all children checked

// The state a toggle gives an item and its subtree: a checked item is
// unchecked, an unchecked or partly checked one checked.
inline int ToggledCheckState(int nState)
{
    return nState == CHECK_STATE_CHECKED ? CHECK_STATE_UNCHECKED : CHECK_STATE_CHECKED;
}

// A parent's state from what its direct children hold: on = some child is
// checked or partly checked, off = some child is unchecked or partly
// checked.
inline int CheckStateFromChildren(bool bOn, bool bOff)
{
    if (bOn && bOff)
        return CHECK_STATE_PARTIAL;
    if (bOn)
        return CHECK_STATE_CHECKED;
    if (bOff)
        return CHECK_STATE_UNCHECKED;
    return CHECK_STATE_NONE;
}

// TTree has a type Item (null/0 = none) and Item FirstChild(Item),
// Item NextSibling(Item), Item Parent(Item), int GetState(Item),
// void SetState(Item, int).

// The item and then, depth-first in child order, every item below it.
template <class TTree>
void SetSubtreeCheckState(TTree& tree, typename TTree::Item item, int nState)
{
    tree.SetState(item, nState);
    typename TTree::Item cur = tree.FirstChild(item);
    while (cur) {
        tree.SetState(cur, nState);
        typename TTree::Item child = tree.FirstChild(cur);
        if (child) {
            cur = child;
            continue;
        }
        // Climb until an item with a next sibling, never above the start.
        while (cur && cur != item) {
            typename TTree::Item next = tree.NextSibling(cur);
            if (next) {
                cur = next;
                break;
            }
            cur = tree.Parent(cur);
        }
        if (!cur || cur == item)
            break;
    }
}

// Every ancestor from the item's parent upward takes the state its direct
// children give it; an ancestor without a box ends the walk.
template <class TTree>
void UpdateAncestorCheckStates(TTree& tree, typename TTree::Item item)
{
    for (typename TTree::Item p = tree.Parent(item); p; p = tree.Parent(p)) {
        if (tree.GetState(p) == CHECK_STATE_NONE)
            break;
        bool bOn = false;
        bool bOff = false;
        for (typename TTree::Item c = tree.FirstChild(p); c; c = tree.NextSibling(c)) {
            int s = tree.GetState(c);
            bOn = bOn || s == CHECK_STATE_CHECKED || s == CHECK_STATE_PARTIAL;
            bOff = bOff || s == CHECK_STATE_UNCHECKED || s == CHECK_STATE_PARTIAL;
        }
        tree.SetState(p, CheckStateFromChildren(bOn, bOff));
    }
}

// One click on an item's box: false (and nothing changed) for an item
// without a box.
template <class TTree>
bool ToggleCheckState(TTree& tree, typename TTree::Item item)
{
    int nState = tree.GetState(item);
    if (nState == CHECK_STATE_NONE)
        return false;
    SetSubtreeCheckState(tree, item, ToggledCheckState(nState));
    UpdateAncestorCheckStates(tree, item);
    return true;
}
