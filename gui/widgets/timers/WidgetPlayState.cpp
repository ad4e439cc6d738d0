/*
 * Keeps the playing bit and the widget's timer in step; a null widget still changes the bit in
 * Start and Stop.
 */
#include "gui/widgets/timers/WidgetPlayState.h"

#include "gui/widgets/core/IGPWidgetImpl.h"

void WidgetPlayState::Start(WindowWidgetContext* context, IGPWidgetImpl* widget, bool flag)
{
    flags = static_cast<uint16_t>((flags & ~kOwnerFlag) | (flag ? kOwnerFlag : 0) | kPlaying);
    if (widget != nullptr)
        widget->StartTimer(context, interval, kTimerId);
}

void WidgetPlayState::Resume(WindowWidgetContext* context, IGPWidgetImpl* widget, uint16_t newInterval)
{
    // A nonzero interval serves this call alone: it is not stored, so a later Start uses the old
    // one.
    if (IsPlaying() && widget != nullptr)
        widget->StartTimer(context, newInterval != 0 ? newInterval : interval, kTimerId);
}

void WidgetPlayState::Stop(WindowWidgetContext* context, IGPWidgetImpl* widget)
{
    flags = static_cast<uint16_t>(flags & ~kPlaying);
    if (widget != nullptr)
        widget->StopTimer(context, kTimerId);
}
