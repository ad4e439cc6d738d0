#pragma once

#include <cstdint>

// The periodic timer that drives the timer dispatcher: the system's multimedia timer,
// or a stand-in in tests.
class IEVTimerSource
{
public:
    using Callback = void (*)(void* context);

    // Calls back every 30 ms on a thread of the source's own; false when it cannot start.
    [[nodiscard]] virtual bool Start(Callback callback, void* context) = 0;
    // No callback begins once it has returned.
    virtual void Stop() = 0;
    // Milliseconds since the system started; wraps after 2^32.
    virtual uint32_t GetTickCount() = 0;

protected:
    ~IEVTimerSource() = default;
};
