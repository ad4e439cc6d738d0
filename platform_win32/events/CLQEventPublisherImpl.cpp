#include "platform_win32/events/CLQEventPublisherImpl.h"

#include <algorithm>
#include <new>

#include "EV/IEVGenerator.h"
#include "EV/IEVSubsciber.h"
#include "common/object/RefPtr.h"
#include "common/runtime/LQAssert.h"
#include "common/text/LQText.h"

// note [channel lifetime]
// A child channel belongs to its parent's table and goes with its parent. Its own count
// holds the references taken outside that table; while it is above 0 the child holds one
// reference to its parent, so whoever keeps a channel (the timer dispatcher keeps its
// target channels) keeps the whole chain up to the root alive. A root goes when its count
// reaches 0. Counts are atomic: the timer thread takes references while it delivers.
//
// note [delivery]
// Publish copies the rings under the lock and calls each subscriber outside it, checking
// first that the subscription was not removed meanwhile; so a subscriber may subscribe or
// unsubscribe, itself or another one, from inside OnEvent. Each call under way is recorded
// with its thread: Unsubscribe waits for the calls other threads are making to the removed
// subscriber, so that the subscriber may be destroyed once Unsubscribe returns. Such a
// caller must not hold a lock that the subscriber's OnEvent takes.

namespace {

// Names are stored whole and compared without regard to ASCII case; null counts as "".
const char* NameOrEmpty(const char* name)
{
    return name != nullptr ? name : "";
}

} // namespace

