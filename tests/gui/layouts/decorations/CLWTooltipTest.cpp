#include "gui/layouts/decorations/CLWTooltip.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPPopupperProvider.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/support/BehaviourDoubles.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/popups/IGPPopupperImpl.h"
#include "gui/widgets/support/RecordingTextEngine.h"
#include "gui/widgets/timers/IGPWidgetTimers.h"

namespace {

const CGPRect kTipSeat{10, 10, 110, 30};
const CGPPoint kTipRest{20, 15};
const CGPPoint kTipGone{400, 300};

// The tip's popupper: records "Start <window> (l,t,r,b)" and "Close <value>", and holds the
// widget its popup contains.
class TipPopupper final : public IGPPopupperImpl
{
public:
    int32_t Start(IGPWindow* window, const CGPRect* rect) override
    {
        calls.push_back(std::string("Start ") + (window != nullptr ? "window " : "null ") +
                        (rect != nullptr
                             ? "(" + std::to_string(rect->left) + "," + std::to_string(rect->top) + "," +
                                   std::to_string(rect->right) + "," + std::to_string(rect->bottom) + ")"
                             : "-"));
        return IGPPopupperImpl::Start(window, rect);
    }
    bool Close(uint32_t value) override
    {
        calls.push_back("Close " + std::to_string(value));
        return IGPPopupperImpl::Close(value);
    }
    // The cursor is over the tip or not, wherever it is.
    bool Contains(const CGPPoint&) override { return overTip; }

    std::vector<std::string> calls;
    bool overTip = false;

private:
    ~TipPopupper() override = default;
};

// The window's tooltip popupper as the widget layer holds it: an object that provides the
// tip's popupper for an anchor, recording whether it was asked for the tooltip.
class TipService final : public CLQObjectImpl<IQXVObject>, public IGPPopupperProvider
{
public:
    void AddRef() override { ++m_count; }
    int Release() override
    {
        const int remaining = --m_count;
        if (remaining == 0)
            delete this;
        return remaining;
    }
    IGPPopupper* GetGPPopupper(uint32_t, int32_t, IGPWidget* anchor) override
    {
        asked.push_back(anchor == expectedAnchor ? "tooltip" : "other");
        return answer.Get();
    }
    void OnPopupperClosed(IGPPopupper*) override {}

    RefPtr<TipPopupper> answer;
    IGPWidget* expectedAnchor = nullptr;
    std::vector<std::string> asked;

private:
    ~TipService() = default;
    int m_count = 1;
};

// A tooltip around a quiet leaf at (10,10)-(110,30) in a 300 x 200 window whose context
// holds the tip service; a subscriber on the leaf hears what the tooltip raises.
class CLWTooltipTest : public BehaviourRootTest
{
protected:
    void SetUp() override
    {
        BehaviourRootTest::SetUp();
        popupper = RefPtr<TipPopupper>::Adopt(new TipPopupper());
        service = RefPtr<TipService>::Adopt(new TipService());
        service->answer = popupper;
        leaf = MakeRef<QuietLeaf>(&log, "leaf");
        tooltip = RefPtr<CLWTooltip>::Adopt(new CLWTooltip());
        tooltip->SetInnerWidget(leaf.Get());
        service->expectedAnchor = tooltip.Get();
        leaf->AddEventer(&heard, 0, false);
        seat = Seat(tooltip.Get(), kTipSeat);
        Start();
        Context()->tooltipPopupper = RefPtr<IQXVObject>(service.Get());
    }
    void TearDown() override
    {
        leaf->RemoveEventer(&heard);
        BehaviourRootTest::TearDown();
    }
    // Rests the pointer on the tooltip and lets the hover delay run out: the first tick sees
    // the timer, which fires on the first tick more than 360 ms later.
    void Rest(CGPPoint point = kTipRest)
    {
        Enter(point);
        After(100);
        After(361);
    }
    // A tick of the manual clock the milliseconds after the last one.
    void After(uint64_t milliseconds) { window.m_publisher.Tick(m_clock += milliseconds); }
    bool Listed(uint16_t timerId) { return Context()->widgetTimers->Find(timerId, tooltip.Get(), nullptr); }
    bool HeardHover() const
    {
        for (const HeardEvent& event : heard.m_heard)
            if (event.code == kEventHover)
                return true;
        return false;
    }

