/*
 * Runs one play timer on a window's publisher, tracking the subscription and the running timer
 * with separate marks, so StartPlay can subscribe without starting.
 */
#include "gui/widgets/timers/CWidgetPlayTimer.h"

#include <algorithm>

#include "GP/IGPWindow.h"

CWidgetPlayTimer::~CWidgetPlayTimer()
{
    Unsubscribe(true);
}

void CWidgetPlayTimer::StartPlay(IGPWindow* source, uint32_t interval, bool start)
{
    IEVPublisher* publisher = source != nullptr ? source->GetPublisher() : nullptr;
    if (publisher == nullptr)
        return;
    // While subscribed, a call with another source keeps the first publisher.
    if (m_subscribed == 0) {
        m_subscribed = 1;
        Subscribe(publisher);
    }
    if (!start || IsRunning(kPlayTimerId) || interval == 0)
        return;
    SetRunning(kPlayTimerId, true);
    // With the default minimum of 90, an interval of 20 becomes 90 and 200 stays.
    Add(kPlayTimerId, std::max(interval, GetMinInterval()), nullptr);
}

void CWidgetPlayTimer::StopPlay(uint16_t timerId)
{
    if (timerId != 0 && IsRunning(timerId)) {
        Remove(timerId, nullptr);
        SetRunning(timerId, false);
    }
    if (m_subscribed != 0) {
        m_subscribed = 0;
        Unsubscribe(true);
    }
}
