/*
 * Checks how a popup service starts and closes by a timer, dismisses and queries the services it
 * is anchored to, and releases what it holds when destroyed. A test double writes its closes and
 * the owner's notification into one log shared by the test, so the order across several services
 * can be compared as a whole. Time moves only when a test ticks the window's publisher, which
 * makes the delay checks exact to the millisecond. Services are linked by counted references, so a
 * test that builds a ring of them has to break it before it ends.
 */
#include "gui/widgets/popups/IGPPopupperImpl.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "common/support/TestTimerPublisher.h"
#include "gui/painting/support/NullWindow.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

using PopupLog = std::vector<std::string>;

// A platform window whose publisher ticks by hand.
class TickingWindow final : public NullWindow
{
public:
    // The publisher is part of the window, so a window has to outlive whatever subscribed through
    // it; the tests declare it before the popupper, which is then destroyed first.
    IEVPublisher* GetPublisher() override { return &publisher; }

    TestTimerPublisher publisher;
};

// A popup service that logs its closes (answering as told), the popuppers it is told went
// and the screen point its popup lies over.
class TestPopupper final : public IGPPopupperImpl
{
public:
    TestPopupper(PopupLog& log, const char* name) : m_log(log), m_name(name) {}

    bool Close(uint32_t value) override
    {
        // Logged before the base call, and logged even when the answer will be false, so a refusal
        // still shows that the service was asked.
        m_log.push_back(m_name + " close " + std::to_string(value));
        // The base really ends the run, which the IsRunning checks depend on; its result is
        // dropped so that closeAnswer alone decides the reply.
        IGPPopupperImpl::Close(value);
        return closeAnswer;
    }
    bool Contains(const CGPPoint& point) override { return hasContained && point == contained; }
    void OnPopupperClosed(IGPPopupper*) override { m_log.push_back(m_name + " told"); }

    bool closeAnswer = true;
    // The one screen point its popup lies over, when it has one.
    bool hasContained = false;
    CGPPoint contained;

private:
    // Private, so an instance cannot live on the stack and has to go through its reference count.
    ~TestPopupper() override = default;

    PopupLog& m_log;
    std::string m_name;
};

RefPtr<TestPopupper> MakePopupper(PopupLog& log, const char* name)
{
    // Adopt takes over the reference the new object starts with; a further one would upset the
    // exact counts checked in the destruction test.
    return RefPtr<TestPopupper>::Adopt(new TestPopupper(log, name));
}

class IGPPopupperImplTest : public WidgetTest
{
protected:
    // The popuppers keep a reference to it; as a fixture member it outlives the locals of each
    // test.
    PopupLog log;
};

TEST_F(IGPPopupperImplTest, StartWithoutADelayRunsWithoutATimer)
{
    TickingWindow window;
    auto popupper = MakePopupper(log, "p");
    const CGPRect rect(0, 0, 10, 10);
    popupper->Start(&window, &rect);
    EXPECT_TRUE(popupper->IsRunning());
    EXPECT_FALSE(popupper->IsCloseTimerRunning());
    EXPECT_EQ(window.publisher.SubscriberCount(), 0u);
    EXPECT_TRUE(popupper->Close(0));
    EXPECT_FALSE(popupper->IsRunning());
}

