/*
 * Tests the event publisher, a tree of named channels in which an event is delivered to the
 * subscribers of the channel it is published on and then to those of each ancestor. The tests
 * cover registration and removal, name matching, the generators that are told of subscriptions,
 * and the references that tie a channel to its ancestors. The later ones turn to lifetime and
 * threads: a publisher released from inside a delivery, and Unsubscribe returning only when no
 * call to the subscriber is still running. Recording subscribers and generators write to an
 * EventLog, and comparing it checks both content and order.
 */
#include "platform_win32/events/CLQEventPublisherImpl.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/RefPtr.h"
#include "platform_win32/events/EventRecorders.h"
#include "platform_win32/events/Waiting.h"

namespace {

using Records = std::vector<EventRecord>;

// The RefPtr takes over the reference that Create hands out, so the tests that use this need no
// Release of their own.
RefPtr<CLQEventPublisherImpl> MakeRoot(const char* identifier = "rooter@test")
{
    return RefPtr<CLQEventPublisherImpl>::Adopt(CLQEventPublisherImpl::Create(identifier));
}

// Never dereferenced: only shows that the bag is passed through untouched.
IBDPropBag* const kBag = reinterpret_cast<IBDPropBag*>(static_cast<uintptr_t>(0x5A5A0));

// Delivery goes upwards only, and each record names the publisher whose subscriber was called: S3
// sees "rooter@test" for an event published on the timer channel.
TEST(CLQEventPublisherImplTest, PublishReachesTheChannelThenEveryAncestor)
{
    EventLog log;
    RecordingSubscriber s1("S1", log), s2("S2", log), s3("S3", log), other("other", log);
    RefPtr<CLQEventPublisherImpl> root = MakeRoot();
    IEVPublisher* timer = root->GetChannel("timer@test");
    ASSERT_NE(timer, nullptr);
    ASSERT_TRUE(timer->SubscribeEvent("timer", &s1));
    ASSERT_TRUE(timer->Subscribe(&s2));
    ASSERT_TRUE(timer->SubscribeEvent("other", &other));
    ASSERT_TRUE(root->Subscribe(&s3));

    timer->Publish("timer", kBag);
    EXPECT_EQ(log.Take(), (Records{{"S1", "timer@test", "timer", kBag},
                                   {"S2", "timer@test", "timer", kBag},
                                   {"S3", "rooter@test", "timer", kBag}}));
    // Published on the root itself, the event does not go down to S1 and S2 on the channel.
    root->Dispatch("timer", nullptr);
    EXPECT_EQ(log.Take(), (Records{{"S3", "rooter@test", "timer", nullptr}}));
    // A channel without subscribers still passes its events on to its ancestors.
    root->GetChannel("quiet")->Publish("nobody listens here", nullptr);
    EXPECT_EQ(log.Take(), (Records{{"S3", "rooter@test", "nobody listens here", nullptr}}));
    timer->Unsubscribe(&s2);
    timer->UnsubscribeEvent("timer", &s1);
    timer->UnsubscribeEvent("other", &other);
    root->Unsubscribe(&s3);
}

// Registrations are counted, not merged: subscribing twice brings two calls per event, and each
// unsubscription takes away one, so the deliveries go 2, 1, 0. Every Subscribe therefore needs its
// own Unsubscribe.
TEST(CLQEventPublisherImplTest, EachRegistrationIsDeliveredAndRemovedOnItsOwn)
{
    struct Case
    {
        const char* name;
        const char* event; // null: subscribe to every event
    };
    const Case cases[] = {{"all events", nullptr}, {"one event", "tick"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventLog log;
        RecordingSubscriber s("S", log);
        RefPtr<CLQEventPublisherImpl> root = MakeRoot("p");
        auto subscribe = [&] { return c.event ? root->SubscribeEvent(c.event, &s) : root->Subscribe(&s); };
        auto unsubscribe = [&] { c.event ? root->UnsubscribeEvent(c.event, &s) : root->Unsubscribe(&s); };
        ASSERT_TRUE(subscribe());
        ASSERT_TRUE(subscribe());
        root->Publish("tick", nullptr);
        EXPECT_EQ(log.Take().size(), 2u);
        unsubscribe();
        root->Publish("tick", nullptr);
        EXPECT_EQ(log.Take().size(), 1u);
        unsubscribe();
        unsubscribe(); // not subscribed any more: changes nothing
        root->Publish("tick", nullptr);
        EXPECT_EQ(log.Take().size(), 0u);
    }
}

TEST(CLQEventPublisherImplTest, NamesMatchWithoutRegardToCaseAndAreKeptWhole)
{
    const std::string longName(300, 'n');
    // Differs from longName only in the case of its 300th character, so the names match only if
    // they are compared without case down to the end.
    const std::string longUpper = std::string(299, 'n') + "N";
    struct Case
    {
        const char* name;
        std::string first;
        std::string second;
    };
    const Case cases[] = {
        {"short", "Timer", "timer"},
        {"300 characters", longName, longUpper},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventLog log;
        RecordingSubscriber a("A", log), b("B", log);
        RefPtr<CLQEventPublisherImpl> root = MakeRoot();
        IEVPublisher* channel = root->GetChannel(c.first.c_str());
        EXPECT_EQ(root->GetChannel(c.second.c_str()), channel);
        // The channel keeps the spelling it was first asked for, while the records below carry the
        // spelling given to Publish.
        EXPECT_EQ(static_cast<CLQEventPublisherImpl*>(channel)->GetIdentifier(), c.first);
        ASSERT_TRUE(root->SubscribeEvent(c.first.c_str(), &a));
        ASSERT_TRUE(root->SubscribeEvent(c.second.c_str(), &b));
        // Both spellings share a single entry, which is also why b can be removed below under the
        // first spelling.
        EXPECT_EQ(root->GetEventEntryCount(), 1u);
        root->Publish(c.second.c_str(), nullptr);
        EXPECT_EQ(log.Take(), (Records{{"A", "rooter@test", c.second, nullptr},
                                       {"B", "rooter@test", c.second, nullptr}}));
        // Names that differ past the 127th character are different names.
        std::string differentTail = c.first + "x";
        root->Publish(differentTail.c_str(), nullptr);
        EXPECT_TRUE(log.Take().empty());
        root->UnsubscribeEvent(c.first.c_str(), &a);
        root->UnsubscribeEvent(c.first.c_str(), &b);
    }
}

// A removal made during a publish already counts for that publish: when S1 removes S2, S2 is not
// called even once. When S1 removes itself, S2 still gets its turn. Unsubscribe here runs on the
// thread that is inside OnEvent, so it must not wait for that call to end.
TEST(CLQEventPublisherImplTest, SubscribersMayUnsubscribeFromInsideOnEvent)
{
    struct Case
    {
        const char* name;
        int removedByFirst; // 0: the first removes itself, 1: it removes the second
        Records firstPublish;
        Records secondPublish;
    };
    const Case cases[] = {
        {"itself", 0, {{"S1", "p", "e", nullptr}, {"S2", "p", "e", nullptr}}, {{"S2", "p", "e", nullptr}}},
        {"the next subscriber", 1, {{"S1", "p", "e", nullptr}}, {{"S1", "p", "e", nullptr}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventLog log;
        RecordingSubscriber s1("S1", log), s2("S2", log);
        RecordingSubscriber* removed = c.removedByFirst == 0 ? &s1 : &s2;
        RefPtr<CLQEventPublisherImpl> root = MakeRoot("p");
        bool done = false;
        // The flag limits the removal to the first call, since S1 stays subscribed in the second
        // case and is called again by the second publish.
        s1.onEvent = [&] {
            if (!done)
                root->Unsubscribe(removed);
            done = true;
        };
        ASSERT_TRUE(root->Subscribe(&s1));
        ASSERT_TRUE(root->Subscribe(&s2));
        root->Publish("e", nullptr);
        EXPECT_EQ(log.Take(), c.firstPublish);
        root->Publish("e", nullptr);
        EXPECT_EQ(log.Take(), c.secondPublish);
        // One of the two is already gone in each case; removing it again changes nothing.
        root->Unsubscribe(&s1);
        root->Unsubscribe(&s2);
    }
}

// Generators are told of each subscribe and unsubscribe call, whether or not it changes a
// registration, and the last one added is told first. Five calls with two generators make ten
// records, and the last call, after G1 has left, makes the eleventh.
TEST(CLQEventPublisherImplTest, GeneratorsHearEverySubscriptionNewestFirst)
{
    EventLog log;
    RecordingGenerator g1("G1", log), g2("G2", log);
    RecordingSubscriber s("S", log);
    // Declared after the generators and the subscriber, so it is destroyed before them; G2 is
    // still registered at the end.
    RefPtr<CLQEventPublisherImpl> root = MakeRoot("p");
    ASSERT_TRUE(root->AddGenerator(&g1));
    ASSERT_TRUE(root->AddGenerator(&g2));
    ASSERT_TRUE(root->Subscribe(&s));
    ASSERT_TRUE(root->SubscribeEvent("a", &s));
    root->Unsubscribe(&s);
    root->Unsubscribe(&s); // no longer subscribed: still told
    // Only the entry for "a" counts; subscriptions to all events are kept outside the named
    // entries.
    EXPECT_EQ(root->GetEventEntryCount(), 1u);
    // Unsubscribing from a name not seen before creates an entry for it, hence the count of 2
    // below.
    root->UnsubscribeEvent("never", &s);
    EXPECT_EQ(root->GetEventEntryCount(), 2u); // the empty entry stays
    root->RemoveGenerator(&g1);
    root->RemoveGenerator(&g1); // absent: nothing
    root->UnsubscribeEvent("a", &s);
    EXPECT_EQ(log.Take(), (Records{
                              {"+G2", "p", "(all)", nullptr},
                              {"+G1", "p", "(all)", nullptr},
                              {"+G2", "p", "a", nullptr},
                              {"+G1", "p", "a", nullptr},
                              {"-G2", "p", "(all)", nullptr},
                              {"-G1", "p", "(all)", nullptr},
                              {"-G2", "p", "(all)", nullptr},
                              {"-G1", "p", "(all)", nullptr},
                              {"-G2", "p", "never", nullptr},
                              {"-G1", "p", "never", nullptr},
                              {"-G2", "p", "a", nullptr},
                          }));
}

// Registering null is refused with false, while removing or publishing null has to pass quietly.
TEST(CLQEventPublisherImplTest, RefusesNullArgumentsAndKeepsItsFlag)
{
    RefPtr<CLQEventPublisherImpl> root = MakeRoot(nullptr);
    EXPECT_STREQ(root->GetIdentifier(), "");
    EXPECT_FALSE(root->Subscribe(nullptr));
    EXPECT_FALSE(root->SubscribeEvent("e", nullptr));
    EXPECT_FALSE(root->AddGenerator(nullptr));
    root->Unsubscribe(nullptr);
    root->RemoveGenerator(nullptr);
    root->Publish(nullptr, nullptr);
    EXPECT_EQ(root->GetChannel(nullptr), root->GetChannel(""));
    EXPECT_EQ(root->GetFlag(), 1);
    root->SetFlag(7);
    EXPECT_EQ(root->GetFlag(), 7);
    char buffer[8] = "x";
    EXPECT_STREQ(root->GetObjectId(buffer, sizeof buffer, 0), "");
}

// The sanitizers report it if a channel outlives its chain or the chain leaks.
TEST(CLQEventPublisherImplTest, AHeldChannelKeepsItsAncestorsAlive)
{
    EventLog log;
    RecordingSubscriber s("S", log);
    CLQEventPublisherImpl* root = CLQEventPublisherImpl::Create("root");
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(root->Subscribe(&s));
    // Built from a plain pointer, this RefPtr adds a reference of its own. It is the only one held
    // on the channels: "b" keeps "a" alive, and "a" keeps the root.
    RefPtr<IEVPublisher> leaf(root->GetChannel("a")->GetChannel("b"));
    // Release returns the number of references left. From here on the test reaches the tree only
    // through leaf.
    EXPECT_EQ(root->Release(), 1); // the leaf's chain holds the root now
    leaf->Publish("e", nullptr);
    EXPECT_EQ(log.Take(), (Records{{"S", "root", "e", nullptr}}));
    leaf.Reset(); // the last reference: the whole tree goes
}

TEST(CLQEventPublisherImplTest, ASubscriberMayReleaseThePublisherItHears)
{
    EventLog log;
    RecordingSubscriber first("first", log), second("second", log);
    CLQEventPublisherImpl* root = CLQEventPublisherImpl::Create("root");
    ASSERT_NE(root, nullptr);
    IEVPublisher* channel = root->GetChannel("c");
    ASSERT_TRUE(channel->Subscribe(&first));
    ASSERT_TRUE(root->Subscribe(&second));
    // Gives up the test's only reference in the middle of a delivery. The publish has to hold the
    // chain itself, or the climb to "second" would run through freed publishers. The callback may
    // run only once, as a second Release would have no reference to give back.
    first.onEvent = [&] { root->Release(); };
    // Neither root nor channel may be used after this call.
    channel->Publish("e", nullptr); // the root goes once the publish has climbed it
    EXPECT_EQ(log.Take(), (Records{{"first", "c", "e", nullptr}, {"second", "root", "e", nullptr}}));
}

// The subscriber is held inside OnEvent on one thread while another one unsubscribes it.
// Unsubscribe has to block until the call is over, since its caller may destroy the subscriber as
// soon as it returns.
TEST(CLQEventPublisherImplTest, UnsubscribeWaitsForACallOnAnotherThread)
{
    EventLog log;
    RecordingSubscriber s("S", log);
    RefPtr<CLQEventPublisherImpl> root = MakeRoot("p");
    std::atomic<bool> entered{false}, release{false}, unsubscribed{false};
    s.onEvent = [&] {
        entered = true;
        WaitUntil([&] { return release.load(); });
    };
    ASSERT_TRUE(root->Subscribe(&s));
    std::thread publisher([&] { root->Publish("e", nullptr); });
    // The unsubscriber starts only once the call is under way; earlier, it could remove the
    // registration before any delivery and would have nothing to wait for.
    ASSERT_TRUE(WaitUntil([&] { return entered.load(); }));
    std::thread unsubscriber([&] {
        root->Unsubscribe(&s);
        unsubscribed = true;
    });
    // Gives Unsubscribe time to return too early, if it is going to.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(unsubscribed.load()); // still inside OnEvent on the other thread
    // Has to come before the joins, because both threads are waiting for the callback to finish.
    release = true;
    EXPECT_TRUE(WaitUntil([&] { return unsubscribed.load(); }));
    publisher.join();
    unsubscriber.join();
}

// A subscriber destroyed right after Unsubscribe is never called again: run many times
// against a publisher busy on another thread (the sanitizers report a late call).
TEST(CLQEventPublisherImplTest, SubscribersComeAndGoWhileAnotherThreadPublishes)
{
    RunWithin(std::chrono::seconds(120), "subscribers coming and going", [] {
        EventLog log;
        RefPtr<CLQEventPublisherImpl> root = MakeRoot("p");
        // The publisher thread uses the channel, and rounds subscribe by turns there and on the
        // root, so both the direct delivery and the climb to an ancestor are raced against
        // removal.
        IEVPublisher* channel = root->GetChannel("timer");
        std::atomic<bool> stop{false};
        std::thread publisher([&] {
            while (!stop)
                channel->Publish("timer", nullptr);
        });
        for (int round = 0; round < 300; ++round) {
            auto s = std::make_unique<RecordingSubscriber>("S", log);
            std::atomic<int> calls{0};
            // Set before subscribing, because the publisher is already running and may call at
            // once. It refers to the round's own counter, so a late call would touch that as well
            // as the destroyed subscriber.
            s->onEvent = [&calls] { ++calls; };
            bool onChannel = round % 2 == 0;
            EXPECT_TRUE(onChannel ? channel->Subscribe(s.get()) : root->SubscribeEvent("timer", s.get()));
            bool called = WaitUntil([&] { return calls.load() > 0; });
            EXPECT_TRUE(called);
            if (onChannel)
                channel->Unsubscribe(s.get());
            else
                root->UnsubscribeEvent("timer", s.get());
            s.reset();
            // Emptied each round, as the busy publisher would otherwise make the log grow without
            // end.
            log.Take();
            // Leaves the loop instead of returning: the publisher still has to be stopped and
            // joined, and destroying a joinable std::thread ends the program. The checks in this
            // loop are EXPECT, not ASSERT, for the same reason.
            if (!called)
                break;
        }
        stop = true;
        publisher.join();
    });
}

} // namespace
