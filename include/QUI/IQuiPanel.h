#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiControlX.h"

class IGPLayouterPanel;
class CGPRect;

// The "panel" control: children at rectangles of their own, optionally stretched by rules.
// Per-child operations take a seat of this panel; a null seat or a seat of another layout
// reads as nothing and changes nothing. Controls are borrowed for the call. The order of
// the operations is part of the contract between separately built libraries.
class IQuiPanel : public IQuiControlX
{
public:
    // Borrowed; made by the panel when missing.
    virtual IGPLayouterPanel* GetLayouter() = 0;
    // Borrowed: it outlives the control. The same layouter again changes nothing.
    virtual void SetLayouter(IGPLayouterPanel* layouter) = 0;
    // The control's widget after the last child; answers its seat, borrowed (null for a
    // null control).
    virtual IGPWidgetSeat* AddControl(IQuiControl* control, bool userValue) = 0;
    virtual void RemoveControl(IGPWidgetSeat* seat) = 0;
    // Pushes a placement rule (kind 0-5 and its value) onto the seat's rules.
    virtual void AddControlStretch(IGPWidgetSeat* seat, uint8_t ruleType, uint16_t value) = 0;
    // The rectangle kept for the seat; false, *rect untouched, for a seat of another layout.
    virtual bool GetControlRect(IGPWidgetSeat* seat, CGPRect* rect) = 0;
    virtual void SetControlRectLTRB(IGPWidgetSeat* seat, int32_t left, int32_t top, int32_t right,
                                    int32_t bottom) = 0;
    // Nothing for a null rectangle.
    virtual void SetControlRect(IGPWidgetSeat* seat, const CGPRect* rect) = 0;

protected:
    ~IQuiPanel() = default;
};
