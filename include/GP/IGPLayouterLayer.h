#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "GP/GPLayouterParams.h"
#include "GP/IGPLayouter.h"

// The layouter of a layer: every child over the others in the whole rectangle.
// Every argument is borrowed for the call. A measure leaves 0 x 0 and an arrange answers
// the rectangle's length of its pass when the widget gives no seat iterator. Arrange
// operations answer the length the children used less what their own passes reported.
// User-interface thread.
class IGPLayouterLayer : public IGPLayouter
{
public:
    // reserves (may be null) gets the largest side reserves: left, top, right, bottom.
    virtual void Measure(IGPWidgetImpl* layer, ArrangeContext* frame, int32_t* width, int32_t* height,
                         uint8_t* reserves) = 0;
    virtual int32_t ArrangeHorz(IGPWidgetImpl* layer, const CGPRect* rect, ArrangeContext* context,
                                ArrangeContext* pass) = 0;
    virtual int32_t ArrangeVert(IGPWidgetImpl* layer, const CGPRect* rect, ArrangeContext* context,
                                ArrangeContext* pass) = 0;
    virtual ~IGPLayouterLayer() = default;
};
