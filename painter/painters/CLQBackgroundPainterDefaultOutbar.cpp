/*
 * Paints the bar's background with the fill for the widget's state and enforces a least length
 * when the bar is arranged. IsHorizontal decides which of the two sizes counts as the length, from
 * the stored direction or from the widget itself.
 */
#include "painter/painters/CLQBackgroundPainterDefaultOutbar.h"

#include <algorithm>

#include "GP/IGPWidget2.h"
#include "common/graphics/CGPBrush.h"
#include "gui/painting/painters/CLQPainterArgs.h"

void CLQBackgroundPainterDefaultOutbar::Draw(IGPSurface* surface, const CGPRect* rect,
                                             PainterContext* context)
{
    if (surface == nullptr || rect == nullptr)
        return;
    CLQPainterArgs args(context);
    CGPBrush brush;
    // The brush starts at its defaults and is handed to FillWithStyle; it lives only for this
    // call.
    FillWithStyle(surface, args.GetState(), rect, &brush, 0, false);
}

void CLQBackgroundPainterDefaultOutbar::AdjustPreferredSize(IGPWidget* widget, ArrangeContext*,
                                                            int32_t* width, int32_t* height)
{
    // Just the size along the bar is checked and changed, so the other pointer may be null. A
    // length of 20 becomes 31 and one of 40 stays.
    int32_t* along = IsHorizontal(widget) ? width : height;
    if (along != nullptr)
        *along = std::max(*along, kMinLength);
}

bool CLQBackgroundPainterDefaultOutbar::IsHorizontal(IGPWidget* widget) const
{
    // Without a widget to ask, the bar counts as horizontal.
    if (m_direction == kDirectionOfWidget)
        // Every widget a painter draws answers the full widget interface.
        return widget == nullptr || static_cast<IGPWidget2*>(widget)->GetDirection() == 0;
    return m_direction == 0 || m_direction == 2;
}
