#include "platform_win32/events/CLQEventDispatcherByTimer.h"

#include <algorithm>
#include <new>

#include "BD/IBDPropBag.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"
#include "platform_win32/events/IEVTimerSource.h"

// note [timer dispatch]
// Each tick the timer thread copies the targets under the lock, with references of its
// own, and publishes outside it; a target that its owner releases meanwhile, or that
// StopTimer lets go, stays alive until the tick is over, and a channel holds its whole
// chain of ancestors (see note [channel lifetime] of the publisher). The copy is released
// before the tick counts as over. StopTimer stops the timer and then waits for a tick
// under way on another thread, so once it returns no "timer" arrives and the timer
// thread holds no target. A tick's subscriber that publishes on the exit channel stops
// the timer from the timer thread itself; that tick is then finished as it started.

namespace {

// A fresh bag per channel and tick; null when memory runs out.
RefPtr<IBDPropBag> MakeTickBag(uint32_t tickCount)
{
    auto bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
    if (bag) {
        uint64_t value = tickCount;
        bag->SetUInt64("tick_count", &value);
    }
    return bag;
}

} // namespace

CLQEventDispatcherByTimer::CLQEventDispatcherByTimer(IEVPublisher& exitChannel, IEVTimerSource& timer)
    : m_exitChannel(exitChannel), m_timer(timer)
{
}

CLQEventDispatcherByTimer::~CLQEventDispatcherByTimer()
{
    LeaveExitChannel();
    StopTimer();
}

bool CLQEventDispatcherByTimer::AddTarget(IEVPublisher* channel)
{
    if (channel == nullptr)
        return false;
    bool joinExitChannel = false;
    {
        std::lock_guard lock(m_lock);
        auto same = [channel](const RefPtr<IEVPublisher>& target) { return target.Get() == channel; };
        if (std::any_of(m_targets.begin(), m_targets.end(), same))
            return true;
        try {
            m_targets.emplace_back(channel);
        } catch (const std::bad_alloc&) {
            return false;
        }
        joinExitChannel = !m_onExitChannel;
        m_onExitChannel = true;
    }
    if (!channel->AddGenerator(this)) {
        std::lock_guard lock(m_lock);
        auto same = [channel](const RefPtr<IEVPublisher>& target) { return target.Get() == channel; };
        m_targets.erase(std::remove_if(m_targets.begin(), m_targets.end(), same), m_targets.end());
        return false;
    }
    if (joinExitChannel && !m_exitChannel.Subscribe(this)) {
        std::lock_guard lock(m_lock);
        m_onExitChannel = false;
    }
    return true;
}

void CLQEventDispatcherByTimer::OnSubscribed(const char*, const char*)
{
    std::lock_guard lock(m_lock);
    if (!m_running)
        m_running = m_timer.Start(&CLQEventDispatcherByTimer::OnTick, this);
}

void CLQEventDispatcherByTimer::OnTick(void* context)
{
    static_cast<CLQEventDispatcherByTimer*>(context)->DeliverTick();
}

void CLQEventDispatcherByTimer::DeliverTick()
{
    std::vector<RefPtr<IEVPublisher>> targets;
    {
        std::lock_guard lock(m_lock);
        if (!m_running)
            return;
        try {
            targets = m_targets;
        } catch (const std::bad_alloc&) {
            return;
        }
        ++m_deliveries;
        m_deliveringThread = std::this_thread::get_id();
    }
    for (const RefPtr<IEVPublisher>& target : targets) {
        if (RefPtr<IBDPropBag> bag = MakeTickBag(m_timer.GetTickCount()))
            target->Dispatch("timer", bag.Get());
    }
    targets.clear();
    std::lock_guard lock(m_lock);
    --m_deliveries;
    m_deliveryEnded.notify_all();
}

void CLQEventDispatcherByTimer::StopTimer()
{
    std::vector<RefPtr<IEVPublisher>> targets;
    bool wasRunning = false;
    {
        std::lock_guard lock(m_lock);
        wasRunning = m_running;
        m_running = false;
        targets.swap(m_targets);
    }
    if (wasRunning)
        m_timer.Stop();
    for (const RefPtr<IEVPublisher>& target : targets)
        target->RemoveGenerator(this);
    std::unique_lock lock(m_lock);
    std::thread::id self = std::this_thread::get_id();
    m_deliveryEnded.wait(
        lock, [&] { return m_deliveries == 0 || (m_deliveries == 1 && m_deliveringThread == self); });
}

bool CLQEventDispatcherByTimer::IsRunning()
{
    std::lock_guard lock(m_lock);
    return m_running;
}

void CLQEventDispatcherByTimer::OnEvent(const char*, const char*, IBDPropBag*)
{
    StopTimer();
    LeaveExitChannel();
}

void CLQEventDispatcherByTimer::LeaveExitChannel()
{
    bool wasOn = false;
    {
        std::lock_guard lock(m_lock);
        wasOn = m_onExitChannel;
        m_onExitChannel = false;
    }
    if (wasOn)
        m_exitChannel.Unsubscribe(this);
}
