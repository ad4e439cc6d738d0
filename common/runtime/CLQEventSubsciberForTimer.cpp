#include "common/runtime/CLQEventSubsciberForTimer.h"

#include <vector>

#include "BD/IBDPropBag.h"
#include "CO/ICOEventSystem.h"
#include "common/runtime/LQPlatformHolder.h"
#include "common/text/LQText.h"

// note [timer delivery]
// An event takes the tick from the bag's "tick_count". Under the lock each node in list
// order (newest first) is looked at: period 0 is never due; otherwise the node is due when
// now minus its last tick, as an unsigned 64-bit difference, is greater than its period
// (so a clock that steps back makes every node due at once). A due node's last tick
// becomes now; the first event after it was added only arms it. Every other due node's id
// and object, the object with a reference of its own, go to a private array in list order,
// which is then walked from its end, so the due subscriptions are called oldest first.
// After the lock is released the calls are made in that order, each reference given back
// right after its call (nothing is allocated per due node): an object gets Notify("timer", id, tick) with the
// whole 64-bit tick, a node without object calls OnTimer(id, tick). A subscriber removed
// during the delivery still gets the call already collected for it; one that adds or
// removes subscriptions from inside its call takes the lock afresh.
//
// Calls into the publisher are made outside the lock: IEVPublisher::Unsubscribe waits for
// an OnEvent under way on another thread, and that OnEvent waits for this lock.

namespace {

// The locker when there is one; without a platform the list runs unlocked.
class ListLock
{
public:
    explicit ListLock(IEVThreadLocker* locker) : m_locker(locker)
    {
        if (m_locker != nullptr)
            m_locker->Lock();
    }
    ~ListLock()
    {
        if (m_locker != nullptr)
            m_locker->Unlock();
    }
    ListLock(const ListLock&) = delete;
    ListLock& operator=(const ListLock&) = delete;

private:
    IEVThreadLocker* m_locker;
};

bool Matches(const CLQEventSubsciberForTimer::Node& node, uint16_t timerId, IQXVObject* object)
{
    return node.timerId == timerId && (object == nullptr || node.object.Get() == object);
}

void FreeNodes(CLQEventSubsciberForTimer::Node* node)
{
    while (node != nullptr) {
        CLQEventSubsciberForTimer::Node* next = node->next;
        delete node;
        node = next;
    }
}

} // namespace

CLQEventSubsciberForTimer::CLQEventSubsciberForTimer()
{
    if (ICOEventSystem* events = GetPlatformEventSystem())
        m_locker = RefPtr<IEVThreadLocker>::Adopt(events->CreateLocker(""));
}

CLQEventSubsciberForTimer::~CLQEventSubsciberForTimer()
{
    if (m_publisher)
        m_publisher->Unsubscribe(this);
    if (m_locker)
        m_locker->Lock();
    while (Node* node = m_subscribers) {
        m_subscribers = node->next;
        delete node;
    }
    if (m_locker)
        m_locker->Unlock();
    m_publisher.Reset();
    m_locker.Reset();
}

void CLQEventSubsciberForTimer::OnEvent(const char*, const char* eventName, IBDPropBag* parameters)
{
    if (parameters == nullptr || !StrEqualNoCase(eventName, "timer"))
        return;
    const uint64_t now = parameters->GetUInt64("tick_count");
    std::vector<DueCall> due;
    CollectDue(now, due);
    for (auto call = due.rbegin(); call != due.rend(); ++call) {
        if (call->object != nullptr) {
            call->object->Notify("timer", call->timerId, static_cast<int64_t>(now));
            call->object->Release();
        } else {
            OnTimer(call->timerId, now);
        }
    }
}

void CLQEventSubsciberForTimer::CollectDue(uint64_t now, std::vector<DueCall>& due)
{
    ListLock lock(m_locker.Get());
    for (Node* node = m_subscribers; node != nullptr; node = node->next) {
        if (node->period == 0 || now - node->lastTick <= node->period)
            continue;
        const uint64_t previous = node->lastTick;
        node->lastTick = now;
        if (previous == 0)
            continue;
        IQXVObject* object = node->object.Get();
        if (object != nullptr)
            object->AddRef();
        due.push_back({object, node->timerId});
    }
}

void CLQEventSubsciberForTimer::OnTimer(uint16_t, uint64_t) {}

uint16_t CLQEventSubsciberForTimer::Add(uint16_t timerId, uint32_t period, IQXVObject* object)
{
    ListLock lock(m_locker.Get());
    for (Node* node = m_subscribers; node != nullptr; node = node->next) {
        if (Matches(*node, timerId, object))
            return timerId;
    }
    m_subscribers = new Node{RefPtr<IQXVObject>(object), timerId, period, 0, m_subscribers};
    return timerId;
}

CLQEventSubsciberForTimer::Node* CLQEventSubsciberForTimer::Unlink(uint16_t timerId, IQXVObject* object)
{
    for (Node** link = &m_subscribers; *link != nullptr; link = &(*link)->next) {
        Node* node = *link;
        if (Matches(*node, timerId, object)) {
            *link = node->next;
            node->next = nullptr;
            return node;
        }
    }
    return nullptr;
}

void CLQEventSubsciberForTimer::Remove(uint16_t timerId, IQXVObject* object)
{
    Node* removed = nullptr;
    {
        ListLock lock(m_locker.Get());
        removed = Unlink(timerId, object);
    }
    delete removed;
}

void CLQEventSubsciberForTimer::Clear()
{
    Node* removed = nullptr;
    {
        ListLock lock(m_locker.Get());
        removed = m_subscribers;
        m_subscribers = nullptr;
    }
    FreeNodes(removed);
}

bool CLQEventSubsciberForTimer::Find(uint16_t timerId, IQXVObject* object, uint32_t* period)
{
    ListLock lock(m_locker.Get());
    for (Node* node = m_subscribers; node != nullptr; node = node->next) {
        if (Matches(*node, timerId, object)) {
            if (period != nullptr)
                *period = node->period;
            return true;
        }
    }
    return false;
}

void CLQEventSubsciberForTimer::Subscribe(IEVPublisher* publisher)
{
    if (publisher == nullptr)
        return;
    {
        ListLock lock(m_locker.Get());
        if (m_publisher)
            return;
        m_publisher = publisher;
    }
    publisher->Subscribe(this);
}

void CLQEventSubsciberForTimer::Unsubscribe(bool release)
{
    RefPtr<IEVPublisher> publisher;
    {
        ListLock lock(m_locker.Get());
        publisher = m_publisher;
        if (release)
            m_publisher.Reset();
    }
    if (publisher)
        publisher->Unsubscribe(this);
}

IEVPublisher* CLQEventSubsciberForTimer::GetPublisher()
{
    ListLock lock(m_locker.Get());
    return m_publisher.Get();
}
