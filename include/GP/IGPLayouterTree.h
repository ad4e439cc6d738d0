#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "GP/GPLayouterParams.h"
#include "GP/IGPLayouter.h"

// The layouter of a tree's level: its seats flow along the tree's direction from the start.
// Every argument is borrowed for the call. A measure leaves 0 x 0 and an arrange answers
// the rectangle's length of its pass when the widget gives no seat iterator. Arrange
// operations answer the length the children used less what their own passes reported.
// User-interface thread.
class IGPLayouterTree : public IGPLayouter
{
public:
    virtual void Measure(IGPWidgetImpl* tree, ArrangeContext* frame, int32_t* width, int32_t* height,
                         const TreeLayouterParams* params) = 0;
    virtual int32_t ArrangeHorz(IGPWidgetImpl* tree, const CGPRect* rect, const TreeLayouterParams* params,
                                ArrangeContext* context, ArrangeContext* pass) = 0;
    virtual int32_t ArrangeVert(IGPWidgetImpl* tree, const CGPRect* rect, const TreeLayouterParams* params,
                                ArrangeContext* context, ArrangeContext* pass) = 0;
    virtual ~IGPLayouterTree() = default;
};
