#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiControlY.h"

class IQuiDraggerCallback;

// The "dragger" control: a drag on it moves, sizes or selects, reported to an application
// callback. The order of the operations is part of the contract between separately built
// libraries.
class IQuiDragger : public IQuiControlY
{
public:
    // The widget's painter when it is a "dragger" painter, else null; borrowed.
    virtual IGPPainter* GetPainter() = 0;
    // Borrowed: it lives in the widget.
    virtual IGPPainterManager* GetPainterManager() = 0;
    // Borrowed; null when none.
    virtual IQuiDraggerCallback* GetCallback() = 0;
    // Takes a reference on the new callback and releases the previous one; the widget's drag
    // handler is the control's adapter while a callback is set, null otherwise.
    virtual void SetCallback(IQuiDraggerCallback* callback) = 0;
    // Bit type of the drag-type mask; types outside 1..29 answer false and change nothing.
    virtual bool IsDragTypeEnabled(uint8_t type) = 0;
    virtual void EnableDragType(uint8_t type, bool enable) = 0;
    // Whether drag offsets are measured from the drag's origin.
    virtual bool GetDeltaFromOrigin() = 0;
    virtual void SetDeltaFromOrigin(bool fromOrigin) = 0;
    // As IQuiButton's.
    virtual bool GetKeepCursor(bool pressed) = 0;
    virtual void SetKeepCursor(bool pressed, bool keep) = 0;

protected:
    ~IQuiDragger() = default;
};
