#pragma once

#include <cstdint>

// The room an ellipsis mark needs on one axis, which ellipsis seats ask while they draw:
// the first value bounds the items before the mark, the second those after it, both from
// the draw context's origin. Borrowed by the draw context.
class WidgetEllipsisCallback
{
public:
    virtual void GetRoom(int32_t* first, int32_t* second) = 0;

protected:
    ~WidgetEllipsisCallback() = default;
};
