/*
 * Exercises a popup widget that asks a service for a popupper, naming its own id, its popup value
 * and itself as the anchor, and then starts or closes what the service answers. Opening is driven
 * three ways: by a click, by a hover that lasts long enough, and by a direct OpenPopup. Recording
 * doubles stand in for the service and the popupper, so the tests compare logs of what was asked,
 * started and closed. A subscriber on the inner leaf shows which events still get out.
 */
#include "gui/layouts/popups/CLQPopup.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/layouts/support/BehaviourDoubles.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/popups/IGPPopupperImpl.h"

namespace {

const CGPRect kPopupSeat{10, 10, 110, 30};
const CGPPoint kPopupInside{20, 15};
const CGPPoint kPopupGone{400, 300};

// A platform popupper that records its starts and closes as "Start <window> (l,t,r,b)" and
// "Close <value>", and holds the widget its popup contains.
class RecordingPopupper final : public IGPPopupperImpl
{
public:
    int32_t Start(IGPWindow* window, const CGPRect* rect) override
    {
        // Logged before the base class runs, so the log counts the attempts to start, whatever the
        // base answers.
        calls.push_back(std::string("Start ") + (window != nullptr ? "window " : "null ") +
                        (rect != nullptr ? BagRectText(*rect) : "-"));
        // The base keeps the running state that the hover test reads through IsRunning.
        return IGPPopupperImpl::Start(window, rect);
    }
    bool Close(uint32_t value) override
    {
        calls.push_back("Close " + std::to_string(value));
        return IGPPopupperImpl::Close(value);
    }
    // Matches a single point exactly, so a point one pixel to the side already counts as outside.
    bool Contains(const CGPPoint& point) override { return hasContained && point == contained; }

    static std::string BagRectText(const CGPRect& rect)
    {
        return "(" + std::to_string(rect.left) + "," + std::to_string(rect.top) + "," +
               std::to_string(rect.right) + "," + std::to_string(rect.bottom) + ")";
    }

    std::vector<std::string> calls;
    // The one screen point the popup lies over, when it has one.
    bool hasContained = false;
    CGPPoint contained;

private:
    ~RecordingPopupper() override = default;
};

// The popup service standing in for the toolkit's: it answers its popupper (or null) and
// records what it was asked as "<widget id>,<value>,<anchor is the popup>".
class RecordingPopupService final : public CLQRefCountImpl<RecordingPopupService, IGPPopupperProvider>
{
public:
    IGPPopupper* GetGPPopupper(uint32_t widgetId, int32_t popupValue, IGPWidget* anchor) override
    {
        asked.push_back(std::to_string(widgetId) + "," + std::to_string(static_cast<uint32_t>(popupValue)) +
                        "," + (anchor == expectedAnchor ? "anchor" : "other"));
        // Runs after the question is logged and before the answer is read, which lets a test tear
        // down the widgets in the middle of an opening.
        if (onAsk)
            onAsk();
        // The pointer is lent: the service's own reference keeps the popupper alive for the
        // caller.
        return answer.Get();
    }
    void OnPopupperClosed(IGPPopupper*) override {}

    RefPtr<RecordingPopupper> answer;
    // Only compared with the anchor passed in, so it holds no reference to the popup.
    IGPWidgetImpl* expectedAnchor = nullptr;
    std::vector<std::string> asked;
    std::function<void()> onAsk;

private:
    friend class CLQRefCountImpl<RecordingPopupService, IGPPopupperProvider>;
    ~RecordingPopupService() = default;

    // A new object already counts one reference, which is why the tests take it with Adopt; a
    // second count would keep it from ever being freed.
    int m_count = 1;
};

// A popup around a quiet leaf at (10,10)-(110,30) in a 300 x 200 window; a subscriber on
// the leaf (the mouser's event target) hears what the popup raises. Without a click
// event there is no release event either.
class CLQPopupTest : public BehaviourRootTest
{
protected:
    void SetUp() override
    {
        BehaviourRootTest::SetUp();
        popupper = RefPtr<RecordingPopupper>::Adopt(new RecordingPopupper());
        service = RefPtr<RecordingPopupService>::Adopt(new RecordingPopupService());
        service->answer = popupper;
        leaf = MakeRef<QuietLeaf>(&log, "leaf");
        popup = MakeRef<CLQPopup>(service.Get(), 1u);
        popup->SetInnerWidget(leaf.Get());
        popup->SetId(77);
        service->expectedAnchor = popup.Get();
        leaf->AddEventer(&heard, 0, false);
        seat = Seat(popup.Get(), kPopupSeat);
        Start();
    }
    void TearDown() override
    {
        // The subscriber is a member of this fixture and the leaf knows it by address, so it is
        // taken off before anything is torn down.
        leaf->RemoveEventer(&heard);
        BehaviourRootTest::TearDown();
    }
    void Click()
    {
        // The script has to be in place before the press, which starts the tracking that reads it.
        // Ending at the pressed point makes this a click without a drag.
        window.m_script = {TrackEnd(kPopupInside.x, kPopupInside.y)};
        Press(kPopupInside);
    }

