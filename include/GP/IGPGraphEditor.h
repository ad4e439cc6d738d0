#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"

class CGraphTexter;

// The text editing part of a graph plotter, told by the text of the object being edited.
// Not counted: the plotter outlives every text it edits. Arguments are borrowed for the
// call. User-interface thread only.
class IGPGraphEditor
{
public:
    // The texter asks for the rectangle (in text coordinates) to be drawn again.
    virtual void OnTextRedraw(IGPSurface* context, CGraphTexter* texter, const CGPRect* rect) = 0;
    // The caret of the texter moved.
    virtual void OnTextCaret(CGraphTexter* texter, int32_t first, int32_t second) = 0;
    // The text changed: the graph is modified.
    virtual void OnTextChanged() = 0;

protected:
    ~IGPGraphEditor() = default;
};
