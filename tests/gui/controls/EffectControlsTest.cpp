/*
 * Exercises the flash, animator, focuser and positioner controls through their interfaces, and
 * looks at the widgets below where an interface does not tell enough. A typical test makes a
 * control from the kit, sets its properties, seats it in the test window, then drives it with
 * Redraw, Tick, Click or Key. Results come from getters, from events collected by a handler, or
 * from the draw count of a wrapped face. Order matters: a flash is configured before Redraw,
 * because painting starts its timer, and pointer input needs a seated control.
 */
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QUI/IQuiAnimator.h"
#include "QUI/IQuiControlY.h"
#include "QUI/IQuiFlash.h"
#include "QUI/IQuiFocuser.h"
#include "QUI/IQuiPositioner2.h"
#include "common/object/MakeRef.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/layouts/animator/CLQAnimator.h"
#include "gui/layouts/focus/CLQFocuser.h"
#include "gui/layouts/focus/CLQSash.h"
#include "gui/layouts/positioner/CLQPositioner.h"
#include "gui/painting/animators/CGPFaderImpl.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/decorations/CLQFlash.h"
#include "gui/widgets/support/TestWidgets.h"
#include "gui/widgets/temporaries/FocusStamp.h"

namespace {

// The rectangle is 100 x 40 and the point below is its centre: (10 + 110) / 2 = 60 and (10 + 50) /
// 2 = 30. Change one and the clicks that use the other may miss.
const CGPRect kEffectRect{10, 10, 110, 50};
const CGPPoint kEffectInside{60, 30};

// Controls are given the address of the handler, so it is a fixture member: the controls held in a
// test's locals go first, when the body ends.
class EffectControlsTest : public ControlKitTest
{
protected:
    RefPtr<IQuiControl> face;
    KitEventHandler handler;
};

TEST_F(EffectControlsTest, TheFlashModeKeepsToItsRangeAndAnUnchangedCountIsRefused)
{
    RefPtr<IQuiControl> control = MakeKitControl("flash", "f");
    auto* flash = dynamic_cast<IQuiFlash*>(control.Get());
    EXPECT_EQ(flash->GetMode(), 3);
    EXPECT_EQ(flash->GetCount(), 255);
    EXPECT_EQ(flash->GetInterval(), 3);
    struct ModeCase
    {
        uint8_t set;
        uint8_t stored;
    };
    // The stored values match a clamp to 0..3 of the byte read as signed: 7 stops at 3, while 200
    // reads as -56 and 128 as -128, and both stop at 0.
    for (const ModeCase& c : {ModeCase{7, 3}, ModeCase{200, 0}, ModeCase{1, 1}, ModeCase{128, 0}}) {
        SCOPED_TRACE(int(c.set));
        flash->SetMode(c.set);
        EXPECT_EQ(flash->GetMode(), c.stored);
    }
    // SetCount answers whether the count changed. 255 is the value a new flash already has, so the
    // call is refused; 2 is accepted once and refused when repeated.
    EXPECT_FALSE(flash->SetCount(255)) << "the current count";
    EXPECT_TRUE(flash->SetCount(2));
    EXPECT_EQ(flash->GetCount(), 2);
    EXPECT_FALSE(flash->SetCount(2));
    flash->SetInterval(0);
    EXPECT_EQ(flash->GetInterval(), 0);
    // A null widget reads as false, and the setter below must get through a null widget as well.
    EXPECT_FALSE(flash->GetWidgetFlag(nullptr));
    flash->SetWidgetFlag(nullptr, true); // nothing
}

// A flash of count n shows its control n - 1 times, one "on" phase a tick with an "off"
// phase between them (the default off mode erases the piece), then stops and lets the
// control draw normally again. Counted through each control's own draws: an "on" phase
// draws it into the flash's piece, and the normal paint draws nothing while it flashes.
TEST_F(EffectControlsTest, AFlashOfCountNFlashesNMinusOneTimesThenStops)
{
    struct Flashing
    {
        uint8_t count;
        RefPtr<IQuiControl> face;
        RefPtr<IQuiControl> control;
        // A plain pointer into the control held by face. It stays valid when the struct is copied
        // into the vector, because the copy holds its own reference to that control.
        KitFaceWidget* drawn;
        int flashes; // the draws while the flash ran
    };
    std::vector<Flashing> flashes;
    for (const uint8_t count : {uint8_t{2}, uint8_t{3}, uint8_t{5}}) {
        // The tops are 10, 60 and 110. With a height of 40 this leaves 10 between neighbours, so a
        // redraw of one flash's place does not touch another and add to its draw count.
        const int32_t top = 10 + 50 * static_cast<int32_t>(flashes.size());
        Flashing one{count, nullptr, nullptr, nullptr, 0};
        one.control = MakeKitWrapping("flash", 0xFF4080C0, &one.face);
        one.drawn = static_cast<KitFaceControl*>(OuterFromInterface(one.face.Get()))->Face();
        Seat(one.control.Get(), CGPRect(10, top, 110, top + 40));
        // The count has to be set before the Redraw below, which starts the timers; otherwise the
        // flash would begin with the count it was made with.
        ASSERT_TRUE(dynamic_cast<IQuiFlash*>(one.control.Get())->SetCount(count));
        flashes.push_back(one);
    }
    Redraw();
    for (const Flashing& one : flashes) {
        SCOPED_TRACE(int{one.count});
        EXPECT_EQ(one.drawn->m_draws, 0) << "the normal paint draws nothing while flashing";
        EXPECT_TRUE(WidgetFromControl(one.control.Get())->IsTimerRunning(1));
    }
    // Every 100 ms for 6 s: a timer of 300 ms is called every 400 ms, and the last flash
    // needs nine calls. Each flash's end redraws its own place, which the others' frames
    // outlive.
    for (uint64_t now = 1000; now < 7000; now += 100) {
        Tick(now);
        for (Flashing& one : flashes) {
            // The draws are sampled only while the count is not 0. On the tick that ends a flash
            // the control is painted normally again, and that draw must not pass for a flash, so
            // the last sample taken before the end stands.
            if (dynamic_cast<IQuiFlash*>(one.control.Get())->GetCount() != 0)
                one.flashes = one.drawn->m_draws;
        }
    }
    for (const Flashing& one : flashes) {
        SCOPED_TRACE(int{one.count});
        // For count 5 the "on" phases fall at calls 1, 3, 5 and 7, which makes four draws, and the
        // ninth call stops the flash: 9 x 400 ms = 3600 ms, well inside the 6 s loop.
        EXPECT_EQ(one.flashes, one.count - 1) << "one draw for each flash";
        EXPECT_EQ(dynamic_cast<IQuiFlash*>(one.control.Get())->GetCount(), 0) << "the flashing stopped";
        EXPECT_FALSE(WidgetFromControl(one.control.Get())->IsTimerRunning(1));
    }
    // This paint comes after the stop, so a draw count above the sampled one shows that the flash
    // no longer holds back the normal paint.
    Redraw();
    for (const Flashing& one : flashes)
        EXPECT_GT(one.drawn->m_draws, one.flashes) << "the normal paint draws the control again";
}

// A flash at interval 0 runs on the widget timers' minimum: ticking the clock every 10 ms,
// a timer of that period is called at the first tick past it, and the flash's "on" phases
// come at every second call.
TEST_F(EffectControlsTest, AFlashAtIntervalZeroStillRunsOnTheTimersMinimum)
{
    RefPtr<IQuiControl> control = MakeKitWrapping("flash", 0xFF4080C0, &face);
    auto* flash = dynamic_cast<IQuiFlash*>(control.Get());
    auto* widget = dynamic_cast<CLQFlash*>(WidgetFromControl(control.Get()));
    KitFaceWidget* drawn = static_cast<KitFaceControl*>(OuterFromInterface(face.Get()))->Face();
    Seat(control.Get(), kEffectRect);
    flash->SetInterval(0);
    EXPECT_FALSE(flash->SetCount(kFlashEndless)) << "endless since it was made";
    Redraw();
    EXPECT_TRUE(widget->IsTimerRunning(1)) << "the paint started the timer";
    std::vector<uint64_t> onAt;
    for (uint64_t now = 1000; now <= 2000; now += 10) {
        // One tick is too short for two calls, so comparing the draw count around it tells whether
        // this tick brought an "on" phase.
        const int before = drawn->m_draws;
        Tick(now);
        if (drawn->m_draws != before)
            onAt.push_back(now);
    }
    // The first tick starts the period; each call comes at the first tick past it.
    const uint64_t period = (widget->GetMinTimerInterval() / 10 + 1) * 10;
    // The period is rounded up to the next tick even from an exact multiple of 10, because a call
    // needs a tick past the interval. With a minimum of 50, for example, it is (50 / 10 + 1) * 10
    // = 60.
    ASSERT_GE(onAt.size(), 2u) << "the flash runs";
    EXPECT_EQ(onAt.front(), 1000 + period) << "the first call shows the flash";
    for (size_t i = 1; i < onAt.size(); ++i)
        EXPECT_EQ(onAt[i] - onAt[i - 1], 2 * period) << i;
    // Counts the "on" phases up to 2000. With a period of 60 they start at 1060 and repeat every
    // 120 ms, so (1000 - 60) / 120 + 1 = 8, the last one at 1900.
    EXPECT_EQ(onAt.size(), (1000 - period) / (2 * period) + 1);
    // An endless count is not used up by the flashes, unlike the finite counts of the test above,
    // which end at 0.
    EXPECT_EQ(flash->GetCount(), kFlashEndless);
}

TEST_F(EffectControlsTest, SettingANullAnimatorKeepsTheCurrentOne)
{
    RefPtr<IQuiControl> control = MakeKitControl("animator", "a");
    auto* animator = dynamic_cast<IQuiAnimator*>(control.Get());
    EXPECT_EQ(animator->GetAnimator(), nullptr);
    EXPECT_EQ(animator->GetInterval(), 100);
    auto first = RefPtr<IGPAnimator>::Adopt(new CGPFaderImpl(0, 0, 0));
    auto second = RefPtr<IGPAnimator>::Adopt(new CGPFaderImpl(0, 0, 0));
    animator->SetAnimator(first.Get());
    EXPECT_EQ(animator->GetAnimator(), first.Get());
    // Two references: the test's own and the one the control took. The counts here check that the
    // control neither leaks nor drops an animator it was given.
    EXPECT_EQ(CountOf(first.Get()), 2);
    // Null is ignored rather than clearing the animator, so the first one is still held when the
    // second replaces it.
    animator->SetAnimator(nullptr);
    EXPECT_EQ(animator->GetAnimator(), first.Get());
    animator->SetAnimator(second.Get());
    EXPECT_EQ(animator->GetAnimator(), second.Get());
    EXPECT_EQ(CountOf(first.Get()), 1) << "the old one released once";
    animator->SetInterval(250);
    EXPECT_EQ(animator->GetInterval(), 250);
}

TEST_F(EffectControlsTest, TheFocuserTakesTheFocusOnAPressOnlyWhenAsked)
{
    RefPtr<IQuiControl> control = MakeKitWrapping("focuser", 0xFF4080C0, &face);
    auto* focuser = dynamic_cast<IQuiFocuser*>(control.Get());
    Seat(control.Get(), kEffectRect);
    control->AddEventHandler(&handler, 0, 2, false);
    EXPECT_TRUE(focuser->GetFocusOnPress()) << "set when made";
    EXPECT_EQ(focuser->GetFocusOrder(), 255);
    EXPECT_FALSE(focuser->GetDrawMark());

    // The refusing case runs first. Once the focuser has the focus it keeps it, and the checks for
    // "not focused" could no longer tell what this click did.
    focuser->SetFocusOnPress(false);
    Click(kEffectInside);
    EXPECT_FALSE(focuser->GetFocusBit());
    EXPECT_FALSE(focuser->HasFocus());

    focuser->SetFocusOnPress(true);
    // Emptied so that entry 0 is the first event of the next click. Only that entry is compared:
    // the focus must be announced before the other events of the press.
    handler.m_events.clear();
    Click(kEffectInside);
    EXPECT_TRUE(focuser->GetFocusBit());
    EXPECT_TRUE(focuser->HasFocus());
    ASSERT_FALSE(handler.m_events.empty());
    EXPECT_EQ(handler.m_events[0].operation, "OnGotFocus");

    handler.m_events.clear();
    // The focus is dropped on the widget itself, without input, so the handler must hear exactly
    // one event and the list can be compared whole.
    dynamic_cast<CLQFocuser*>(WidgetFromControl(control.Get()))->LoseFocus();
    EXPECT_FALSE(focuser->GetFocusBit());
    EXPECT_EQ(handler.Operations(), (std::vector<std::string>{"OnLostFocus"}));
}

// With focus on press the focuser takes the focus before the wrapped button sees the
// press; without it the press reaches the wrapped widgets with presses blocked, so the
// button ignores it, and nothing is focused.
TEST_F(EffectControlsTest, TheFocusIsTakenBeforeTheWrappedButtonSeesThePress)
{
    // One row for each setting: the events expected at the focuser, and the focuser itself, which
    // is empty in the table and filled in by the seating loop.
    struct PressCase
    {
        const char* name;
        bool focusOnPress;
        CGPRect rect;
        std::vector<std::string> heard;
        RefPtr<IQuiControl> control;
    };
    PressCase cases[] = {
        {"focus on press",
         true,
         kEffectRect,
         {"OnGotFocus", "OnPress", "OnDragEnd", "OnClick", "OnRelease"},
         {}},
        {"without", false, {10, 60, 110, 100}, {}, {}},
    };
    // Every control is seated before the first input.
    for (PressCase& c : cases) {
        // This reference ends with the loop pass. From then on the test relies on the focuser to
        // keep its button alive until the click.
        RefPtr<IQuiControl> button = MakeKitWrapping("button", 0xFF4080C0, &face);
        c.control = MakeKitControl("focuser", "");
        dynamic_cast<IQuiControlY*>(c.control.Get())->SetControl(button.Get());
        dynamic_cast<IQuiFocuser*>(c.control.Get())->SetFocusOnPress(c.focusOnPress);
        Seat(c.control.Get(), c.rect);
    }
    for (PressCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.control->AddEventHandler(&handler, 0, 2, false);
        handler.m_events.clear();
        // The centres are (60, 30) and (60, 80). The two rectangles do not overlap, so a click
        // reaches just the focuser of its own row.
        Click({(c.rect.left + c.rect.right) / 2, (c.rect.top + c.rect.bottom) / 2});
        EXPECT_EQ(handler.Operations(), c.heard);
        EXPECT_EQ(dynamic_cast<IQuiFocuser*>(c.control.Get())->HasFocus(), c.focusOnPress);
        // Both rows share one handler. Taking it off here keeps later events of this focuser out
        // of the next row's list.
        c.control->RemoveEventHandler(&handler);
    }
}

TEST_F(EffectControlsTest, EnablingAFocusedFocuserTakesANewerStamp)
{
    RefPtr<IQuiControl> control = MakeKitWrapping("focuser", 0xFF4080C0, &face);
    auto* focuser = dynamic_cast<IQuiFocuser*>(control.Get());
    auto* widget = dynamic_cast<CLQFocuser*>(WidgetFromControl(control.Get()));
    Seat(control.Get(), kEffectRect);
    // Near the wrap: a newer stamp may be a smaller number.
    CLQFocuser::SetFocusCounter(0xFFFFFE);
    // The click gives the focuser its first stamp from the counter set just above, so the stamp
    // taken on enabling lies at or beyond the wrap.
    Click(kEffectInside);
    ASSERT_TRUE(focuser->GetFocusBit());
    focuser->SetDisabled(true);
    EXPECT_TRUE(focuser->IsDisabled());
    // Disabling leaves the focus bit set but makes HasFocus answer false. The two differ only in
    // this state, and it is what lets enabling bring the focus back without a new press.
    EXPECT_TRUE(focuser->GetFocusBit());
    EXPECT_FALSE(focuser->HasFocus());
    const uint32_t before = widget->GetFocusStamp();
    focuser->SetDisabled(false);
    EXPECT_FALSE(focuser->IsDisabled());
    EXPECT_TRUE(focuser->HasFocus());
    // The stamps go through IsFocusStampNewer because a plain greater-than would fail once the
    // counter has wrapped to small numbers.
    EXPECT_TRUE(IsFocusStampNewer(widget->GetFocusStamp(), before));
    focuser->SetFocusOrder(4);
    EXPECT_EQ(focuser->GetFocusOrder(), 4);
    focuser->SetDrawMark(true);
    EXPECT_TRUE(focuser->GetDrawMark());
    EXPECT_EQ(focuser->GetPainterManager(), widget->GetPainterManager());
}

// Enabling a focuser that holds the focus bit announces it to the window, which keeps it as
// its focused widget.
TEST_F(EffectControlsTest, EnablingAFocusedFocuserAnnouncesItToTheWindow)
{
    RefPtr<IQuiControl> control = MakeKitWrapping("focuser", 0xFF4080C0, &face);
    auto* focuser = dynamic_cast<IQuiFocuser*>(control.Get());
    auto* widget = dynamic_cast<CLQFocuser*>(WidgetFromControl(control.Get()));
    Seat(control.Get(), kEffectRect);
    Redraw();
    focuser->SetDisabled(true);
    widget->SetFocused(true); // the bit alone: nothing is announced while disabled
    // The bit is set but the window has not heard of it, so the announcement checked below can
    // come only from the enabling.
    EXPECT_EQ(root->FocusedWidget(), nullptr);
    focuser->SetDisabled(false);
    EXPECT_EQ(root->FocusedWidget(), widget);
    EXPECT_TRUE(focuser->HasFocus());
}

// A changed focus order is reported to the sash's focus list, so that Tab follows the new
// order: three focusers of orders 1, 2, 3; the middle one moves last.
TEST_F(EffectControlsTest, AChangedFocusOrderReordersTheSashsTabCycle)
{
    RefPtr<IQuiControl> sashControl = MakeKitControl("sash", "");
    RefPtr<IQuiControl> box = MakeKitBox();
    dynamic_cast<IQuiControlY*>(sashControl.Get())->SetControl(box.Get());
    RefPtr<IQuiControl> faces[3];
    RefPtr<IQuiControl> focusers[3];
    for (int i = 0; i < 3; ++i) {
        focusers[i] = MakeKitWrapping("focuser", 0xFF000040u << (8 * i), &faces[i]);
        // The orders are given before the focusers join the box, so the sash first sees them as 1,
        // 2, 3 and is not dirty after the first Tab.
        dynamic_cast<IQuiFocuser*>(focusers[i].Get())->SetFocusOrder(static_cast<uint8_t>(i + 1));
        box->AddChild(focusers[i].Get(), false);
    }
    Seat(sashControl.Get(), kEffectRect);
    Redraw();
    auto* sash = dynamic_cast<CLQSash*>(WidgetFromControl(sashControl.Get()));
    ASSERT_NE(sash, nullptr);
    sash->SetActive(true);
    // Gives the index of the focuser the sash has focused, or -1 when it is none of the three.
    auto focused = [&] {
        for (int i = 0; i < 3; ++i) {
            if (sash->GetFocused() == WidgetFromControl(focusers[i].Get()))
                return i;
        }
        return -1;
    };
    constexpr uint32_t kKeyDown = 1;
    ASSERT_TRUE(Key(sashControl.Get(), kSashKeyTab, kKeyDown));
    ASSERT_EQ(focused(), 2) << "nothing focused: Tab starts at the end";
    EXPECT_FALSE(sash->IsDirty());
    dynamic_cast<IQuiFocuser*>(focusers[1].Get())->SetFocusOrder(2); // unchanged: nothing told
    EXPECT_FALSE(sash->IsDirty());
    // The orders by index become 1, 4, 3. The list is only marked dirty here; the next Tab has to
    // use the new order.
    dynamic_cast<IQuiFocuser*>(focusers[1].Get())->SetFocusOrder(4);
    EXPECT_TRUE(sash->IsDirty());
    // The focus is at index 2, which was last in the old order and is now followed by index 1.
    // Landing on 1 therefore proves that the list was sorted again.
    ASSERT_TRUE(Key(sashControl.Get(), kSashKeyTab, kKeyDown));
    EXPECT_EQ(focused(), 1) << "orders 1, 3, 4: after the third comes the second";
}

// Gives each test a positioner with two faces: the marker, which is placed by an offset, and the
// wrapped control. The positioner pointer is a view of the object held by control and takes no
// reference.
class PositionerControlTest : public EffectControlsTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first, as the kit calls below build on it.
        EffectControlsTest::SetUp();
        control = MakeKitControl("positioner", "");
        positioner = dynamic_cast<IQuiPositioner2*>(control.Get());
        marker = MakeKitFace(0xFF0000FF);
        positioner->SetPositionedControl(marker.Get());
        wrapped = MakeKitFace(0xFF00FF00);
        positioner->SetControl(wrapped.Get());
    }

    RefPtr<IQuiControl> control;
    IQuiPositioner2* positioner = nullptr;
    RefPtr<IQuiControl> marker;
    RefPtr<IQuiControl> wrapped;
};

