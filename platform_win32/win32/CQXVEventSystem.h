#pragma once

#include <cstdint>
#include <memory>

#include "CO/ICOEventSystem.h"
#include "common/object/RefPtr.h"
#include "platform_win32/events/CLQEventDispatcherByTimer.h"
#include "platform_win32/events/CLQEventPublisherImpl.h"
#include "platform_win32/events/CLQEventThreaders.h"
#include "platform_win32/win32/CQXVMultimediaTimer.h"

// The platform's event system: the root publisher with its exit channel, the 30 ms timer
// fed to attached publishers, named threaders, and the factories of threads, pools,
// lockers and waiters. Made by the platform on first request, without locks.
class CQXVEventSystem final : public ICOEventSystem
{
public:
    CQXVEventSystem() : m_threaders(*this) {}
    // Stops the timer (the dispatcher leaves the exit channel first), then releases the
    // threaders, which end their threads, then the publishers it holds.
    ~CQXVEventSystem() override;
    CQXVEventSystem(const CQXVEventSystem&) = delete;
    CQXVEventSystem& operator=(const CQXVEventSystem&) = delete;

    IEVPublisher* GetRootPublisher(bool addReference) override;
    IEVPublisher* GetTimerPublisher() override { return m_attached.Get(); }
    IEVPublisher* GetTimerChannel() override;
    void AttachTimer(IEVPublisher* publisher) override;
    IEVPublisher* AttachTimerToRoot(bool addReference) override;
    IEVThreader* GetThreader(const char* name) override;
    void RequestClose(IQXVObject* object) override;
    IEVThread* CreateThread(IEVThreadTask* task) override;
    IEVThreadPool* CreateThreadPool(bool slotMode, uint32_t threadLimit,
                                    IEVThreadPoolListener* listener) override;
    IEVThreadLocker* CreateLocker(const char* name) override;
    IEVThreadWaiter* CreateWaiter() override;
    void Release() override { delete this; }

    // The multimedia timer's id while it runs, else 0.
    uint32_t GetTimerId() const { return m_timer.GetTimerId(); }

private:
    RefPtr<CLQEventPublisherImpl> m_root; // made with its exit channel on first request
    // The publisher last attached. Held, unlike a plain pointer, so that GetTimerPublisher
    // never answers one that is gone.
    RefPtr<IEVPublisher> m_attached;
    CQXVMultimediaTimer m_timer;
    std::unique_ptr<CLQEventDispatcherByTimer> m_dispatcher; // made by the first attach
    CLQEventThreaders m_threaders;
};