TEST_F(IGPPopupperImplTest, ADelayClosesThePopupAfterItsSeconds)
{
    TickingWindow window;
    auto popupper = MakePopupper(log, "p");
    popupper->GetSetting().SetDelay(2);
    popupper->Start(&window, nullptr);
    EXPECT_TRUE(popupper->IsCloseTimerRunning());
    window.publisher.Tick(10000); // arms
    window.publisher.Tick(12000); // exactly 2000 ms: not yet
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(popupper->IsRunning());
    // 12001 - 10000 = 2001 ms, the first tick past the 2000 ms delay.
    window.publisher.Tick(12001);
    EXPECT_EQ(log, (PopupLog{"p close 0"}));
    EXPECT_FALSE(popupper->IsRunning());
    EXPECT_FALSE(popupper->IsCloseTimerRunning());
    EXPECT_EQ(window.publisher.SubscriberCount(), 0u);
    // The subscription went with the close, so a late tick adds no second entry.
    window.publisher.Tick(20000);
    EXPECT_EQ(log.size(), 1u);

    // The longest delay is 32,767,000 ms, well within the timer's 32 bits.
    popupper->GetSetting().SetDelay(0x7fff);
    popupper->Start(&window, nullptr);
    EXPECT_TRUE(popupper->IsCloseTimerRunning());
    EXPECT_EQ(window.publisher.SubscriberCount(), 1u);
    window.publisher.Tick(40000000); // arms: the first tick more than a period after 0
    window.publisher.Tick(40000000 + 32767000ull);
    EXPECT_EQ(log.size(), 1u);
    window.publisher.Tick(40000001 + 32767000ull);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(IGPPopupperImplTest, DismissClosesTheChainOutwardWhileEachCloseAgrees)
{
    auto outer = MakePopupper(log, "outer");
    auto middle = MakePopupper(log, "middle");
    auto inner = MakePopupper(log, "inner");
    auto popup = MakePopupper(log, "popup");
    popup->SetAnchorService(inner.Get());
    inner->SetAnchorService(middle.Get());
    middle->SetAnchorService(outer.Get());
    // The walk starts at the anchor service: popup itself is not closed, hence no "popup close 0"
    // in the log.
    popup->Dismiss();
    EXPECT_EQ(log, (PopupLog{"inner close 0", "middle close 0", "outer close 0"}));
    log.clear();

    middle->closeAnswer = false;
    // middle is asked and refuses, which stops the walk before outer.
    popup->Dismiss();
    EXPECT_EQ(log, (PopupLog{"inner close 0", "middle close 0"}));
    log.clear();

    // A cycle of services ends where it closed before.
    middle->closeAnswer = true;
    outer->SetAnchorService(inner.Get());
    popup->Dismiss();
    EXPECT_EQ(log, (PopupLog{"inner close 0", "middle close 0", "outer close 0"}));
    outer->SetAnchorService(nullptr); // breaks the cycle of references

    auto alone = MakePopupper(log, "alone");
    log.clear();
    alone->Dismiss();
    EXPECT_TRUE(log.empty());
}

TEST_F(IGPPopupperImplTest, IsOwnedByAsksTheServicesUpTheChain)
{
    const CGPPoint point(640, 480);
    auto outer = MakePopupper(log, "outer");
    auto inner = MakePopupper(log, "inner");
    auto popup = MakePopupper(log, "popup");
    EXPECT_FALSE(popup->IsOwnedBy(point));
    popup->hasContained = true; // its own popup does not count
    popup->contained = point;
    EXPECT_FALSE(popup->IsOwnedBy(point));
    popup->SetAnchorService(inner.Get());
    inner->SetAnchorService(outer.Get());
    // Both services are linked but neither has a popup yet, and popup's own match at the point is
    // still ignored.
    EXPECT_FALSE(popup->IsOwnedBy(point));
    outer->hasContained = true;
    outer->contained = point;
    EXPECT_TRUE(popup->IsOwnedBy(point));
    EXPECT_TRUE(inner->IsOwnedBy(point));
    EXPECT_FALSE(outer->IsOwnedBy(point));
    EXPECT_FALSE(popup->IsOwnedBy(CGPPoint(641, 480)));
    // With no service claiming the point, the walk has to go all the way round the ring instead of
    // stopping early at outer.
    outer->hasContained = false;
    outer->SetAnchorService(inner.Get());
    EXPECT_FALSE(popup->IsOwnedBy(point)); // a cycle terminates
    // inner and outer hold references to each other here; left linked, neither count would reach
    // zero.
    outer->SetAnchorService(nullptr);
}

TEST_F(IGPPopupperImplTest, DestructionTellsTheOwnerAndLetsEverythingGo)
{
    TickingWindow window;
    auto owner = MakePopupper(log, "owner");
    auto service = MakePopupper(log, "service");
    auto widget = MakeRef<TestWidget>();
    auto popup = MakePopupper(log, "popup");
    popup->SetOwner(owner.Get());
    popup->SetAnchorService(service.Get());
    popup->SetAnchorService(service.Get()); // the same one: no second reference
    EXPECT_EQ(CountOf(service.Get()), 2);
    popup->GetSetting().SetAnchorWidget(widget.Get(), 6);
    // Gives the popup a live timer, so its destruction has a subscription to undo.
    popup->GetSetting().SetDelay(1);
    popup->Start(&window, nullptr);
    EXPECT_EQ(window.publisher.SubscriberCount(), 1u);
    popup = nullptr;
    // A close made from the base destructor could not reach the logging override, as the derived
    // part is gone by then; the log shows only the owner's notification.
    EXPECT_EQ(log, (PopupLog{"owner told"}));
    EXPECT_EQ(CountOf(service.Get()), 1);
    EXPECT_EQ(CountOf(widget.Get()), 1);
    EXPECT_EQ(window.publisher.SubscriberCount(), 0u);
    EXPECT_EQ(window.publisher.count, 1);
}

} // namespace