TEST_F(PositionerControlTest, ANewPositionerHasNoOffset)
{
    int32_t x = 0;
    int32_t y = 0;
    positioner->GetOffset(&x, &y);
    // INT_MAX on both axes means that no offset has been set; it is not a distance to add to a
    // position.
    EXPECT_EQ(x, INT_MAX);
    EXPECT_EQ(y, INT_MAX);
    positioner->SetOffset(5, -6);
    positioner->GetOffset(&x, &y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, -6);
    // Either output may be null, and the call must then simply return.
    positioner->GetOffset(nullptr, nullptr);
    EXPECT_EQ(positioner->GetPositionedControl(), marker.Get());
    EXPECT_NE(positioner->GetPositionSeat(), nullptr);
}

TEST_F(PositionerControlTest, ALiveMoveDragMovesTheMarkerByTheDrag)
{
    positioner->SetLiveMove(true);
    EXPECT_TRUE(positioner->IsLiveMove());
    Seat(control.Get(), kEffectRect);
    Redraw();
    IGPWidgetImpl* markerWidget = WidgetFromControl(marker.Get());
    // The marker sits centred on the corner while no offset is set.
    EXPECT_EQ(KitCentreOf(markerWidget), CGPPoint(10, 10));
    // Press at (10, 10), release at (40, 20): the offset is the difference, (30, 10), and adding
    // it to the seat's corner (10, 10) gives the marker's centre again.
    Click({10, 10}, {TrackMove(25, 15), TrackMove(40, 20), TrackEnd(40, 20)});
    int32_t x = 0;
    int32_t y = 0;
    positioner->GetOffset(&x, &y);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 10);
    // Read before the next Redraw on purpose: in live mode the marker has to move during the drag,
    // not at the following arrangement.
    EXPECT_EQ(KitCentreOf(markerWidget), CGPPoint(40, 20)) << "the marker followed the pointer";
    Redraw();
    EXPECT_EQ(KitCentreOf(markerWidget), CGPPoint(40, 20)) << "and stays at its offset";
}

