#include <algorithm>

#include "common/text/LQText.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/timers/IGPWidgetTimers.h"

// note [widget timers]
// A widget timer is the node (16-bit id, widget) of the window's timer list, whose period
// is at least GetMinTimerInterval; the list holds a reference to the widget and delivers
// Notify("timer", id, tick), which the base turns into OnTimer. The families that use
// timers keep a running mark per id (IsTimerRunning, SetTimerRunning); the base keeps none.
//
// A running mark is trusted only while the window's list holds the node: the list is
// emptied when its window closes, and a widget whose mark survived that must start again
// once the window is bound anew. StopTimer removes the node and clears the mark whatever
// the mark said, so that a widget without marks gets back the reference its start gave.
//
//   call                                 | effect
//   StartTimer, interval 0               | nothing
//   StartTimer, no context               | nothing
//   StartTimer, marked and node listed   | nothing
//   StartTimer, otherwise                | mark set, node (id, max(interval, min), widget)
//   StopTimer                            | node removed, mark cleared
//   SetOrRestartTimer                    | StopTimer, then StartTimer when interval != 0

namespace {

IGPWidgetTimers* TimersOf(WindowWidgetContext* context)
{
    return context != nullptr ? context->widgetTimers : nullptr;
}

} // namespace

bool IGPWidgetImpl::StartTimer(WindowWidgetContext* context, uint32_t interval, uint16_t timerId)
{
    if (interval == 0)
        return IsTimerRunning(timerId);
    IGPWidgetTimers* timers = TimersOf(context != nullptr ? context : GetWindowContext());
    if (timers == nullptr)
        return IsTimerRunning(timerId);
    if (IsTimerRunning(timerId) && timers->Find(timerId, this, nullptr))
        return true;
    SetTimerRunning(timerId, true);
    timers->Add(timerId, std::max<uint32_t>(interval, GetMinTimerInterval()), this);
    return IsTimerRunning(timerId);
}

// The node goes last: its reference may be the widget's last one.
void IGPWidgetImpl::StopTimer(WindowWidgetContext* context, uint16_t timerId)
{
    IGPWidgetTimers* timers = TimersOf(context != nullptr ? context : GetWindowContext());
    SetTimerRunning(timerId, false);
    if (timers != nullptr)
        timers->Remove(timerId, this);
}

void IGPWidgetImpl::SetOrRestartTimer(WindowWidgetContext* context, uint32_t interval, uint16_t timerId)
{
    StopTimer(context, timerId);
    if (interval != 0)
        StartTimer(context, interval, timerId);
}

void IGPWidgetImpl::Notify(const char* name, uint32_t id, int64_t time)
{
    if (StrEqualNoCase(name, "timer"))
        OnTimer(static_cast<uint16_t>(id), static_cast<uint64_t>(time));
}
