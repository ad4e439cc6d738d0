#pragma once

#include <cstdint>

#include "QXV/QXVObjectDomain.h"

class IEVPublisher;
class IEVThread;
class IEVThreadLocker;
class IEVThreadPool;
class IEVThreadPoolListener;
class IEVThreadTask;
class IEVThreadWaiter;
class IEVThreader;
class IQXVObject;

// The root publisher's channel on which the host publishes "exit" before it unloads the
// platform; the singletons of every library subscribe to it and free themselves.
inline constexpr char kExitChannelName[] = "exiter@" QXV_OBJECT_DOMAIN;

// The platform's event channels, 30 ms timer and thread facilities. Owned by the
// platform (not counted). Factories answer a new object with one reference for the
// caller, or null when memory runs out.
class ICOEventSystem
{
public:
    // The process-wide root publisher (made with its exit channel on first call); with
    // addReference the caller receives a reference of its own, else it is borrowed.
    virtual IEVPublisher* GetRootPublisher(bool addReference) = 0;
    // The publisher last attached to the timer, borrowed; null before any.
    virtual IEVPublisher* GetTimerPublisher() = 0;
    // The attached publisher's timer channel, borrowed; null when none is attached.
    virtual IEVPublisher* GetTimerChannel() = 0;
    // The publisher's timer channel receives "timer" every 30 ms while it has subscribers.
    virtual void AttachTimer(IEVPublisher* publisher) = 0;
    // AttachTimer of the root publisher, which is answered as GetRootPublisher answers it.
    virtual IEVPublisher* AttachTimerToRoot(bool addReference) = 0;
    // The threader kept under the name, made on first request; borrowed.
    virtual IEVThreader* GetThreader(const char* name) = 0;
    // Releases the object later on the user-interface thread; takes the caller's reference.
    virtual void RequestClose(IQXVObject* object) = 0;
    // task: a reference is taken for the thread's life.
    virtual IEVThread* CreateThread(IEVThreadTask* task) = 0;
    // listener: owned by the pool from now on (one reference taken), may be null.
    virtual IEVThreadPool* CreateThreadPool(bool slotMode, uint32_t threadLimit,
                                            IEVThreadPoolListener* listener) = 0;
    // A critical section for a null or empty name, else the named system mutex.
    virtual IEVThreadLocker* CreateLocker(const char* name) = 0;
    virtual IEVThreadWaiter* CreateWaiter() = 0;
    // Deletes the event system; only the platform calls it.
    virtual void Release() = 0;

    virtual ~ICOEventSystem() = default;
};
