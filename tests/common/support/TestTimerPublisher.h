/*
 * Stands in for a timer in tests: subscribers are called synchronously, on the thread that calls
 * Tick or Publish. Subscribing, unsubscribing and copying the list for a publication share one
 * mutex. Subscribers are held as plain pointers without a reference, so each must stay alive while
 * it is registered or being called.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "EV/IEVPublisher.h"
#include "EV/IEVSubsciber.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"

// A "timer" publisher on a manual clock: Tick(t) publishes "timer" with "tick_count" t to
// every subscriber. Records "subscribe" and "unsubscribe" and counts its references; a
// stack object. Publishing may run on several threads at once.
class TestTimerPublisher final : public CLQObjectImpl<IEVPublisher>
{
public:
    void AddRef() override { ++count; }
    // Only counts and never deletes, since the object lives on the stack; a test can compare count
    // with its starting 1.
    int Release() override { return --count; }

    IEVPublisher* GetChannel(const char*) override { return nullptr; }
    bool AddGenerator(IEVGenerator*) override { return false; }
    void RemoveGenerator(IEVGenerator*) override {}
    bool Subscribe(IEVSubsciber* subscriber) override
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        log.push_back("subscribe");
        m_subscribers.push_back(subscriber);
        return true;
    }
    // The event name is dropped, so such a subscriber receives every event published here.
    bool SubscribeEvent(const char*, IEVSubsciber* subscriber) override { return Subscribe(subscriber); }
    void Unsubscribe(IEVSubsciber* subscriber) override
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        log.push_back("unsubscribe");
        // Removes every entry of a subscriber that was added more than once; an unknown one
        // changes nothing but the log.
        m_subscribers.erase(std::remove(m_subscribers.begin(), m_subscribers.end(), subscriber),
                            m_subscribers.end());
    }
    void UnsubscribeEvent(const char*, IEVSubsciber* subscriber) override { Unsubscribe(subscriber); }
    void Publish(const char* eventName, IBDPropBag* parameters) override
    {
        // Calling from a copy, outside the lock, lets OnEvent subscribe or unsubscribe without
        // deadlock on the non-recursive mutex. A subscriber removed during a publication may still
        // get that event.
        std::vector<IEVSubsciber*> subscribers;
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            subscribers = m_subscribers;
        }
        for (IEVSubsciber* subscriber : subscribers)
            subscriber->OnEvent("test", eventName, parameters);
    }
    void Dispatch(const char* eventName, IBDPropBag* parameters) override { Publish(eventName, parameters); }
    int GetFlag() override { return 0; }
    void SetFlag(int) override {}

    void Tick(uint64_t now)
    {
        // One bag serves all subscribers of the tick, and this reference keeps it until Publish
        // returns.
        auto bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
        bag->SetUInt64("tick_count", &now);
        Publish("timer", bag.Get());
    }
    size_t SubscriberCount()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_subscribers.size();
    }

    int count = 1; // the test's reference
    std::vector<std::string> log;

private:
    std::mutex m_mutex;
    std::vector<IEVSubsciber*> m_subscribers;
};
