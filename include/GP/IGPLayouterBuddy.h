#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "GP/IGPLayouter.h"

// The layouter of a buddy widget: it places the buddy's private seat in the buddy's content
// rectangle and runs the seat's pass. Every argument is borrowed for the call; the seat may
// be null. Answers the length placed minus what the seat's pass reported, which is also
// stored as the context's pass result of the axis; 0 without a seat. User-interface thread.
class IGPLayouterBuddy : public IGPLayouter
{
public:
    virtual int32_t ArrangeHorz(IGPWidgetImpl* buddy, const CGPRect* rect, IGPWidgetSeatImpl* seat,
                                ArrangeContext* context, ArrangeContext* parent) = 0;
    virtual int32_t ArrangeVert(IGPWidgetImpl* buddy, const CGPRect* rect, IGPWidgetSeatImpl* seat,
                                ArrangeContext* context, ArrangeContext* parent) = 0;
    virtual ~IGPLayouterBuddy() = default;
};
