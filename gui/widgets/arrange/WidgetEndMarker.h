#pragma once

#include <cstdint>

// Where a run of widgets ends. A routine that draws or arranges a run hangs one in its
// context; an ending anchoret met in the run closes it. Borrowed by the contexts for the
// pass; user-interface thread only.
class WidgetEndMarker
{
public:
    // An ending anchoret closes the run with 1.
    virtual void Close(uint8_t value) = 0;

protected:
    ~WidgetEndMarker() = default;
};
