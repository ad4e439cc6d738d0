#pragma once

#include <cstdint>

#include "common/runtime/CLQEventSubsciberForTimer.h"

class IEVPublisher;

// The window's timer list: every widget timer and timer task of a window is a node here,
// fed by the platform window's "timer" events. The window context owns it; the root starts
// it when a platform window is bound and stops it when the window closes.
class IGPWidgetTimers : public CLQEventSubsciberForTimer
{
public:
    IGPWidgetTimers() = default;
    // Unsubscribes, then the list goes.
    ~IGPWidgetTimers() override;

    // Only when not subscribed: marks itself and subscribes to the publisher (borrowed).
    // Nothing for a null publisher.
    void Start(IEVPublisher* publisher);
    // Only when subscribed: clears the mark, unsubscribes and lets the publisher go, so that
    // the list can be started again on another window (the nodes stay).
    void Stop();
    bool IsSubscribed() const { return m_subscribed != 0; }

private:
    uint8_t m_subscribed = 0;
};
