/*
 * Checks a list of event subscribers that is fired in order of priority. Each LoggingEventer
 * writes its name to a shared log when called and answers whether it handled the event, so the log
 * shows who was asked and in what order. Once one has handled it, Fire calls just the subscribers
 * added with the always flag. The list stores plain pointers, so each test keeps its eventers
 * alive for as long as they are subscribed.
 */
#include "gui/widgets/events/CWidgetEventers.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gui/widgets/support/LoggingEventer.h"

namespace {

TEST(CWidgetEventersTest, AsksByFallingPriorityEqualsInArrivalOrder)
{
    struct Case
    {
        const char* name;
        std::vector<int8_t> priorities;
        EventLog expected;
    };
    // With 5, 9, 5 the 9 goes first and the two fives keep their arrival order: e1, e0, e2.
    // Priorities are signed, so -3 comes after 0.
    const Case cases[] = {
        {"5a, 9, 5b", {5, 9, 5}, {"e1", "e0", "e2"}},
        {"5, 0, 5", {5, 0, 5}, {"e0", "e2", "e1"}},
        {"negative last", {-3, 0, 127}, {"e2", "e1", "e0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventLog log;
        std::vector<std::unique_ptr<LoggingEventer>> eventers;
        CWidgetEventers list(0);
        for (size_t i = 0; i < c.priorities.size(); ++i) {
            // Each eventer is allocated by itself, so its address stays the same when the vector
            // grows and the pointer in the list remains valid.
            eventers.push_back(std::make_unique<LoggingEventer>(log, "e" + std::to_string(i), i, false));
            ASSERT_TRUE(list.Add(eventers.back().get(), c.priorities[i], false));
        }
        // Nobody handles the event, so the whole list is walked and the result is false.
        EXPECT_FALSE(list.Fire(nullptr, 1, nullptr, nullptr));
        EXPECT_EQ(log, c.expected);
    }
}

TEST(CWidgetEventersTest, NullAndRepeatedEventersAreNotAdded)
{
    EventLog log;
    LoggingEventer a(log, "a", 1, false);
    LoggingEventer b(log, "b", 2, false);
    CWidgetEventers list(0);
    EXPECT_FALSE(list.Add(nullptr, 5, false));
    ASSERT_TRUE(list.Add(&a, 5, false));
    ASSERT_TRUE(list.Add(&b, 10, false));
    // The repeat is refused as a whole. Had its priority of 20 been taken, "a" would be called
    // before "b", which has 10.
    EXPECT_FALSE(list.Add(&a, 20, true));
    list.Fire(nullptr, 1, nullptr, nullptr);
    EXPECT_EQ(log, (EventLog{"b", "a"}));
    EXPECT_EQ(list.GetFirst(), &b);
}

TEST(CWidgetEventersTest, AfterTheHandlerOnlyAlwaysSubscribersAreCalled)
{
    EventLog log;
    LoggingEventer first(log, "first", 1, true);
    LoggingEventer always(log, "always", 2, false);
    LoggingEventer plain(log, "plain", 3, true);
    CWidgetEventers list(0);
    list.Add(&first, 9, false);
    list.Add(&always, 5, true);
    list.Add(&plain, 1, false);
    // "first" handles the event at priority 9, "always" is still called at 5 and "plain" is passed
    // over at 1. The result stays true although "always" answers false after the handler.
    EXPECT_TRUE(list.Fire(nullptr, 4, nullptr, nullptr));
    EXPECT_EQ(log, (EventLog{"first", "always"}));
}

TEST(CWidgetEventersTest, ContainsAndRemovesByIdentityOrPointer)
{
    EventLog log;
    // The identity needs more than 32 bits. Cut to its low 32 bits it would be 1, so the failed
    // lookup of 1 below shows that the full value is compared.
    LoggingEventer a(log, "a", 0x100000001ull, false);
    LoggingEventer b(log, "b", 7, false);
    CWidgetEventers list(0);
    list.Add(&a, 0, false);
    list.Add(&b, 0, false);
    EXPECT_TRUE(list.Contains(0x100000001ull));
    EXPECT_FALSE(list.Contains(1));
    list.RemoveById(0x100000001ull);
    EXPECT_FALSE(list.Contains(0x100000001ull));
    // Removing an eventer that is already gone does nothing and leaves "b" in place.
    list.RemoveEventer(&a); // no longer there
    list.RemoveEventer(&b);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetFirst(), nullptr);
}

TEST(CWidgetEventersTest, AddAllKeepsPrioritiesAndAlwaysFlags)
{
    EventLog log;
    LoggingEventer high(log, "high", 1, true);
    LoggingEventer always(log, "always", 2, false);
    CWidgetEventers source(0);
    source.Add(&always, 1, true);
    source.Add(&high, 8, false);
    CWidgetEventers copy(0);
    // The copy refers to the same eventers. A lost priority would put "always" first, and a lost
    // flag would drop it from the log, since "high" handles the event.
    copy.AddAll(source);
    EXPECT_TRUE(copy.Fire(nullptr, 1, nullptr, nullptr));
    EXPECT_EQ(log, (EventLog{"high", "always"}));
}

TEST(CWidgetEventersTest, RemovalDuringAFireReadsNoFreedNodeAndCallsNoRemovedSubscriber)
{
    EventLog log;
    auto first = std::make_unique<LoggingEventer>(log, "first", 1, false);
    auto second = std::make_unique<LoggingEventer>(log, "second", 2, false);
    auto third = std::make_unique<LoggingEventer>(log, "third", 3, false);
    CWidgetEventers list(0);
    list.Add(first.get(), 3, false);
    list.Add(second.get(), 2, false);
    list.Add(third.get(), 1, false);
    // Runs in the middle of Fire and removes both the subscriber being called and the one due
    // next. The walk must then skip "second" and still find "third".
    first->m_onCall = [&] {
        list.RemoveEventer(first.get());
        list.RemoveEventer(second.get());
    };
    EXPECT_FALSE(list.Fire(nullptr, 1, nullptr, nullptr));
    // Destroyed after Fire has returned; from here on the list must not touch either pointer,
    // which the checks and the second Fire below exercise.
    first.reset();
    second.reset();
    EXPECT_EQ(log, (EventLog{"first", "third"}));
    EXPECT_EQ(list.GetFirst(), third.get());
    EXPECT_FALSE(list.Contains(1));
    log.clear();
    list.Fire(nullptr, 2, nullptr, nullptr);
    EXPECT_EQ(log, (EventLog{"third"}));
}

TEST(CWidgetEventersTest, ClearEmptiesTheListAndItsValue)
{
    EventLog log;
    LoggingEventer a(log, "a", 1, false);
    CWidgetEventers list(42);
    EXPECT_EQ(list.GetValue(), 42u);
    list.Add(&a, 0, false);
    list.Clear();
    // Clear resets the value from 42 to 0 together with the subscriptions, so an owner that needs
    // the value has to read it first.
    EXPECT_EQ(list.GetValue(), 0u);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_FALSE(list.Fire(nullptr, 1, nullptr, nullptr));
    EXPECT_TRUE(log.empty());
}

} // namespace
