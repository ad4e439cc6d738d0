#pragma once

#include <atomic>
#include <cstdint>

#include "platform_win32/events/IEVTimerSource.h"

// The system's multimedia timer: periodic, 30 ms, 1 ms resolution, calling back on the
// system's timer thread.
class CQXVMultimediaTimer final : public IEVTimerSource
{
public:
    CQXVMultimediaTimer() = default;
    ~CQXVMultimediaTimer();
    CQXVMultimediaTimer(const CQXVMultimediaTimer&) = delete;
    CQXVMultimediaTimer& operator=(const CQXVMultimediaTimer&) = delete;

    // False when the system refuses the timer, or it runs already.
    bool Start(Callback callback, void* context) override;
    void Stop() override;
    uint32_t GetTickCount() override;

    // The system's timer id while the timer runs, else 0.
    uint32_t GetTimerId() const { return m_timerId; }

    // Called by the system's callback on its timer thread: calls the started callback.
    void DeliverTick() { m_callback(m_context); }

private:
    std::atomic<uint32_t> m_timerId{0};
    Callback m_callback = nullptr;
    void* m_context = nullptr;
};