    RefPtr<RecordingPopupper> popupper;
    RefPtr<RecordingPopupService> service;
    RefPtr<QuietLeaf> leaf;
    RefPtr<CLQPopup> popup;
    IGPWidgetSeatImpl* seat = nullptr;
    HearingEventer heard;
};

TEST_F(CLQPopupTest, ConstructionAndSettings)
{
    EXPECT_EQ(popup->GetPopupService(), service.Get());
    EXPECT_EQ(popup->GetPopupValue(), 0u);
    EXPECT_EQ(popup->GetHoverDelay(), 0);
    EXPECT_FALSE(popup->GetOpenOnHover());
    popup->SetOpenOnHover(true);
    // The delay counts in steps of 60 ms: 6 steps make the 360 ms that the hover test waits for.
    EXPECT_EQ(popup->GetHoverDelay(), 6);
    EXPECT_TRUE(popup->GetOpenOnHover());
    popup->SetOpenOnHover(false);
    // Switching off resets the delay to 0, so a delay of one's own has to be set after this call.
    EXPECT_EQ(popup->GetHoverDelay(), 0);
    EXPECT_FALSE(popup->GetOpenOnHover());
    popup->SetCheckCloseFlag(true);
    EXPECT_TRUE(popup->GetCheckCloseFlag());
    EXPECT_FALSE(popup->GetOpenOnHover()) << "bits 5 and 6 are separate";

    // The same service again keeps the one reference; another one releases it.
    RefPtr<RecordingPopupService> other = RefPtr<RecordingPopupService>::Adopt(new RecordingPopupService());
    popup->SetPopupper(service.Get());
    EXPECT_EQ(popup->GetPopupService(), service.Get());
    popup->SetPopupper(other.Get());
    EXPECT_EQ(popup->GetPopupService(), other.Get());
    popup->SetPopupper(nullptr);
    EXPECT_EQ(popup->GetPopupService(), nullptr);
}

TEST_F(CLQPopupTest, OpenOnHoverStartsThePopupAfter360MsWithoutTheHoverEvent)
{
    popup->SetOpenOnHover(true);
    popup->SetPopupValue(5);
    EXPECT_TRUE(Enter(kPopupInside));
    window.m_publisher.Tick(1000);
    // The first tick, at 1000, starts the count. At 1360 exactly 360 ms have passed, and the delay
    // must be exceeded, not just reached, so the popup opens at 1361.
    window.m_publisher.Tick(1360);
    EXPECT_TRUE(popupper->calls.empty()) << "not before the delay is over";
    window.m_publisher.Tick(1361);
    // The popupper gets the rectangle of the whole 300 x 200 window, not the popup's own seat.
    EXPECT_EQ(popupper->calls, (std::vector<std::string>{"Start window (0,0,300,200)"}));
    EXPECT_EQ(service->asked, (std::vector<std::string>{"77,5,anchor"}));
    EXPECT_TRUE(popupper->IsRunning());
    window.m_publisher.Tick(2000);
    window.m_publisher.Tick(3000);
    EXPECT_EQ(popupper->calls.size(), 1u) << "once per hover";
    for (const HeardEvent& event : heard.m_heard)
        EXPECT_NE(event.code, kEventHover);

    // Without open-on-hover the hover delay of the mouser runs out with neither a popup nor
    // an event 8.
    popupper->calls.clear();
    // Leaving ends the first hover, which has already opened its popup; the next Enter then begins
    // a fresh one.
    Leave(kPopupGone);
    popup->SetOpenOnHover(false);
    popup->SetHoverDelay(2);
    Enter(kPopupInside);
    window.m_publisher.Tick(4000);
    // 200 ms after the first tick is well past the delay of 2 steps, 120 ms, so the empty log is
    // not just a popup that is still to come.
    window.m_publisher.Tick(4200);
    EXPECT_TRUE(popupper->calls.empty());
    for (const HeardEvent& event : heard.m_heard)
        EXPECT_NE(event.code, kEventHover);
}

TEST_F(CLQPopupTest, AClickOpensOnlyInEnableStateOneAndNeverRaisesTheClick)
{
    struct Case
    {
        const char* name;
        uint8_t mark;
        size_t starts;
    };
    const Case cases[] = {
        {"enable state 1", 1, 1},
        {"no seat answers", 0, 1},
        {"enable state 2", 2, 0},
        {"enable state 3", 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one popupper and one subscriber, so both logs are emptied to count this
        // click alone.
        popupper->calls.clear();
        heard.m_heard.clear();
        // The mark on the seat is what gives the popup its enable state; 0 stands for a seat
        // without an answer and opens just as 1 does.
        seat->SetMark(c.mark);
        Click();
        EXPECT_EQ(popupper->calls.size(), c.starts);
        for (const HeardEvent& event : heard.m_heard)
            EXPECT_NE(event.code, kEventClick);
        // The press is heard in the refused states too: the enable state decides about the
        // opening, not about the press.
        EXPECT_EQ(heard.Codes(), (std::vector<uint32_t>{kEventPress}));
    }
}

TEST_F(CLQPopupTest, TheCloseFlagCheckOpensOnlyWhileTheFlagIsClear)
{
    struct Case
    {
        const char* name;
        bool check;
        bool closeFlag;
        bool opens;
    };
    // The flag refuses only while the check is on: of these rows just the one with both set stays
    // shut.
    const Case cases[] = {
        {"check, flag set", true, true, false},
        {"check, flag clear", true, false, true},
        {"no check, flag set", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        popupper->calls.clear();
        popup->SetCheckCloseFlag(c.check);
        popupper->GetSetting().SetCloseFlag(c.closeFlag);
        // A junk value that is not null, so that a refused opening is seen to write null instead
        // of leaving the variable alone.
        IGPPopupper* opened = reinterpret_cast<IGPPopupper*>(uintptr_t{1});
        EXPECT_EQ(popup->OpenPopup(&opened), c.opens);
        EXPECT_EQ(opened, c.opens ? popupper.Get() : nullptr);
        EXPECT_EQ(popupper->calls.size(), c.opens ? 1u : 0u);
    }
}

// A platform popupper of another kind carries no popup setting: the check refuses it.
class SettinglessPopupper final : public CLQRefCountImpl<SettinglessPopupper, IGPPopupper>
{
public:
    void OnPopupperClosed(IGPPopupper*) override {}
    uint32_t GetKind() override { return 9; }
    IGPPopupper* GetAnchorService() override { return nullptr; }
    IGPPopupper* GetGPPopupper(uint32_t, int32_t, IGPWidget*) override { return this; }
    bool Contains(const CGPPoint&) override { return false; }
    bool IsOwnedBy(const CGPPoint&) override { return false; }
    int32_t Start(IGPWindow*, const CGPRect*) override
    {
        ++starts;
        return 0;
    }
    bool Close(uint32_t) override { return true; }
    void Dismiss() override {}

    int starts = 0;

private:
    friend class CLQRefCountImpl<SettinglessPopupper, IGPPopupper>;
    ~SettinglessPopupper() = default;

    // Starts at one for the reference that Adopt takes over.
    int m_count = 1;
};

TEST_F(CLQPopupTest, APopupperWithoutSettingFailsTheCloseFlagCheck)
{
    RefPtr<SettinglessPopupper> bare = RefPtr<SettinglessPopupper>::Adopt(new SettinglessPopupper());
    // The recording service can only answer a RecordingPopupper, so this one hands out any
    // popupper it is given.
    class BareService final : public CLQRefCountImpl<BareService, IGPPopupperProvider>
    {
    public:
        explicit BareService(IGPPopupper* answer) : m_answer(answer) {}
        IGPPopupper* GetGPPopupper(uint32_t, int32_t, IGPWidget*) override { return m_answer; }
        void OnPopupperClosed(IGPPopupper*) override {}

    private:
        friend class CLQRefCountImpl<BareService, IGPPopupperProvider>;
        ~BareService() = default;
        IGPPopupper* m_answer;
        int m_count = 1;
    };
    RefPtr<BareService> bareService = RefPtr<BareService>::Adopt(new BareService(bare.Get()));
    popup->SetPopupper(bareService.Get());
    // With the check off the missing setting does not matter. The null argument shows that a
    // caller need not ask for the popupper.
    EXPECT_TRUE(popup->OpenPopup(nullptr));
    EXPECT_EQ(bare->starts, 1);
    popup->SetCheckCloseFlag(true);
    // With the check on, a setting that cannot be read counts as a refusal, and the popupper is
    // not started a second time.
    EXPECT_FALSE(popup->OpenPopup(nullptr));
    EXPECT_EQ(bare->starts, 1);
}

TEST_F(CLQPopupTest, ClosingAsksThePopupperAndItsKeepOpenTest)
{
    const CGPPoint inside(500, 400);
    const CGPPoint beside(501, 400);
    popupper->hasContained = true;
    popupper->contained = inside;
    EXPECT_FALSE(popup->ClosePopupUnless(&inside)) << "the popup lies under the point";
    EXPECT_TRUE(popupper->calls.empty());
    EXPECT_TRUE(popup->ClosePopupUnless(&beside));
    EXPECT_EQ(popupper->calls, (std::vector<std::string>{"Close 0"}));
    // Without a point there is nothing to test against the popup, so this closes just as
    // ClosePopup does.
    EXPECT_TRUE(popup->ClosePopupUnless(nullptr));
    EXPECT_TRUE(popup->ClosePopup());
    // No popup was started in this test, yet each close reaches the popupper, with the value 0.
    EXPECT_EQ(popupper->calls, (std::vector<std::string>{"Close 0", "Close 0", "Close 0"}));

    // A service without popupper, and no service at all: nothing to close, nothing opens.
    service->answer = nullptr;
    // False here means that there was no popupper to close; from ClosePopupUnless it can also mean
    // that the popup was kept open, as above.
    EXPECT_FALSE(popup->ClosePopup());
    EXPECT_FALSE(popup->ClosePopupUnless(&inside));
    IGPPopupper* opened = reinterpret_cast<IGPPopupper*>(uintptr_t{1});
    EXPECT_FALSE(popup->OpenPopup(&opened));
    EXPECT_EQ(opened, nullptr);
    popup->SetPopupper(nullptr);
    EXPECT_FALSE(popup->ClosePopup());
    EXPECT_FALSE(popup->OpenPopup(nullptr));
    Click();
    EXPECT_EQ(heard.Codes(), (std::vector<uint32_t>{kEventPress}))
        << "a click without service is handled all the same";
}

TEST_F(CLQPopupTest, TheBaseHasNoPopupperAndAcceptsAny)
{
    class BarePopup final : public CLQWidgetPopup
    {
    public:
        BarePopup() : CLQWidgetPopup(nullptr, 1, kMouserEnabled) {}
    };
    RefPtr<BarePopup> bare = MakeRef<BarePopup>();
    IGPWindow* window = nullptr;
    CGPRect rect;
    WindowWidgetContext* context = nullptr;
    // The base answers no popupper, so although it accepts any, opening and closing below both
    // fail.
    EXPECT_EQ(bare->GetPopupper(&window, &rect, &context), nullptr);
    EXPECT_TRUE(bare->AcceptPopup(nullptr, nullptr, nullptr));
    EXPECT_FALSE(bare->OpenPopup(nullptr));
    EXPECT_FALSE(bare->ClosePopup());
    EXPECT_FALSE(bare->ClosePopupUnless(nullptr));
}

TEST_F(CLQPopupTest, AServiceThatDropsThePopupWhileOpeningLeavesNoDanglingUse)
{
    // The service takes the popup out of the window and lets the test's reference go while
    // it is asked: the click goes on with nothing touching freed memory.
    leaf->RemoveEventer(&heard);
    // The fixture still holds the service, so the callback survives even when the popup gives up
    // its own reference.
    service->onAsk = [&] {
        popup = nullptr;
        // With the fixture's reference gone, clearing the top takes the popup out of the window as
        // well, while its OpenPopup is still running.
        top->Clear();
    };
    Click();
    // The opening is carried through although the popup has left the window: the start still gets
    // the window and its full rectangle.
    EXPECT_EQ(popupper->calls, (std::vector<std::string>{"Start window (0,0,300,200)"}));
    EXPECT_FALSE(popup);
    service->onAsk = nullptr;
    popup = MakeRef<CLQPopup>(nullptr, 1u);
    // TearDown takes the subscriber off the leaf, so it is put back here to match.
    leaf->AddEventer(&heard, 0, false);
}

} // namespace
