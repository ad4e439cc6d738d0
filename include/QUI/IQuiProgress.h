#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiControlX.h"

// The "progress" control: a bar filled to its percent, from the left or, when vertical,
// from the bottom, with an optional "42%" text over it and an optional control under it.
// The order of the operations is part of the contract between separately built libraries.
class IQuiProgress : public IQuiControlX
{
public:
    // The bar's progress painter, borrowed for the control's life.
    virtual IGPPainterProvider* GetPainter() = 0;
    // The margins between the bar and its text.
    virtual void SetTextMargins(int8_t left, int8_t top, int8_t right, int8_t bottom) = 0;
    virtual void SetTextMarginsHV(int8_t horizontal, int8_t vertical) = 0;
    // The control of the bar's text, borrowed; null while the text control is not built.
    virtual IQuiControl* GetTextControl() = 0;
    // Borrowed seats: the bar's seat of the text, the back layer's seat.
    virtual IGPWidgetSeat* GetTextSeat() = 0;
    virtual IGPWidgetSeat* GetBackSeat() = 0;
    // The control of the back layer's widget (none is made), borrowed.
    virtual IQuiControl* GetBackControl() = 0;
    // The back layer takes the control's widget; null empties it.
    virtual void SetBackControl(IQuiControl* control) = 0;
    // 0-100.
    virtual uint16_t GetPercent() = 0;
    // Above 100 stores 100. Updates the text and asks for a deferred redraw.
    virtual void SetPercent(uint16_t percent) = 0;
    // Adds the step, keeping the result in 0-100; then as SetPercent.
    virtual void StepPercent(int16_t step) = 0;
    virtual uint8_t IsVertical() = 0;
    // Asks for no redraw.
    virtual void SetVertical(uint8_t vertical) = 0;
    virtual uint8_t IsShowPercent() = 0;
    // Turned on, the text shows the percent; turned off, the text stays as it is.
    virtual void SetShowPercent(uint8_t show) = 0;

protected:
    ~IQuiProgress() = default;
};
