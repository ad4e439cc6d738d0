#pragma once

#include <cstdint>

#include "QXV/IQXVObject.h"

class CGPPoint;

// Tells a clicker which area of its widget a button event hit. Held with a reference by the
// clicker; user-interface thread only.
class IGPAreaSupplier : public IQXVObject
{
public:
    // point: relative to the widget's seat corner; width and height: the seat's size;
    // value: the input record's value. Answers the area number, 0 for none.
    virtual int32_t GetAreaAt(const CGPPoint& point, int32_t width, int32_t height, uint32_t value) = 0;

protected:
    ~IGPAreaSupplier() = default;
};
