#pragma once

#include <cstdint>

// What a rectangle search tells its callback when it reaches the window root: the point
// carried up from the asking seat, in window coordinates, the request's rectangle, and two
// words the root leaves 0.
struct GPFoundRect
{
    int32_t x;
    int32_t y;
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
    uint32_t reserved1;
    uint32_t reserved2;
};

// The callback a seat's rectangle search carries up to the window root. The record is
// borrowed for the call; called on the user-interface thread only.
class IGPFindRectCallback
{
public:
    virtual void OnFoundRect(const GPFoundRect* found) = 0;

protected:
    ~IGPFindRectCallback() = default;
};
