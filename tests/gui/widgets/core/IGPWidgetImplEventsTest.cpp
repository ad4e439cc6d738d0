/*
 * Exercises how a widget hands a fired event to its subscribers and, if none of them handles it,
 * to its parent. Each test adds LoggingEventer objects with a priority and an always flag, calls
 * FireEvent, and compares the shared log with the expected calling order. RaiseRecorder stands in
 * as the parent, so a test can see whether an event climbed, which widget it came through and who
 * sent it. The last tests cover finding and removing subscribers, including removal while an event
 * is still being delivered.
 */
#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "common/support/ProbeObject.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/core/WidgetEventSender.h"
#include "gui/widgets/registry/CWidgetEventersRegistry.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// A container that records the RaiseEvent calls it receives and may answer them itself.
class RaiseRecorder final : public TestContainer
{
public:
    // Notes the call before deciding on an answer, so a call answered here is counted too. With
    // m_answers set it returns true without calling the base, which ends the climb at this widget;
    // otherwise the base may pass the event further up.
    bool RaiseEvent(WidgetEventSender* record, uint32_t code, IBDPropBag* params,
                    IQXVObject** result) override
    {
        ++m_raised;
        m_cameThrough = record != nullptr ? record->cameThrough : nullptr;
        m_sender = record != nullptr ? record->sender : nullptr;
        if (m_answers)
            return true;
        return TestContainer::RaiseEvent(record, code, params, result);
    }

    int m_raised = 0;
    // When true, RaiseEvent reports the event as handled and the base does not run.
    bool m_answers = false;
    IGPWidget2* m_cameThrough = nullptr;
    IGPWidget2* m_sender = nullptr;
};

class IGPWidgetImplEventsTest : public WidgetTest
{
protected:
    // Shared by the eventers of one test, so its entries give the order of calls across all of
    // them.
    EventLog log;
};

TEST_F(IGPWidgetImplEventsTest, SubscribersAreAskedByPriority)
{
    // The arguments are the log, the name written to it, the subscriber's identity, and whether it
    // reports events as handled. None of these three handles, so each one gets its turn.
    LoggingEventer a5(log, "5a", 1, false);
    LoggingEventer b9(log, "9", 2, false);
    LoggingEventer c5(log, "5b", 3, false);
    RefPtr<TestWidget> widget = MakeRef<TestWidget>();
    widget->AddEventer(&a5, 5, false);
    widget->AddEventer(&b9, 9, false);
    widget->AddEventer(&c5, 5, false);
    // Neither of these two calls may change the list. A null subscriber is ignored, and adding a5
    // again keeps its first entry: had priority 20 taken effect, the log would start with 5a
    // instead of 9. Equal priorities keep the order of adding, hence 5a before 5b.
    widget->AddEventer(nullptr, 50, false);
    widget->AddEventer(&a5, 20, true);
    EXPECT_FALSE(widget->FireEvent(widget.Get(), 1, nullptr, false));
    EXPECT_EQ(log, (EventLog{"9", "5a", "5b"}));
    EXPECT_EQ(a5.m_lastSender, widget.Get());
    EXPECT_EQ(a5.m_lastCode, 1u);
}

TEST_F(IGPWidgetImplEventsTest, TheAlwaysSubscriberRunsAfterTheHandlerAndTheResultIsReleasedOnce)
{
    ProbeRecord resultRecord;
    // Starts with one reference, which the handler leaves behind as the event's result. Nothing
    // here releases it, so the deleted mark and the count of 0 below show that FireEvent gave up
    // that reference, and did so once.
    auto* left = new ProbeObject(resultRecord);
    LoggingEventer handler(log, "handler", 1, true);
    LoggingEventer always(log, "always", 2, false);
    LoggingEventer plain(log, "plain", 3, false);
    handler.m_leave = left;
    RefPtr<TestWidget> widget = MakeRef<TestWidget>();
    widget->AddEventer(&handler, 9, false);
    widget->AddEventer(&always, 5, true);
    widget->AddEventer(&plain, 1, false);
    RefPtr<CLQBDPropBag> bag = MakeRef<CLQBDPropBag>(CaseFold::On);
    EXPECT_TRUE(widget->FireEvent(widget.Get(), 30, bag.Get(), false));
    // The handler at 9 ends the normal round, so plain at 1 is skipped. The subscriber at 5 was
    // added with the always flag and is still called.
    EXPECT_EQ(log, (EventLog{"handler", "always"}));
    EXPECT_TRUE(resultRecord.deleted);
    EXPECT_EQ(resultRecord.count, 0);
}

