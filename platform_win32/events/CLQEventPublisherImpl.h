#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "EV/IEVPublisher.h"
#include "common/object/CLQAtomicCount.h"
#include "common/object/CLQObjectImpl.h"

// A named event channel in a tree of channels. The timer thread publishes on timer
// channels while other threads subscribe, so the tables are locked and subscribers are
// called from a snapshot, outside the lock (see note [delivery] in the .cpp). A child
// channel that someone holds keeps its parent alive (see note [channel lifetime]).
class CLQEventPublisherImpl final : public CLQObjectImpl<IEVPublisher>
{
public:
    // A root publisher (no parent) holding one reference for the caller; null when memory
    // runs out. The identifier is copied whole; null counts as "".
    static CLQEventPublisherImpl* Create(const char* identifier);

    void AddRef() override;
    int Release() override;

    IEVPublisher* GetChannel(const char* name) override;
    bool AddGenerator(IEVGenerator* generator) override;
    void RemoveGenerator(IEVGenerator* generator) override;
    bool Subscribe(IEVSubsciber* subscriber) override;
    bool SubscribeEvent(const char* eventName, IEVSubsciber* subscriber) override;
    // Once the subscription is removed, a call to the subscriber that another thread is
    // making through this publisher is waited for; a call on the calling thread is not.
    void Unsubscribe(IEVSubsciber* subscriber) override;
    void UnsubscribeEvent(const char* eventName, IEVSubsciber* subscriber) override;
    void Publish(const char* eventName, IBDPropBag* parameters) override;
    void Dispatch(const char* eventName, IBDPropBag* parameters) override;
    int GetFlag() override { return m_flag; }
    void SetFlag(int flag) override { m_flag = flag; }

    // Valid as long as the publisher.
    const char* GetIdentifier() const { return m_identifier.c_str(); }
    // Per-event entries, empty ones included.
    size_t GetEventEntryCount();

private:
    struct Subscription
    {
        IEVSubsciber* subscriber; // borrowed
        bool removed;             // guarded by m_lock; a snapshot skips removed ones
    };
    using Ring = std::vector<std::shared_ptr<Subscription>>; // in subscription order
    struct EventEntry
    {
        std::string name; // as first given
        Ring ring;
    };
    struct CallInProgress
    {
        IEVSubsciber* subscriber;
        std::thread::id thread;
    };
    struct ChildDeleter
    {
        void operator()(CLQEventPublisherImpl* child) const { delete child; }
    };
    using Child = std::unique_ptr<CLQEventPublisherImpl, ChildDeleter>;

    CLQEventPublisherImpl(const char* identifier, CLQEventPublisherImpl* parent, int count);
    ~CLQEventPublisherImpl() override = default;

    IEVPublisher* FindOrMakeChild(const char* name);
    EventEntry* FindEntry(const char* eventName);
    EventEntry& FindOrMakeEntry(const char* eventName);
    std::vector<IEVGenerator*> CopyGenerators();
    bool AddSubscription(const char* eventName, IEVSubsciber* subscriber);
    void RemoveSubscription(const char* eventName, IEVSubsciber* subscriber);
    void DeliverHere(const char* eventName, IBDPropBag* parameters);
    void CallSubscriber(Subscription& subscription, const char* eventName, IBDPropBag* parameters);

    const std::string m_identifier;
    CLQEventPublisherImpl* const m_parent; // the owner of this child; null for a root
    CLQAtomicCount m_count;                // references held outside the parent's table
    int m_flag = 1;                        // kept for callers, read by nothing here

    std::mutex m_lock; // guards everything below
    std::condition_variable m_callEnded;
    std::vector<Child> m_children;           // each named by its identifier
    std::vector<EventEntry> m_events;        // one per event name
    std::vector<IEVGenerator*> m_generators; // newest first, borrowed
    Ring m_all;                              // subscribers to every event
    std::vector<CallInProgress> m_calls;     // subscriber calls under way
};
