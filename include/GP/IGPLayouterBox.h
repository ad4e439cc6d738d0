#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "GP/GPLayouterParams.h"
#include "GP/IGPLayouter.h"

// The layouter of a box: a row (or column) of children along the box's direction.
// Every argument is borrowed for the call. A measure leaves 0 x 0 and an arrange answers
// the rectangle's length of its pass when the widget gives no seat iterator. Arrange
// operations answer the length the children used less what their own passes reported.
// User-interface thread.
class IGPLayouterBox : public IGPLayouter
{
public:
    // The preferred content size; writes the largest reserves into params.
    virtual void Measure(IGPWidgetImpl* box, ArrangeContext* frame, int32_t* width, int32_t* height,
                         BoxLayouterParams* params) = 0;
    // The seat at record->offset along the box: the record gets it and its start, and its
    // widget locates the rest of the offset. True when a seat was found.
    virtual bool LocateAt(IGPWidgetImpl* box, BoxLayouterParams* params, LayouterLocateRecord* record) = 0;
    virtual int32_t ArrangeHorz(IGPWidgetImpl* box, const CGPRect* rect, BoxLayouterParams* params,
                                ArrangeContext* context, ArrangeContext* pass) = 0;
    virtual int32_t ArrangeVert(IGPWidgetImpl* box, const CGPRect* rect, BoxLayouterParams* params,
                                ArrangeContext* context, ArrangeContext* pass) = 0;
    virtual ~IGPLayouterBox() = default;
};
