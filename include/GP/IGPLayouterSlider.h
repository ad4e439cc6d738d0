#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "GP/GPLayouterParams.h"
#include "GP/IGPLayouter.h"

// The layouter of a slider's three parts along its direction. Arrange answers 0.
// Every argument is borrowed for the call. A measure leaves 0 x 0 and an arrange answers
// the rectangle's length of its pass when the widget gives no seat iterator. Arrange
// operations answer the length the children used less what their own passes reported.
// User-interface thread.
class IGPLayouterSlider : public IGPLayouter
{
public:
    virtual void Measure(IGPWidgetImpl* slider, ArrangeContext* frame, int32_t* width, int32_t* height,
                         const SliderLayouterParams* params) = 0;
    virtual int32_t ArrangeHorz(IGPWidgetImpl* slider, const CGPRect* rect,
                                const SliderLayouterParams* params, ArrangeContext* context,
                                ArrangeContext* pass) = 0;
    virtual int32_t ArrangeVert(IGPWidgetImpl* slider, const CGPRect* rect,
                                const SliderLayouterParams* params, ArrangeContext* context,
                                ArrangeContext* pass) = 0;
    virtual ~IGPLayouterSlider() = default;
};