    uint64_t m_clock = 1000000; // a window's tick count, well past any period
    RefPtr<TipPopupper> popupper;
    RefPtr<TipService> service;
    RefPtr<QuietLeaf> leaf;
    RefPtr<CLWTooltip> tooltip;
    IGPWidgetSeatImpl* seat = nullptr;
    HearingEventer heard;
};

TEST_F(CLWTooltipTest, ConstructionAndSettings)
{
    int8_t x = 1;
    int8_t y = 1;
    tooltip->GetOffset(&x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(tooltip->GetDelay(), 9);
    EXPECT_EQ(tooltip->GetHoverDelay(), 6) << "360 ms";
    EXPECT_EQ(tooltip->GetTipWidget(), nullptr);
    EXPECT_FALSE(tooltip->IsTipShown());

    struct Case
    {
        int8_t x;
        int8_t y;
        uint16_t delay;
    };
    const Case cases[] = {{-128, 127, 0}, {127, -128, 65535}, {5, -3, 1}};
    for (const Case& c : cases) {
        tooltip->SetOffset(c.x, c.y);
        tooltip->SetDelay(c.delay);
        tooltip->GetOffset(&x, &y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(tooltip->GetDelay(), c.delay);
    }
    tooltip->GetOffset(nullptr, nullptr);

    RefPtr<CLWTooltip> copy = RefPtr<CLWTooltip>::Adopt(dynamic_cast<CLWTooltip*>(tooltip->Clone(0)));
    ASSERT_TRUE(copy);
    copy->GetOffset(&x, &y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, -3);
    EXPECT_EQ(copy->GetDelay(), 1);
    EXPECT_EQ(copy->GetHoverDelay(), 6);
}

// Resting 360 ms opens the tip at the pointer plus the offsets, never raising event 8; the
// hide delay closes it again. Leaving before the delay opens nothing.
TEST_F(CLWTooltipTest, RestingOpensTheTipAtThePointerPlusTheOffsetsAndTheDelayHidesIt)
{
    struct Case
    {
        const char* name;
        int8_t x;
        int8_t y;
        CGPPoint point;
        const char* start;
    };
    const Case cases[] = {
        {"no offsets", 0, 0, kTipRest, "Start window (20,15,20,15)"},
        {"offsets at their limits", -128, 127, CGPPoint(30, 20), "Start window (-98,147,-98,147)"},
        {"small offsets", 16, 20, CGPPoint(100, 25), "Start window (116,45,116,45)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        popupper->calls.clear();
        service->asked.clear();
        heard.m_heard.clear();
        tooltip->SetOffset(c.x, c.y);
        Enter(c.point);
        After(100);
        After(360);
        EXPECT_TRUE(popupper->calls.empty()) << "not before 360 ms";
        After(1);
        EXPECT_EQ(popupper->calls, (std::vector<std::string>{c.start}));
        EXPECT_EQ(service->asked, (std::vector<std::string>{"tooltip"}));
        EXPECT_TRUE(tooltip->IsTipShown());
        EXPECT_TRUE(Listed(kTooltipHideTimer));
        EXPECT_FALSE(HeardHover());

        // The pointer goes; the tip stays for the hide delay, then closes once.
        Leave(kTipGone);
        After(100);
        After(8900);
        EXPECT_TRUE(tooltip->IsTipShown()) << "shown for 9 s";
        After(200);
        EXPECT_FALSE(tooltip->IsTipShown());
        EXPECT_EQ(popupper->calls, (std::vector<std::string>{c.start, "Close 0"}));
        EXPECT_FALSE(Listed(kTooltipHideTimer));
        EXPECT_FALSE(tooltip->IsTimerRunning(kTooltipHideTimer));
        After(20000);
        EXPECT_EQ(popupper->calls.size(), 2u);
        EXPECT_FALSE(HeardHover());
    }

    // Leaving after 300 ms opens nothing, then or later.
    popupper->calls.clear();
    Enter(kTipRest);
    After(100);
    After(300);
    Leave(kTipGone);
    After(100);
    After(600);
    After(20000);
    EXPECT_TRUE(popupper->calls.empty());
    EXPECT_FALSE(Listed(kTooltipHoverTimer));
    EXPECT_FALSE(HeardHover());
}

// Hide delay 0 starts no hide timer: the tip stays while the pointer rests and closes when
// it leaves, so it is never left open.
TEST_F(CLWTooltipTest, HideDelayZeroClosesTheTipWhenThePointerLeaves)
{
    tooltip->SetDelay(0);
    Rest();
    ASSERT_TRUE(tooltip->IsTipShown());
    EXPECT_FALSE(Listed(kTooltipHideTimer));
    After(20000);
    After(20000);
    EXPECT_TRUE(tooltip->IsTipShown());
    Leave(kTipGone);
    EXPECT_FALSE(tooltip->IsTipShown());
    EXPECT_EQ(popupper->calls, (std::vector<std::string>{"Start window (20,15,20,15)", "Close 0"}));
}

// The hide check: with the keep bit set the tip stays while the pointer is over it; with the
// bit clear, or the pointer elsewhere, the hide timer closes it.
TEST_F(CLWTooltipTest, TheKeepBitHoldsTheTipOnlyWhileThePointerIsOverIt)
{
    struct Case
    {
        const char* name;
        bool keep;
        bool overTip;
        bool shownAfter;
    };
    const Case cases[] = {
        {"bit clear, pointer over the tip", false, true, false},
        {"bit set, pointer over the tip", true, true, true},
        {"bit set, pointer elsewhere", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tooltip->SetMouseBehaviour(c.keep ? kTooltipKeepOverTip : 0);
        tooltip->SetDelay(1);
        Rest();
        ASSERT_TRUE(tooltip->IsTipShown());
        popupper->overTip = c.overTip;
        After(100);
        After(1000);
        EXPECT_TRUE(tooltip->IsTipShown()) << "shown for 1 s";
        After(100);
        EXPECT_EQ(tooltip->IsTipShown(), c.shownAfter);
        EXPECT_EQ(Listed(kTooltipHideTimer), c.shownAfter);
        // Leaves the tip closed and the pointer outside for the next case.
        popupper->overTip = false;
        After(1100);
        EXPECT_FALSE(tooltip->IsTipShown());
        Leave(kTipGone);
        popupper->calls.clear();
    }
}

// The window may close the tip for another tooltip's: the tooltip then no longer counts it
// as shown, its next tick stops the hide timer without closing it again, and the next rest
// opens a tip anew.
TEST_F(CLWTooltipTest, ATipClosedForAnotherTooltipIsLetGoAtTheNextTick)
{
    tooltip->SetDelay(1);
    Rest();
    ASSERT_TRUE(tooltip->IsTipShown());
    ASSERT_TRUE(Listed(kTooltipHideTimer));
    popupper->Close(0);
    EXPECT_FALSE(tooltip->IsTipShown());
    After(100);
    After(1000);
    After(100);
    EXPECT_FALSE(Listed(kTooltipHideTimer));
    EXPECT_FALSE(tooltip->IsTimerRunning(kTooltipHideTimer));
    EXPECT_EQ(popupper->calls, (std::vector<std::string>{"Start window (20,15,20,15)", "Close 0"}))
        << "closed once, by the window";

    Leave(kTipGone);
    Rest();
    EXPECT_TRUE(tooltip->IsTipShown());
    EXPECT_EQ(popupper->calls.size(), 3u);
    EXPECT_EQ(popupper->calls.back(), "Start window (20,15,20,15)");
}

// Without a tooltip popupper that provides popuppers the rest opens nothing and raises no
// event 8; one provider answering no popupper opens nothing either.
TEST_F(CLWTooltipTest, WithoutAPopupperNothingOpens)
{
    Context()->tooltipPopupper = RefPtr<IQXVObject>(tooltip.Get());
    Rest();
    EXPECT_FALSE(tooltip->IsTipShown());
    Leave(kTipGone);
    Context()->tooltipPopupper = nullptr;
    Rest();
    EXPECT_FALSE(tooltip->IsTipShown());
    Leave(kTipGone);
    Context()->tooltipPopupper = RefPtr<IQXVObject>(service.Get());
    service->answer = nullptr;
    Rest();
    EXPECT_FALSE(tooltip->IsTipShown());
    EXPECT_FALSE(Listed(kTooltipHideTimer));
    EXPECT_TRUE(popupper->calls.empty());
    EXPECT_FALSE(HeardHover());
}

// The tip text makes a border around a background around a static text holding it; null
// and "" leave the tip as it was.
TEST_F(CLWTooltipTest, TheTipTextIsABorderAroundABackgroundAroundAStatic)
{
    tooltip->SetTipText<RecordingTextEngine>(nullptr);
    tooltip->SetTipText<RecordingTextEngine>("");
    EXPECT_EQ(tooltip->GetTipWidget(), nullptr);

    tooltip->SetTipText<RecordingTextEngine>("t");
    auto* border = dynamic_cast<CLWBorder*>(tooltip->GetTipWidget());
    ASSERT_NE(border, nullptr);
    auto* background = dynamic_cast<CLWBackground*>(border->GetWrappedWidget());
    ASSERT_NE(background, nullptr);
    auto* text = dynamic_cast<CLQStatic<RecordingTextEngine>*>(background->GetWrappedWidget());
    ASSERT_NE(text, nullptr);
    std::string held;
    text->GetText(&held);
    EXPECT_EQ(held, "t");

    const char* const ignored[] = {nullptr, ""};
    for (const char* input : ignored) {
        tooltip->SetTipText<RecordingTextEngine>(input);
        EXPECT_EQ(tooltip->GetTipWidget(), border);
    }
    tooltip->SetTipText<RecordingTextEngine>("second");
    EXPECT_NE(tooltip->GetTipWidget(), border);
}

// Detached while its hide timer runs, the tooltip stops both timers and closes its tip;
// destroyed afterwards, the next window ticks touch nothing of it.
TEST_F(CLWTooltipTest, DetachedThenDestroyedItStopsItsTimersAndClosesItsTip)
{
    Rest();
    ASSERT_TRUE(tooltip->IsTipShown());
    ASSERT_TRUE(Listed(kTooltipHideTimer));
    // A new rest starts the hover timer beside the hide timer.
    Leave(kTipGone);
    Enter(kTipRest);
    ASSERT_TRUE(Listed(kTooltipHoverTimer));

    seat->DetachChild();
    EXPECT_FALSE(Listed(kTooltipHoverTimer));
    EXPECT_FALSE(Listed(kTooltipHideTimer));
    EXPECT_FALSE(tooltip->IsTimerRunning(kTooltipHoverTimer));
    EXPECT_FALSE(tooltip->IsTimerRunning(kTooltipHideTimer));
    EXPECT_FALSE(tooltip->IsTipShown());
    EXPECT_EQ(popupper->calls, (std::vector<std::string>{"Start window (20,15,20,15)", "Close 0"}));

    top->Clear();
    CLWTooltip* doomed = tooltip.Leak();
    doomed->Destroy();
    After(500);
    After(20000);
    EXPECT_EQ(popupper->calls.size(), 2u);
}

} // namespace
