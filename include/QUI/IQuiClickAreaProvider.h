#pragma once

#include <cstdint>

#include "QXV/IQXVObject.h"

class CGPPoint;

// Maps a clicker's click to an area object, implemented by the application. The clicker
// holds it with a reference; user-interface thread only.
class IQuiClickAreaProvider : public IQXVObject
{
public:
    // point: relative to the clicker's corner; width and height: the clicker's size; extra:
    // the input record's extra object (borrowed). Answers the area with one reference for
    // the caller, or null for none.
    virtual IQXVObject* GetArea(const CGPPoint& point, int32_t width, int32_t height, IQXVObject* extra) = 0;

protected:
    ~IQuiClickAreaProvider() = default;
};
