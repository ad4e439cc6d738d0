#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "EV/IEVGenerator.h"
#include "EV/IEVPublisher.h"
#include "EV/IEVSubsciber.h"
#include "common/object/RefPtr.h"

class IEVTimerSource;

// Publishes "timer" every 30 ms on its target channels, from the timer's own thread. It
// generates for its targets (a subscription starts the timer) and subscribes to the exit
// channel (any event there stops the timer and lets the targets go). See note [timer
// dispatch] in the .cpp.
class CLQEventDispatcherByTimer final : public IEVGenerator, public IEVSubsciber
{
public:
    // exitChannel and timer: borrowed, they outlive the dispatcher.
    CLQEventDispatcherByTimer(IEVPublisher& exitChannel, IEVTimerSource& timer);
    // Leaves the exit channel and stops.
    ~CLQEventDispatcherByTimer();
    CLQEventDispatcherByTimer(const CLQEventDispatcherByTimer&) = delete;
    CLQEventDispatcherByTimer& operator=(const CLQEventDispatcherByTimer&) = delete;

    // Holds the channel (and with it its ancestors) and generates for it; a channel already
    // a target changes nothing. The first target puts the dispatcher on the exit channel.
    // False when memory runs out.
    [[nodiscard]] bool AddTarget(IEVPublisher* channel);
    // Stops the timer, leaves every target and releases it. A delivery under way on
    // another thread is waited for, so no "timer" arrives once this returns.
    void StopTimer();
    bool IsRunning();

    // A subscription to any target starts the timer when it is stopped.
    void OnSubscribed(const char* publisherId, const char* eventName) override;
    // The timer runs on without subscribers.
    void OnUnsubscribed(const char*, const char*) override {}
    // Any event of the exit channel.
    void OnEvent(const char* publisherId, const char* eventName, IBDPropBag* parameters) override;

private:
    static void OnTick(void* context);
    void DeliverTick();
    void LeaveExitChannel();

    IEVPublisher& m_exitChannel;
    IEVTimerSource& m_timer;

    std::mutex m_lock; // guards everything below
    std::condition_variable m_deliveryEnded;
    bool m_running = false;
    bool m_onExitChannel = false;
    std::vector<RefPtr<IEVPublisher>> m_targets; // in the order they were added
    int m_deliveries = 0;                        // ticks under way
    std::thread::id m_deliveringThread;          // the timer thread while a tick is under way
};
