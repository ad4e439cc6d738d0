#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"
#include "GP/ForwardGP.h"
#include "QXV/IQXVObject.h"

// The widget-side drag callback: what a widget drag carries and shows is decided by it. A
// public control or a dragger widget holds it with a reference. Arguments are borrowed for
// the call; used on the user-interface thread only. The dragger widgets' own operations
// (styles, size types, thresholds and the drag's outcome) come with them.
class IGPWidgetDragger : public IQXVObject
{
public:
    // Fills the payload of a drag of the widget id or drag style, and writes the effects the
    // drag allows (1 copy, 2 move) into *allowedEffects.
    virtual void FillDragData(uint32_t id, IBDDragData* data, uint32_t* allowedEffects) = 0;
    // The image shown while dragging out of the window. Answers 1 to ask for a snapshot of
    // the window under the drag's rectangle; otherwise *image (null on entry) may receive
    // an image, and *owned tells whether the caller takes over a reference to it.
    virtual int GetDragImage(IGPWindow* window, IGPBitmap** image, bool* owned) = 0;

protected:
    ~IGPWidgetDragger() = default;
};