TEST_F(PositionerControlTest, WithoutGrabAnywhereAPressOutsideTheMarkerDragsNothing)
{
    positioner->SetLiveMove(true);
    positioner->SetGrabAnywhere(false);
    EXPECT_FALSE(positioner->IsGrabAnywhere());
    Seat(control.Get(), kEffectRect);
    // The press lies inside the seat, whose range is 10..110 by 10..50, but far from the marker at
    // its corner. The offset must therefore stay unset and not become (10, 5).
    Click({90, 40}, {TrackMove(95, 45), TrackEnd(100, 45)});
    int32_t x = 0;
    int32_t y = 0;
    positioner->GetOffset(&x, &y);
    EXPECT_EQ(x, INT_MAX);
    EXPECT_EQ(y, INT_MAX);
    positioner->SetGrabAnywhere(true);
    EXPECT_TRUE(positioner->IsGrabAnywhere());
}

TEST_F(PositionerControlTest, TheModeBitsAndThePainterOfThePlainPositioner)
{
    auto* widget = dynamic_cast<CLQPositioner*>(WidgetFromControl(control.Get()));
    EXPECT_EQ(positioner->GetDirection(), 7) << "centred when made";
    positioner->SetSizeAxis(true);
    EXPECT_EQ(widget->GetPlacement(), 15);
    positioner->SetSizeAxis(false);
    EXPECT_EQ(widget->GetPlacement(), 0);
    positioner->SetMarkerMode(7);
    EXPECT_EQ(positioner->GetDirection(), 7);
    positioner->SetMarkerMode(0);
    EXPECT_EQ(positioner->GetDirection(), 0);
    EXPECT_EQ(positioner->GetPainter(), nullptr);
    EXPECT_EQ(positioner->GetPainterManager(), nullptr);
    // The positioner of the fixture was made without arguments and has no painter manager; the
    // same kind made with true has one.
    RefPtr<IQuiControl> painting = MakeKitControlByCreator("CreatePositioner", "", {KitBool(true)});
    EXPECT_NE(dynamic_cast<IQuiPositioner2*>(painting.Get())->GetPainterManager(), nullptr);
    positioner->SetOptionsHV(2, 3);
    // Null takes the marker off here, whereas SetAnimator ignores null.
    positioner->SetPositionedControl(nullptr);
    EXPECT_EQ(positioner->GetPositionedControl(), nullptr);
}

// Mode 0 gives the marker room of its own: its width counts in the measured size.
TEST_F(PositionerControlTest, UnderModeZeroTheMarkerCountsInTheMeasuredSize)
{
    auto* widget = dynamic_cast<CLQPositioner*>(WidgetFromControl(control.Get()));
    ArrangeContext context;
    int32_t width = 0;
    int32_t height = 0;
    widget->MeasureSize(&context, &width, &height);
    EXPECT_EQ(width, 10) << "mode 7: the marker floats";
    positioner->SetMarkerMode(0);
    // The same context is measured again, so the second width must follow the new mode: 10 for the
    // wrapped face plus 10 for the marker.
    widget->MeasureSize(&context, &width, &height);
    EXPECT_EQ(width, 20);
}

} // namespace
