#include "common/runtime/CLQEventSubsciberForTimer.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "EV/IEVThreadLocker.h"
#include "common/object/CLQObjectImpl.h"
#include "common/support/FakePlatform.h"
#include "common/support/NullEventSystem.h"
#include "common/support/TestTimerPublisher.h"

namespace {

// Every call a test object and a list hear, in order: "name:id@tick" ("A:3@1101").
class CallLog
{
public:
    void Add(const std::string& line)
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_lines.push_back(line);
    }
    std::vector<std::string> Take()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return std::exchange(m_lines, {});
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

// A counted stack object that logs its Notify calls and may act inside them.
class TimerTarget final : public CLQObjectImpl<IQXVObject>
{
public:
    TimerTarget(CallLog& log, const char* name) : m_log(log), m_name(name) {}
    void AddRef() override { ++count; }
    int Release() override { return --count; }
    void Notify(const char* name, uint32_t id, int64_t time) override
    {
        m_log.Add(m_name + ":" + name + ":" + std::to_string(id) + "@" + std::to_string(time));
        if (onNotify)
            onNotify();
    }

    std::atomic<int> count{1}; // the test's reference
    std::function<void()> onNotify;

private:
    CallLog& m_log;
    std::string m_name;
};

class RecordingLocker : public CLQObjectImpl<IEVThreadLocker>
{
public:
    explicit RecordingLocker(std::vector<std::string>& log) : m_log(log) {}
    void AddRef() override {}
    int Release() override
    {
        m_log.push_back("release locker");
        return 0;
    }
    void Lock() override { m_log.push_back("lock"); }
    void Unlock() override { m_log.push_back("unlock"); }

private:
    std::vector<std::string>& m_log;
};

// A critical section: the owning thread may take it again.
class MutexLocker : public CLQObjectImpl<IEVThreadLocker>
{
public:
    void AddRef() override { ++count; }
    int Release() override { return --count; }
    void Lock() override { m_mutex.lock(); }
    void Unlock() override { m_mutex.unlock(); }

    std::atomic<int> count{1};

private:
    std::recursive_mutex m_mutex;
};

class LockerEvents : public NullEventSystem
{
public:
    explicit LockerEvents(IEVThreadLocker* locker) : m_locker(locker) {}
    IEVThreadLocker* CreateLocker(const char* name) override
    {
        lockerNames.push_back(name);
        m_locker->AddRef();
        return m_locker;
    }