TEST_F(IGPWidgetImplEventsTest, UnhandledEventsClimbWhileBit29IsSet)
{
    struct Case
    {
        const char* name;
        bool pass;
        int raised;
    };
    const Case cases[] = {{"bit 29 set", true, 1}, {"bit 29 clear", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<RaiseRecorder> parent = MakeRef<RaiseRecorder>();
        RefPtr<TestWidget> child = MakeRef<TestWidget>();
        // The parent must be set before firing, as the climb goes through it.
        parent->Adopt(child.Get());
        child->SetPassEvents(c.pass);
        // The child has no subscribers, so the event stays unhandled and only the pass bit decides
        // whether the parent hears of it. The result is false in both cases, because the recorder
        // does not answer.
        EXPECT_FALSE(child->FireEvent(child.Get(), 2, nullptr, false));
        EXPECT_EQ(parent->m_raised, c.raised);
        EXPECT_EQ(parent->m_cameThrough, c.pass ? child.Get() : nullptr);
        EXPECT_EQ(parent->m_sender, c.pass ? child.Get() : nullptr);
    }
}

TEST_F(IGPWidgetImplEventsTest, AHandledEventDoesNotClimb)
{
    LoggingEventer handler(log, "h", 1, true);
    RefPtr<RaiseRecorder> parent = MakeRef<RaiseRecorder>();
    RefPtr<TestWidget> child = MakeRef<TestWidget>();
    parent->Adopt(child.Get());
    // Pass events is on in a new widget, so it is the handler's true, not a cleared bit, that
    // keeps the parent's count at 0.
    child->AddEventer(&handler, 0, false);
    EXPECT_TRUE(child->FireEvent(child.Get(), 2, nullptr, false));
    EXPECT_EQ(parent->m_raised, 0);
}

TEST_F(IGPWidgetImplEventsTest, ThroughRaiseEventTheWidgetsOwnRaiseEventRuns)
{
    RefPtr<RaiseRecorder> grandparent = MakeRef<RaiseRecorder>();
    RefPtr<RaiseRecorder> widget = MakeRef<RaiseRecorder>();
    RefPtr<TestWidget> sender = MakeRef<TestWidget>();
    grandparent->Adopt(widget.Get());
    // With the last argument true, the widget's own RaiseEvent is called first, with no widget to
    // have come through. Its base then climbs to the grandparent, where cameThrough names the
    // widget just left, while the sender stays the same throughout.
    EXPECT_FALSE(widget->FireEvent(sender.Get(), 30, nullptr, true));
    EXPECT_EQ(widget->m_raised, 1);
    EXPECT_EQ(widget->m_cameThrough, nullptr);
    EXPECT_EQ(widget->m_sender, sender.Get());
    EXPECT_EQ(grandparent->m_raised, 1);
    EXPECT_EQ(grandparent->m_cameThrough, widget.Get());
    // Now the widget answers for itself, so the grandparent's count stays at 1 from the first
    // round.
    widget->m_answers = true;
    EXPECT_TRUE(widget->FireEvent(sender.Get(), 30, nullptr, true));
    EXPECT_EQ(grandparent->m_raised, 1);
}

TEST_F(IGPWidgetImplEventsTest, SubscribersAreFoundAndRemovedByIdentity)
{
    // This identity needs more than 32 bits.
    LoggingEventer a(log, "a", 0x1234567890ull, false);
    LoggingEventer b(log, "b", 2, false);
    RefPtr<TestWidget> widget = MakeRef<TestWidget>();
    widget->AddEventer(&a, 1, false);
    widget->AddEventer(&b, 0, false);
    EXPECT_TRUE(widget->HasEventer(0x1234567890ull));
    widget->RemoveEventerById(0x1234567890ull);
    EXPECT_FALSE(widget->HasEventer(0x1234567890ull));
    EXPECT_EQ(widget->GetFirstEventer(), &b);
    // The eventer a is already gone, so this removal and the null one find nothing and must leave
    // b in place.
    widget->RemoveEventer(&a);
    widget->RemoveEventer(nullptr);
    EXPECT_EQ(widget->GetFirstEventer(), &b);
}

TEST_F(IGPWidgetImplEventsTest, QueriesOnAWidgetWithoutSubscribersMakeNoList)
{
    RefPtr<TestWidget> widget = MakeRef<TestWidget>();
    LoggingEventer a(log, "a", 1, false);
    EXPECT_EQ(widget->GetFirstEventer(), nullptr);
    EXPECT_FALSE(widget->HasEventer(1));
    widget->RemoveEventer(&a);
    widget->RemoveEventerById(1);
    EXPECT_FALSE(widget->FireEvent(widget.Get(), 1, nullptr, false));
    // Passing false asks for the list without creating one, so the check does not itself make what
    // it looks for.
    EXPECT_EQ(GetWidgetRegistry()->GetEventers()->Get(widget.Get(), false), nullptr);
}

TEST_F(IGPWidgetImplEventsTest, AHandlerRemovingItselfAndALaterSubscriberReadsNoFreedNode)
{
    auto first = std::make_unique<LoggingEventer>(log, "first", 1, false);
    auto second = std::make_unique<LoggingEventer>(log, "second", 2, false);
    auto third = std::make_unique<LoggingEventer>(log, "third", 3, false);
    RefPtr<TestWidget> widget = MakeRef<TestWidget>();
    widget->AddEventer(first.get(), 3, false);
    widget->AddEventer(second.get(), 2, false);
    widget->AddEventer(third.get(), 1, false);
    // Runs inside FireEvent, while the list is being walked, and takes out both the current entry
    // and the one due next. The walk must still reach third and must not call second.
    first->m_onCall = [&] {
        widget->RemoveEventer(first.get());
        widget->RemoveEventer(second.get());
    };
    EXPECT_FALSE(widget->FireEvent(widget.Get(), 1, nullptr, false));
    // Gone from the list, the removed subscribers may be deleted at once.
    first.reset();
    second.reset();
    EXPECT_EQ(log, (EventLog{"first", "third"}));
    EXPECT_EQ(widget->GetFirstEventer(), third.get());
    log.clear();
    widget->FireEvent(widget.Get(), 2, nullptr, false);
    EXPECT_EQ(log, (EventLog{"third"}));
}

} // namespace
