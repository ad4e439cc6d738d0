#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"

// A painter's arrange-adjuster part: lets the painter take part in measuring and
// arranging the widget it draws (room for a border, a caption, an indent). Answered
// borrowed by IGPPainter::GetArrangeAdjuster; painters are not counted, so neither is it.
// Every argument is borrowed for the call; used on the user-interface thread only.
class IGPArrangeAdjuster
{
public:
    // The part itself.
    virtual IGPArrangeAdjuster* GetAdjuster() = 0;
    // Fits the item rectangle of a widget whose pass measured its preferred size (width,
    // height) and writes into *added what the painter adds along the axis of the pass.
    virtual void AdjustItemSizes(IGPWidget* widget, ArrangeContext* context, int32_t width, int32_t height,
                                 CGPRect* item, int32_t* added) = 0;
    // Measures the widget: *width and *height come in as the widget's own measure.
    virtual void AdjustPreferredSize(IGPWidget* widget, ArrangeContext* context, int32_t* width,
                                     int32_t* height) = 0;
    // Adjusts the content rectangle of a pass; horizontal is 1 in the horizontal pass.
    virtual void AdjustItemRect(IGPWidget* widget, uint8_t horizontal, CGPRect* rect) = 0;
    // Kept for the order of the operations: it does nothing and nobody calls it.
    virtual void Reserved() = 0;

protected:
    ~IGPArrangeAdjuster() = default;
};
