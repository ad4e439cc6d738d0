#pragma once

#include <cstdint>

// The fold-node part of the tree layout's seats: what a kind-1 anchoret seated in such a
// seat hands its bound-value hooks to. A seat class that is a fold node derives from it as
// well. User-interface thread only.
class TreeFoldNode
{
public:
    // Whether the node's range is shown expanded.
    virtual bool IsExpanded() = 0;
    // Writes the node's value into *value (never null here).
    virtual void FillValue(int32_t* value) = 0;
    // Moves the node by the pushed value; flag as the action button pushed it.
    virtual void Move(int32_t value, bool flag) = 0;

protected:
    ~TreeFoldNode() = default;
};
