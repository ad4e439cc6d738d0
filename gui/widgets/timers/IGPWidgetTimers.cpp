/*
 * Lets the mark alone decide whether Start or Stop acts, so repeats do nothing; the destructor
 * unsubscribes whatever it says.
 */
#include "gui/widgets/timers/IGPWidgetTimers.h"

IGPWidgetTimers::~IGPWidgetTimers()
{
    Unsubscribe(true);
}

void IGPWidgetTimers::Start(IEVPublisher* publisher)
{
    if (m_subscribed != 0 || publisher == nullptr)
        return;
    m_subscribed = 1;
    Subscribe(publisher);
}

void IGPWidgetTimers::Stop()
{
    if (m_subscribed == 0)
        return;
    m_subscribed = 0;
    Unsubscribe(true);
}
