#pragma once

#include "BD/ForwardBD.h"
#include "QXV/IQXVObject.h"

class IEVGenerator;
class IEVSubsciber;

// A named event channel. Publishers form a tree: an event published on a channel
// reaches the channel's subscribers and then climbs to every ancestor. Subscribers and
// generators are borrowed (never counted); names compare without regard to case. May be
// called from any thread; subscribers may subscribe and unsubscribe from inside OnEvent.
class IEVPublisher : public IQXVObject
{
public:
    // The child channel of that name, made on first request; borrowed, it lives as long
    // as this publisher.
    virtual IEVPublisher* GetChannel(const char* name) = 0;
    virtual bool AddGenerator(IEVGenerator* generator) = 0;
    virtual void RemoveGenerator(IEVGenerator* generator) = 0;
    // Subscribes to all events.
    virtual bool Subscribe(IEVSubsciber* subscriber) = 0;
    virtual bool SubscribeEvent(const char* eventName, IEVSubsciber* subscriber) = 0;
    // Removes one subscription. Once it returns the subscriber is not called through it
    // again: a call under way on another thread is waited for (so the caller must not hold
    // a lock the subscriber's OnEvent takes); a call on the calling thread is not.
    virtual void Unsubscribe(IEVSubsciber* subscriber) = 0;
    virtual void UnsubscribeEvent(const char* eventName, IEVSubsciber* subscriber) = 0;
    // The bag is borrowed and passed to every subscriber untouched.
    virtual void Publish(const char* eventName, IBDPropBag* parameters) = 0;
    virtual void Dispatch(const char* eventName, IBDPropBag* parameters) = 0;
    virtual int GetFlag() = 0;
    virtual void SetFlag(int flag) = 0;

    virtual ~IEVPublisher() = default;
};
