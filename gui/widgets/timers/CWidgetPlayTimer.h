#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "common/runtime/CLQEventSubsciberForTimer.h"

// A timer list of its own for one player (the cursor player, the popupper): one timer,
// id 1, without object, on the "timer" events of the platform window it plays on. The
// player overrides OnTimer to step.
class CWidgetPlayTimer : public CLQEventSubsciberForTimer
{
public:
    static constexpr uint16_t kPlayTimerId = 1;

    CWidgetPlayTimer() = default;
    // Unsubscribes, letting the publisher go, then the list goes.
    ~CWidgetPlayTimer() override;

    // The least period of the play timer; players raise it.
    virtual uint32_t GetMinInterval() { return 90; }
    virtual bool IsRunning(uint16_t) { return m_running != 0; }
    virtual void SetRunning(uint16_t, bool running) { m_running = running ? 1 : 0; }

    // Subscribes once to the source's publisher (borrowed; nothing without one). Then,
    // with start, unless the timer runs or the interval is 0: marks it running and adds
    // (1, the larger of the interval and GetMinInterval, no object).
    void StartPlay(IGPWindow* source, uint32_t interval, bool start);
    // With an id other than 0 and the timer running: removes (id, no object) and clears the
    // mark. When subscribed: clears that mark and unsubscribes, letting the publisher go.
    void StopPlay(uint16_t timerId);
    bool IsSubscribed() const { return m_subscribed != 0; }

private:
    uint8_t m_subscribed = 0;
    uint8_t m_running = 0; // one mark for every id
};
