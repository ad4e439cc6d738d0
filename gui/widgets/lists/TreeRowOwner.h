#pragma once

#include <cstdint>

// What a tree node asks the tree that owns it (its owner widget implements this besides
// the widget interfaces): the row mode (the subtree beside the item rather than below it),
// the row alignment, the defaults of the per-row distances, the left margin, and whether the
// tree draws rows itself. A node whose owner is no tree uses 0 and false for all of them.
class TreeRowOwner
{
public:
    virtual bool IsRowMode() = 0;
    virtual uint8_t GetRowAlign() = 0;
    virtual int8_t GetDefaultGap() = 0;
    virtual int8_t GetDefaultInset() = 0;
    virtual uint8_t GetDefaultIndent() = 0;
    virtual int32_t GetLeftMargin() = 0;
    virtual bool DrawsRows() = 0;

protected:
    ~TreeRowOwner() = default;
};