CLQEventPublisherImpl* CLQEventPublisherImpl::Create(const char* identifier)
{
    try {
        return new CLQEventPublisherImpl(identifier, nullptr, 1);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

CLQEventPublisherImpl::CLQEventPublisherImpl(const char* identifier, CLQEventPublisherImpl* parent, int count)
    : m_identifier(identifier != nullptr ? identifier : ""), m_parent(parent), m_count(count)
{
}

void CLQEventPublisherImpl::AddRef()
{
    if (m_count.Increment() == 1 && m_parent != nullptr)
        m_parent->AddRef();
}

int CLQEventPublisherImpl::Release()
{
    // Read before the decrement: afterwards another thread may free the chain.
    CLQEventPublisherImpl* parent = m_parent;
    int remaining = m_count.Decrement();
    QXV_ASSERT(remaining >= 0, "a publisher was released more often than it was referenced");
    if (remaining == 0) {
        if (parent != nullptr)
            parent->Release();
        else
            delete this;
    }
    return remaining;
}

IEVPublisher* CLQEventPublisherImpl::GetChannel(const char* name)
{
    try {
        return FindOrMakeChild(name);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

IEVPublisher* CLQEventPublisherImpl::FindOrMakeChild(const char* name)
{
    name = NameOrEmpty(name);
    std::lock_guard lock(m_lock);
    for (const Child& child : m_children)
        if (StrEqualNoCase(child->GetIdentifier(), name))
            return child.get();
    m_children.reserve(m_children.size() + 1);
    m_children.emplace_back(new CLQEventPublisherImpl(name, this, 0));
    return m_children.back().get();
}

bool CLQEventPublisherImpl::AddGenerator(IEVGenerator* generator)
{
    if (generator == nullptr)
        return false;
    try {
        std::lock_guard lock(m_lock);
        m_generators.insert(m_generators.begin(), generator);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void CLQEventPublisherImpl::RemoveGenerator(IEVGenerator* generator)
{
    std::lock_guard lock(m_lock);
    auto found = std::find(m_generators.begin(), m_generators.end(), generator);
    if (found != m_generators.end())
        m_generators.erase(found);
}

std::vector<IEVGenerator*> CLQEventPublisherImpl::CopyGenerators()
{
    std::lock_guard lock(m_lock);
    return m_generators;
}

bool CLQEventPublisherImpl::Subscribe(IEVSubsciber* subscriber)
{
    return AddSubscription(nullptr, subscriber);
}

bool CLQEventPublisherImpl::SubscribeEvent(const char* eventName, IEVSubsciber* subscriber)
{
    return AddSubscription(eventName != nullptr ? eventName : "", subscriber);
}

void CLQEventPublisherImpl::Unsubscribe(IEVSubsciber* subscriber)
{
    RemoveSubscription(nullptr, subscriber);
}

void CLQEventPublisherImpl::UnsubscribeEvent(const char* eventName, IEVSubsciber* subscriber)
{
    RemoveSubscription(eventName != nullptr ? eventName : "", subscriber);
}

CLQEventPublisherImpl::EventEntry* CLQEventPublisherImpl::FindEntry(const char* eventName)
{
    for (EventEntry& entry : m_events)
        if (StrEqualNoCase(entry.name.c_str(), eventName))
            return &entry;
    return nullptr;
}

CLQEventPublisherImpl::EventEntry& CLQEventPublisherImpl::FindOrMakeEntry(const char* eventName)
{
    if (EventEntry* entry = FindEntry(eventName))
        return *entry;
    m_events.push_back(EventEntry{eventName, {}});
    return m_events.back();
}

// A null event name stands for all events. The generators hear of it before the
// subscriber is added; when memory runs out nothing changes and the answer is false.
bool CLQEventPublisherImpl::AddSubscription(const char* eventName, IEVSubsciber* subscriber)
{
    if (subscriber == nullptr)
        return false;
    try {
        auto subscription = std::make_shared<Subscription>(Subscription{subscriber, false});
        {
            std::lock_guard lock(m_lock);
            Ring& ring = eventName != nullptr ? FindOrMakeEntry(eventName).ring : m_all;
            ring.reserve(ring.size() + 1);
        }
        for (IEVGenerator* generator : CopyGenerators())
            generator->OnSubscribed(m_identifier.c_str(), eventName);
        std::lock_guard lock(m_lock);
        Ring& ring = eventName != nullptr ? FindOrMakeEntry(eventName).ring : m_all;
        ring.push_back(std::move(subscription));
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// Generators hear of it even when the subscriber is not subscribed; a named entry is
// made when missing and stays, empty. The first subscription found is removed, and calls
// to the subscriber under way on other threads are waited for (see note [delivery]).
void CLQEventPublisherImpl::RemoveSubscription(const char* eventName, IEVSubsciber* subscriber)
{
    if (subscriber == nullptr)
        return;
    try {
        if (eventName != nullptr) {
            std::lock_guard lock(m_lock);
            FindOrMakeEntry(eventName);
        }
        for (IEVGenerator* generator : CopyGenerators())
            generator->OnUnsubscribed(m_identifier.c_str(), eventName);
    } catch (const std::bad_alloc&) {
        // The subscription is removed all the same.
    }
    std::unique_lock lock(m_lock);
    EventEntry* entry = eventName != nullptr ? FindEntry(eventName) : nullptr;
    Ring& ring = entry != nullptr ? entry->ring : m_all;
    if (eventName != nullptr && entry == nullptr)
        return;
    auto first = std::find_if(ring.begin(), ring.end(),
                              [subscriber](const auto& s) { return s->subscriber == subscriber; });
    if (first == ring.end())
        return;
    (*first)->removed = true;
    ring.erase(first);
    std::thread::id self = std::this_thread::get_id();
    m_callEnded.wait(lock, [&] {
        return std::none_of(m_calls.begin(), m_calls.end(), [&](const CallInProgress& call) {
            return call.subscriber == subscriber && call.thread != self;
        });
    });
}

void CLQEventPublisherImpl::Publish(const char* eventName, IBDPropBag* parameters)
{
    // A subscriber may release the last outside reference; the chain stays until we return.
    RefPtr<CLQEventPublisherImpl> protector(this);
    DeliverHere(eventName, parameters);
    if (m_parent != nullptr)
        m_parent->Publish(eventName, parameters);
}

void CLQEventPublisherImpl::Dispatch(const char* eventName, IBDPropBag* parameters)
{
    Publish(eventName, parameters);
}

// Subscribers of the event first, then those of every event; see note [delivery].
void CLQEventPublisherImpl::DeliverHere(const char* eventName, IBDPropBag* parameters)
{
    Ring snapshot;
    try {
        std::lock_guard lock(m_lock);
        if (EventEntry* entry = FindEntry(NameOrEmpty(eventName)))
            snapshot = entry->ring;
        snapshot.insert(snapshot.end(), m_all.begin(), m_all.end());
    } catch (const std::bad_alloc&) {
        return;
    }
    for (const auto& subscription : snapshot)
        CallSubscriber(*subscription, eventName, parameters);
}

void CLQEventPublisherImpl::CallSubscriber(Subscription& subscription, const char* eventName,
                                           IBDPropBag* parameters)
{
    std::thread::id self = std::this_thread::get_id();
    try {
        std::lock_guard lock(m_lock);
        if (subscription.removed)
            return;
        m_calls.push_back(CallInProgress{subscription.subscriber, self});
    } catch (const std::bad_alloc&) {
        return;
    }
    subscription.subscriber->OnEvent(m_identifier.c_str(), eventName, parameters);
    std::lock_guard lock(m_lock);
    // The latest matching record: a nested publish on this thread added it last.
    auto call = std::find_if(m_calls.rbegin(), m_calls.rend(), [&](const CallInProgress& c) {
        return c.subscriber == subscription.subscriber && c.thread == self;
    });
    m_calls.erase(std::next(call).base());
    m_callEnded.notify_all();
}

size_t CLQEventPublisherImpl::GetEventEntryCount()
{
    std::lock_guard lock(m_lock);
    return m_events.size();
}
