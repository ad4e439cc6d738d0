#pragma once

#include <atomic>

#include "common/support/NullEventSystem.h"

// An event system for the native tests of the pools and threaders: threads, lockers and
// waiters made of the standard library. Publishers and timers are not offered.
class StdEventSystem final : public NullEventSystem
{
public:
    IEVThread* CreateThread(IEVThreadTask* task) override;
    IEVThreadPool* CreateThreadPool(bool slotMode, uint32_t threadLimit,
                                    IEVThreadPoolListener* listener) override;
    IEVThreadLocker* CreateLocker(const char* name) override;
    IEVThreadWaiter* CreateWaiter() override;
    void Release() override { delete this; }

    // Threads made by this event system whose thread procedure has not returned yet.
    static std::atomic<int> s_runningThreads;
    // When set, every thread made from now on fails to start.
    std::atomic<bool> failStarts{false};
};
