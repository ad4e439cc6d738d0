#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "GP/GPLayouterParams.h"
#include "GP/IGPLayouter.h"

// The layouter of a panel: children at their own rectangles, moved by their anchors.
// Every argument is borrowed for the call. A measure leaves 0 x 0 and an arrange answers
// the rectangle's length of its pass when the widget gives no seat iterator. Arrange
// operations answer the length the children used less what their own passes reported.
// User-interface thread.
class IGPLayouterPanel : public IGPLayouter
{
public:
    virtual void Measure(IGPWidgetImpl* panel, ArrangeContext* frame, int32_t* width, int32_t* height) = 0;
    // Places every child and runs both passes of the children; answers 0.
    virtual int32_t Arrange(IGPWidgetImpl* panel, const CGPRect* rect, ArrangeContext* context,
                            ArrangeContext* pass) = 0;
    virtual ~IGPLayouterPanel() = default;
};
