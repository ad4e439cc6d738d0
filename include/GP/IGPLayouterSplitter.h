#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "GP/IGPLayouter.h"

// The layouter of a splitter: its panes and bars along its direction. params is the
// splitter's own record.
// Every argument is borrowed for the call. A measure leaves 0 x 0 and an arrange answers
// the rectangle's length of its pass when the widget gives no seat iterator. Arrange
// operations answer the length the children used less what their own passes reported.
// User-interface thread.
class IGPLayouterSplitter : public IGPLayouter
{
public:
    virtual void Measure(IGPWidgetImpl* splitter, ArrangeContext* frame, int32_t* width, int32_t* height,
                         void* params) = 0;
    virtual int32_t ArrangeHorz(IGPWidgetImpl* splitter, const CGPRect* rect, void* params,
                                ArrangeContext* context, ArrangeContext* pass) = 0;
    virtual int32_t ArrangeVert(IGPWidgetImpl* splitter, const CGPRect* rect, void* params,
                                ArrangeContext* context, ArrangeContext* pass) = 0;
    virtual ~IGPLayouterSplitter() = default;
};
