#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "GP/GPLayouterParams.h"
#include "GP/IGPLayouter.h"

// The layouter of a flip: the current child alone, or every child stacked.
// Every argument is borrowed for the call. A measure leaves 0 x 0 and an arrange answers
// the rectangle's length of its pass when the widget gives no seat iterator. Arrange
// operations answer the length the children used less what their own passes reported.
// User-interface thread.
class IGPLayouterFlip : public IGPLayouter
{
public:
    virtual bool IsStacked(const FlipLayouterParams* params) = 0;
    virtual void Measure(IGPWidgetImpl* flip, ArrangeContext* frame, int32_t* width, int32_t* height,
                         FlipLayouterParams* params) = 0;
    virtual int32_t ArrangeHorz(IGPWidgetImpl* flip, const CGPRect* rect, FlipLayouterParams* params,
                                ArrangeContext* context, ArrangeContext* pass) = 0;
    virtual int32_t ArrangeVert(IGPWidgetImpl* flip, const CGPRect* rect, FlipLayouterParams* params,
                                ArrangeContext* context, ArrangeContext* pass) = 0;
    virtual ~IGPLayouterFlip() = default;
};
