#pragma once

#include "EV/IEVThreadLocker.h"
#include "QXV/IQXVObject.h"
#include "common/object/RefPtr.h"

// The widget layer's list of timer subscribers: the one structure of the common library
// that holds a locker, because timer events arrive on the timer's own thread. Adding,
// removing and notifying subscribers belong to the widget layer; this part makes the
// list and tears it down.
class CLQEventSubsciberForTimer
{
public:
    struct Node
    {
        RefPtr<IQXVObject> subscriber;
        Node* next;
    };

    // Asks the platform's event system for a critical-section locker (empty name).
    CLQEventSubsciberForTimer();
    // Under the locker releases every subscriber and frees its node; after unlocking it
    // releases the subscription and, last, the locker.
    virtual ~CLQEventSubsciberForTimer();

    CLQEventSubsciberForTimer(const CLQEventSubsciberForTimer&) = delete;
    CLQEventSubsciberForTimer& operator=(const CLQEventSubsciberForTimer&) = delete;

protected:
    Node* m_subscribers = nullptr;     // guarded by m_locker
    RefPtr<IQXVObject> m_subscription; // null when not subscribed
    RefPtr<IEVThreadLocker> m_locker;  // null without a platform
};
