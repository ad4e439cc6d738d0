#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QXV/IQXVObject.h"

class IGPMapArea;

// An image map: areas, each a region measured in pixels or in fractions of the map's shown
// size. Counted; the user-interface thread.
class IGPMap : public IQXVObject
{
public:
    // The first area whose region holds the point of a map shown width x height (the point
    // converted to the area's unit first); borrowed, valid while the map lives. Null when the
    // map has no area, when width or height is 0, or when no area holds the point.
    virtual IGPMapArea* HitTest(const CGPPoint& point, int32_t width, int32_t height) = 0;
    // Appends an area of the id, unit kind and one-rectangle region, asked after the areas
    // before it; borrowed, valid while the map lives. Null when memory runs out or when the
    // map keeps no areas of its own.
    virtual IGPMapArea* AddArea(uint32_t id, uint32_t unit, const CGPRect& region) = 0;

protected:
    ~IGPMap() = default;
};
