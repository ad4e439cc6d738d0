#pragma once

#include <cstdint>
#include <vector>

#include "EV/IEVPublisher.h"
#include "EV/IEVSubsciber.h"
#include "EV/IEVThreadLocker.h"
#include "QXV/IQXVObject.h"
#include "common/object/RefPtr.h"

// A list of timer subscriptions fed by one publisher's "timer" events: each event calls
// the subscriptions whose period has passed. The one structure of the common library
// that holds a locker, because a publisher may fire from its timer's own thread; every
// operation holds it for its run, and subscribers are called after it is released (see
// note [timer delivery] in the .cpp), so they may add and remove subscriptions from
// inside their call.
class CLQEventSubsciberForTimer : public IEVSubsciber
{
public:
    struct Node
    {
        RefPtr<IQXVObject> object; // null for a subscription the list answers itself
        uint16_t timerId = 0;
        uint32_t period = 0;   // milliseconds between calls; 0 never calls
        uint64_t lastTick = 0; // tick of the last call, 0 before the first event
        Node* next = nullptr;
    };

    // Asks the platform's event system for a critical-section locker (empty name).
    CLQEventSubsciberForTimer();
    // Leaves a publisher still held (a subscriber must not outlive its subscription),
    // then under the locker releases every subscription and frees its node; after
    // unlocking it releases the publisher and, last, the locker.
    virtual ~CLQEventSubsciberForTimer();

    CLQEventSubsciberForTimer(const CLQEventSubsciberForTimer&) = delete;
    CLQEventSubsciberForTimer& operator=(const CLQEventSubsciberForTimer&) = delete;

    // IEVSubsciber: a "timer" event whose bag holds "tick_count"; other events and events
    // without a bag are not timer ticks and change nothing.
    void OnEvent(const char* publisherId, const char* eventName, IBDPropBag* parameters) override;
    // The subscriptions without object land here; nothing in the base.
    virtual void OnTimer(uint16_t timerId, uint64_t tickCount);

    // A new first node (the object, borrowed, takes a reference) unless a node of that id
    // exists whose object is the given one, or any node of that id when the object is
    // null; an existing node keeps its period. Answers the id.
    uint16_t Add(uint16_t timerId, uint32_t period, IQXVObject* object);
    // Removes the first node of that id whose object is the given one (any object when
    // null) and releases its object, after the lock is given back.
    void Remove(uint16_t timerId, IQXVObject* object);
    // Removes every node; their objects are released after the lock is given back.
    void Clear();
    // Whether a node of that id and object (any object when null) exists; its period into
    // *period when one is given.
    bool Find(uint16_t timerId, IQXVObject* object, uint32_t* period);
    // Only without a publisher: keeps a reference to it and subscribes to it.
    void Subscribe(IEVPublisher* publisher);
    // With a publisher: unsubscribes from it; with release it is released and forgotten,
    // so that another may be subscribed to.
    void Unsubscribe(bool release);
    // The publisher subscribed to, borrowed; null without one.
    IEVPublisher* GetPublisher();

protected:
    Node* m_subscribers = nullptr;    // newest first; guarded by m_locker
    RefPtr<IEVPublisher> m_publisher; // null when not subscribed; guarded by m_locker
    RefPtr<IEVThreadLocker> m_locker; // null without a platform

private:
    // Unlinks the first matching node under the lock held by the caller; null without one.
    Node* Unlink(uint16_t timerId, IQXVObject* object);
    // A due subscription: its object (counted, null for the list's own) and its id.
    struct DueCall
    {
        IQXVObject* object;
        uint16_t timerId;
    };
    // Appends the due subscriptions in list order (newest first).
    void CollectDue(uint64_t now, std::vector<DueCall>& due);
};
