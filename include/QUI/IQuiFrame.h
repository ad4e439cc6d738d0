#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiControlY.h"

// The "frame" control: a bordered panel with a caption and a body that the user moves by
// its caption and, when resizable, resizes by its border. The order of the operations is
// part of the contract between separately built libraries.
//
// Callers that speak of a caption "on top" and of option bits use these operations: caption
// on top is SetCaptionSide(1) (the side a new frame has), at the bottom SetCaptionSide(3);
// the option bits are the drag types SetResizable and SetOffsetDragEnabled.
class IQuiFrame : public IQuiControlY
{
public:
    // The public controls of the frame's decorations, made on first request, named
    // "frame_border", "frame_background" and "frame_cover"; the same control every time.
    // Borrowed: the frame owns them.
    virtual IQuiControl* GetBorder() = 0;
    virtual IQuiControl* GetBackground() = 0;
    virtual IQuiControl* GetCover() = 0;
    // The box's last seat when the caption side is 2 or 3, else its first; borrowed.
    virtual IGPWidgetSeat* GetCaptionSeat() = 0;
    // The caption seat's control; null when it holds none. Borrowed.
    virtual IQuiControl* GetCaptionControl() = 0;
    // The control's widget goes into the caption seat; null changes nothing.
    virtual void SetCaptionControl(IQuiControl* control) = 0;
    // The other seat, its control and its setter, as for the caption.
    virtual IGPWidgetSeat* GetBodySeat() = 0;
    virtual IQuiControl* GetBodyControl() = 0;
    virtual void SetBodyControl(IQuiControl* control) = 0;
    // 0 and 1 put the caption first, 2 and 3 last; other values and the current side change
    // nothing.
    virtual uint8_t GetCaptionSide() = 0;
    virtual void SetCaptionSide(uint8_t side) = 0;
    // Drag type 3: a press on the border resizes the frame.
    virtual bool IsResizable() = 0;
    virtual void SetResizable(bool resizable) = 0;
    // Drag type 4.
    virtual bool IsOffsetDragEnabled() = 0;
    virtual void SetOffsetDragEnabled(bool enabled) = 0;
    // Set: drags are measured from where they started rather than step by step.
    virtual bool GetDeltaFromOrigin() = 0;
    virtual void SetDeltaFromOrigin(bool fromOrigin) = 0;

protected:
    ~IQuiFrame() = default;
};
