#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"
#include "GP/ForwardGP.h"
#include "QXV/IQXVObject.h"

// The widget-side drag callback: what a widget drag carries and shows is decided by it. A
// public control or a dragger widget holds it with a reference. Arguments are borrowed for
// the call; used on the user-interface thread only.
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
    // The dragger widgets' questions at a press. rect: the widget's seat rectangle in window
    // coordinates; point: the press or pointer point; origin: the seat's corner. The style
    // of the drag (1 pan, 2 rubber band, 3 resize, 4 move, 5 selection resize, 6 platform
    // drag; other values apply nothing), the size type under the point (0-3 edges left,
    // top, right, bottom; 5-8 corners top-left, bottom-left, top-right, bottom-right; 4 and
    // 9 none), and the pixels the pointer must move before a style's drag starts.
    virtual uint8_t GetStyleForPress(const CGPRect* rect, const CGPPoint* point, const CGPPoint* origin) = 0;
    virtual uint8_t GetSizeTypeAt(const CGPRect* rect, const CGPPoint* point, const CGPPoint* origin) = 0;
    // At a press that moves seats: the widgets the drag carries along with the pressed one.
    // Answers an array in the callee's storage, valid until the next call or until the
    // callee is released, and writes its length to *count; 0 and null for none. Entries may
    // be null.
    virtual IGPWidgetImpl* const* GetDraggedWidgets(int32_t* count) = 0;
    // At a press that moves seats: the widget the press at the point concerns, written to
    // *widget (borrowed; null for none), and a result, nonzero when the drag moves that
    // widget's seat in place of the dragger's own.
    virtual int32_t GetWidgetAt(const CGPPoint* point, IGPWidgetImpl** widget) = 0;
    virtual uint8_t GetThreshold(uint8_t style) = 0;
    // The platform drag of the widget id ended with a drop, was cancelled, or is over (told
    // once, after the drop or the cancellation).
    virtual void OnDropped(uint32_t id) = 0;
    virtual void OnCancelled(uint32_t id) = 0;
    virtual void OnDragEnded(uint32_t id) = 0;

protected:
    ~IGPWidgetDragger() = default;
};
