#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"
#include "GP/ForwardGP.h"
#include "QUI/ForwardQUI.h"
#include "QXV/IQXVObject.h"

class CGPPoint;
class CGPRect;

// A dragger control's callback, implemented by the application: the dragger widget's drag
// questions reach it through the control's adapter. Held with a reference by the control;
// arguments are borrowed for the call; user-interface thread only. The order of the
// operations is part of the contract between separately built libraries.
class IQuiDraggerCallback : public IQXVObject
{
public:
    // Fills the payload of a drag of the id and writes the allowed effects (1 copy, 2 move).
    virtual void FillDragData(uint32_t id, IBDDragData* data, uint32_t* allowedEffects) = 0;
    // The platform drag of the id ended with a drop, was cancelled, or is over.
    virtual void OnDropped(uint32_t id, uint32_t, uint32_t) = 0;
    virtual void OnCancelled(uint32_t id, uint32_t, uint32_t) = 0;
    // true asks for a snapshot of the window under the drag; otherwise *image may receive
    // an image, *owned telling whether the caller takes over a reference to it.
    virtual bool GetDragImage(IGPWindow* window, IGPBitmap** image, bool* owned) = 0;
    virtual void OnDragEnded(uint32_t id, uint32_t, uint32_t) = 0;
    // At a press: the drag style (1 pan, 2 rubber band, 3 resize, 4 move, 5 selection
    // resize, 6 platform drag) and the size type under the point (0-3 edges, 5-8 corners, 4
    // and 9 none). rect: the widget's seat in window coordinates.
    virtual uint8_t GetStyleForPress(const CGPRect* rect, const CGPPoint* point) = 0;
    virtual uint8_t GetSizeTypeAt(const CGPRect* rect, const CGPPoint* point) = 0;
    // The control a drag at the point concerns (borrowed, may stay null) and a result word.
    virtual int32_t GetControlAt(const CGPPoint* point, IQuiControl** control) = 0;
    // The controls a drag carries: their count, then each by index (borrowed, may be null).
    virtual int32_t GetControlCount() = 0;
    virtual IQuiControl* GetControl(int32_t index) = 0;
    // The pixels the pointer moves before a drag of the style starts.
    virtual uint8_t GetThreshold(uint8_t style) = 0;

protected:
    ~IQuiDraggerCallback() = default;
};
