#pragma once

#include "GP/ForwardGP.h"

// The root of the layouter interfaces: a stateless object that sizes and places the seats
// of a layout in each arrangement pass. Each widget family has its own interface derived
// from this one; the widget makes its layouter on first need and frees it when it made it
// itself. Not counted. User-interface thread only.
class IGPLayouter
{
public:
    // Information about the layouter; null for every default layouter.
    virtual void* GetInfo() = 0;

protected:
    ~IGPLayouter() = default;
};