    std::vector<std::string> lockerNames;

private:
    IEVThreadLocker* m_locker;
};

// Lets lists made in its scope take their locker from the events given.
class PlatformEvents
{
public:
    explicit PlatformEvents(ICOEventSystem* events) { SharedPlatform().events = events; }
    ~PlatformEvents() { SharedPlatform().events = nullptr; }
    PlatformEvents(const PlatformEvents&) = delete;
    PlatformEvents& operator=(const PlatformEvents&) = delete;
};

// The list with its nodes open to the test, and its own OnTimer logged.
class TimerList : public CLQEventSubsciberForTimer
{
public:
    explicit TimerList(CallLog* log = nullptr) : m_log(log) {}
    void OnTimer(uint16_t timerId, uint64_t tickCount) override
    {
        if (m_log != nullptr)
            m_log->Add("list:" + std::to_string(timerId) + "@" + std::to_string(tickCount));
    }
    // "id/period/object" per node, newest first.
    std::vector<std::string> Nodes(const std::vector<std::pair<IQXVObject*, const char*>>& names = {})
    {
        std::vector<std::string> nodes;
        for (Node* node = m_subscribers; node != nullptr; node = node->next) {
            std::string name = node->object ? "?" : "-";
            for (const auto& [object, text] : names) {
                if (object == node->object.Get())
                    name = text;
            }
            nodes.push_back(std::to_string(node->timerId) + "/" + std::to_string(node->period) + "/" + name);
        }
        return nodes;
    }

private:
    CallLog* m_log;
};

struct Fixture
{
    CallLog log;
    TimerTarget a{log, "A"};
    TimerTarget b{log, "B"};
    TestTimerPublisher publisher;
};

TEST(CLQEventSubsciberForTimerTest, AddKeepsOneNodePerIdAndObjectWithItsFirstPeriod)
{
    Fixture f;
    TimerList list;
    EXPECT_EQ(list.Add(3, 100, &f.a), 3);
    EXPECT_EQ(list.Add(3, 50, &f.a), 3);
    EXPECT_EQ(list.Nodes({{&f.a, "A"}}), (std::vector<std::string>{"3/100/A"}));
    EXPECT_EQ(f.a.count, 2);
    list.Add(3, 70, &f.b);
    list.Add(3, 80, nullptr); // null matches any object of the id
    list.Add(4, 0, nullptr);
    EXPECT_EQ(list.Nodes({{&f.a, "A"}, {&f.b, "B"}}),
              (std::vector<std::string>{"4/0/-", "3/70/B", "3/100/A"}));
    uint32_t period = 0xDEADBEEF;
    EXPECT_TRUE(list.Find(3, &f.a, &period));
    EXPECT_EQ(period, 100u);
    EXPECT_FALSE(list.Find(5, nullptr, nullptr));
}

TEST(CLQEventSubsciberForTimerTest, RemoveTakesTheFirstMatchingNodeAndReleasesItsObjectOnce)
{
    Fixture f;
    TimerList list;
    list.Add(3, 100, &f.a);
    list.Add(3, 100, &f.b);
    list.Remove(3, nullptr); // the newest node, B's
    EXPECT_EQ(list.Nodes({{&f.a, "A"}, {&f.b, "B"}}), (std::vector<std::string>{"3/100/A"}));
    EXPECT_EQ(f.b.count, 1);
    list.Remove(3, &f.b); // no such node
    list.Remove(9, nullptr);
    EXPECT_EQ(f.a.count, 2);
    list.Remove(3, &f.a);
    EXPECT_TRUE(list.Nodes().empty());
    EXPECT_EQ(f.a.count, 1);

    list.Add(1, 10, &f.a);
    list.Add(2, 10, &f.b);
    list.Clear();
    EXPECT_TRUE(list.Nodes().empty());
    EXPECT_EQ(f.a.count, 1);
    EXPECT_EQ(f.b.count, 1);
}

TEST(CLQEventSubsciberForTimerTest, DeliversDueSubscriptionsOldestFirstWithTheWholeTick)
{
    Fixture f;
    TimerList list(&f.log);
    list.Subscribe(&f.publisher);
    list.Add(3, 100, &f.a);
    list.Add(5, 100, &f.b);
    list.Add(7, 100, nullptr);
    struct Step
    {
        const char* name;
        uint64_t tick;
        std::vector<std::string> expected;
    };
    const uint64_t big = 0x100000000ull + 1500; // past 32 bits: nothing is cut
    const Step steps[] = {
        {"the first tick arms", 1000, {}},
        {"not yet a period", 1050, {}},
        {"exactly a period is not due", 1100, {}},
        {"due oldest first", 1101, {"A:timer:3@1101", "B:timer:5@1101", "list:7@1101"}},
        {"a 64-bit tick",
         big,
         {"A:timer:3@" + std::to_string(big), "B:timer:5@" + std::to_string(big),
          "list:7@" + std::to_string(big)}},
        {"a clock stepped back makes all due", 500, {"A:timer:3@500", "B:timer:5@500", "list:7@500"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        f.publisher.Tick(step.tick);
        EXPECT_EQ(f.log.Take(), step.expected);
    }
    EXPECT_EQ(f.a.count, 2); // the copies' references are given back
    EXPECT_EQ(f.b.count, 2);
    list.Unsubscribe(true);
}

TEST(CLQEventSubsciberForTimerTest, SkipsPeriodZeroAndEventsThatAreNotTicks)
{
    Fixture f;
    TimerList list(&f.log);
    list.Add(3, 0, &f.a);
    list.Add(4, 10, &f.b);
    auto bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
    uint64_t tick = 5000;
    bag->SetUInt64("tick_count", &tick);
    list.OnEvent("test", "paint", bag.Get());
    list.OnEvent("test", "timer", nullptr);
    EXPECT_TRUE(f.log.Take().empty());
    list.OnEvent("test", "TIMER", bag.Get());
    list.OnEvent("test", "timer", bag.Get());
    list.OnEvent("test", "timer", bag.Get());
    EXPECT_TRUE(f.log.Take().empty()); // the first tick armed B, and A never comes
    tick = 5011;
    bag->SetUInt64("tick_count", &tick);
    list.OnEvent("test", "timer", bag.Get());
    EXPECT_EQ(f.log.Take(), (std::vector<std::string>{"B:timer:4@5011"}));
}

TEST(CLQEventSubsciberForTimerTest, ASubscriberRemovingItselfAndAnotherStillLetsTheOtherBeCalled)
{
    Fixture f;
    TimerList list;
    list.Subscribe(&f.publisher);
    list.Add(1, 10, &f.a);
    list.Add(2, 10, &f.b);
    f.a.onNotify = [&] {
        list.Remove(1, &f.a);
        list.Remove(2, &f.b);
        list.Add(3, 10, &f.a); // adding inside the call takes the lock afresh
    };
    f.publisher.Tick(100);
    f.publisher.Tick(200);
    EXPECT_EQ(f.log.Take(), (std::vector<std::string>{"A:timer:1@200", "B:timer:2@200"}));
    f.a.onNotify = nullptr;
    f.publisher.Tick(300); // node 3 is armed
    f.publisher.Tick(400);
    EXPECT_EQ(f.log.Take(), (std::vector<std::string>{"A:timer:3@400"}));
    EXPECT_EQ(f.b.count, 1);
    list.Unsubscribe(true);
}

TEST(CLQEventSubsciberForTimerTest, SubscribesToOnePublisherUntilReleased)
{
    TestTimerPublisher first, second;
    {
        TimerList list;
        list.Subscribe(&first);
        list.Subscribe(&second); // refused: one is held
        list.Subscribe(nullptr);
        EXPECT_EQ(list.GetPublisher(), &first);
        EXPECT_EQ(first.count, 2);
        list.Unsubscribe(false);
        EXPECT_EQ(list.GetPublisher(), &first);
        EXPECT_EQ(first.SubscriberCount(), 0u);
        list.Unsubscribe(true);
        EXPECT_EQ(list.GetPublisher(), nullptr);
        EXPECT_EQ(first.count, 1);
        list.Unsubscribe(true);
        list.Subscribe(&second);
        EXPECT_EQ(second.SubscriberCount(), 1u);
    }
    // A list destroyed while subscribed leaves the publisher first.
    EXPECT_EQ(second.SubscriberCount(), 0u);
    EXPECT_EQ(second.count, 1);
    EXPECT_EQ(first.log, (std::vector<std::string>{"subscribe", "unsubscribe", "unsubscribe"}));
    EXPECT_EQ(second.log, (std::vector<std::string>{"subscribe", "unsubscribe"}));
}

// Logs its releases into the locker's log.
class NamedObject : public CLQObjectImpl<IQXVObject>
{
public:
    NamedObject(std::vector<std::string>& log, const char* name) : m_log(log), m_name(name) {}
    void AddRef() override {}
    int Release() override
    {
        m_log.push_back(std::string("release ") + m_name);
        return 0;
    }

private:
    std::vector<std::string>& m_log;
    const char* m_name;
};

TEST(CLQEventSubsciberForTimerTest, MakesACriticalSectionAndTearsDownInOrder)
{
    std::vector<std::string> log;
    RecordingLocker locker(log);
    LockerEvents events(&locker);
    NamedObject first(log, "first"), second(log, "second");
    TestTimerPublisher publisher;
    {
        PlatformEvents platform(&events);
        TimerList list;
        EXPECT_EQ(events.lockerNames, (std::vector<std::string>{""}));
        list.Add(1, 10, &first);
        list.Add(2, 10, &second);
        list.Subscribe(&publisher);
        log.clear();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"lock", "release second", "release first", "unlock",
                                             "release locker"}));
    EXPECT_EQ(publisher.log, (std::vector<std::string>{"subscribe", "unsubscribe"}));
    EXPECT_EQ(publisher.count, 1);
}

// Logs its references and calls, so that the order of the tick's work shows.
class RefLoggingTarget : public CLQObjectImpl<IQXVObject>
{
public:
    RefLoggingTarget(std::vector<std::string>& log, const char* name) : m_log(log), m_name(name) {}
    void AddRef() override { m_log.push_back(m_name + "+"); }
    int Release() override
    {
        m_log.push_back(m_name + "-");
        return 1;
    }
    void Notify(const char*, uint32_t id, int64_t) override
    {
        m_log.push_back(m_name + ":" + std::to_string(id));
    }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

// Every due subscription's reference is taken under the lock, newest subscription first;
// the calls then run oldest first, each reference given back right after its call.
TEST(CLQEventSubsciberForTimerTest, TakesReferencesUnderTheLockAndGivesEachBackAfterItsCall)
{
    std::vector<std::string> log;
    RecordingLocker locker(log);
    LockerEvents events(&locker);
    PlatformEvents platform(&events);
    RefLoggingTarget a(log, "A"), b(log, "B"), c(log, "C");
    TimerList list;
    list.Add(1, 10, &a);
    list.Add(2, 0, &b); // never due
    list.Add(3, 10, &c);
    auto bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
    uint64_t tick = 100;
    bag->SetUInt64("tick_count", &tick);
    list.OnEvent("test", "timer", bag.Get());
    tick = 200;
    bag->SetUInt64("tick_count", &tick);
    log.clear();
    list.OnEvent("test", "timer", bag.Get());
    EXPECT_EQ(log, (std::vector<std::string>{"lock", "C+", "A+", "unlock", "A:1", "A-", "C:3", "C-"}));
    log.clear();
    list.Clear();
    EXPECT_EQ(log, (std::vector<std::string>{"lock", "unlock", "C-", "B-", "A-"}));
}

// Eight threads tick the list while this thread adds and removes its own nodes and a
// subscriber adds inside its call: nothing deadlocks and no node is lost or doubled.
TEST(CLQEventSubsciberForTimerTest, EightPublishingThreadsLoseNoNode)
{
    MutexLocker locker;
    LockerEvents events(&locker);
    PlatformEvents platform(&events);
    Fixture f;
    TimerList list;
    list.Subscribe(&f.publisher);
    std::atomic<int> adds{0};
    f.a.onNotify = [&] { list.Add(static_cast<uint16_t>(1000 + (adds++ % 50)), 1, &f.b); };
    list.Add(1, 1, &f.a);
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (uint64_t tick = 1; !stop; ++tick)
                f.publisher.Tick(tick * 8 + static_cast<uint64_t>(t));
        });
    }
    std::set<uint16_t> kept; // what this thread's adds and removes leave
    for (int round = 0; round < 2000; ++round) {
        const auto added = static_cast<uint16_t>(2 + round % 40);
        list.Add(added, 1, &f.b);
        kept.insert(added);
        if (round % 3 == 0) {
            const auto removed = static_cast<uint16_t>(2 + (round / 3) % 40);
            list.Remove(removed, &f.b);
            kept.erase(removed);
        }
    }
    while (adds < 100)
        std::this_thread::yield();
    stop = true;
    for (std::thread& thread : threads)
        thread.join();
    list.Unsubscribe(true);

    for (uint16_t id = 2; id < 42; ++id)
        EXPECT_EQ(list.Find(id, &f.b, nullptr), kept.count(id) == 1) << id;
    for (uint16_t id = 1000; id < 1050; ++id)
        EXPECT_TRUE(list.Find(id, &f.b, nullptr)) << id;
    EXPECT_TRUE(list.Find(1, &f.a, nullptr));
    const int expectedB = static_cast<int>(kept.size()) + 50;
    EXPECT_EQ(static_cast<int>(list.Nodes().size()), expectedB + 1);
    EXPECT_EQ(f.b.count, 1 + expectedB);
    list.Clear();
    EXPECT_EQ(f.a.count, 1);
    EXPECT_EQ(f.b.count, 1);
}

} // namespace
