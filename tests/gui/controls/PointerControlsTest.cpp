/*
 * Drives the mouser, dragger, dropper and selector controls through their application interfaces
 * and checks the widget beneath each one. Most tests make a control with the kit, reach its widget
 * through WidgetFromControl, then send it ticks, moves, presses or drags and compare what both
 * sides report. For the dragger, the path runs from the widget through its delegate, an adapter,
 * to an application callback, and a counting test callback stands at the far end. The references
 * held along that path are checked as closely as the answers, since a callback may be replaced,
 * cleared or even release its dragger in the middle of a call.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/GPDragRecord.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiChoosers.h"
#include "QUI/IQuiControlY.h"
#include "QUI/IQuiDragger.h"
#include "QUI/IQuiDraggerCallback.h"
#include "QUI/IQuiDropper.h"
#include "QUI/IQuiFore.h"
#include "QUI/IQuiMouser.h"
#include "QUI/IQuiSelector.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/MakeRef.h"
#include "gui/controls/behaviours/CQuiCallbackDraggerImpl.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/layouts/behaviours/CLQDragger.h"
#include "gui/layouts/dropper/CLQDropper.h"
#include "gui/layouts/focus/CLQSelector2.h"
#include "gui/layouts/support/BehaviourDoubles.h"
#include "gui/painting/drag/CLQBDDragData.h"
#include "gui/toolkit/bases/CQuiChooserObjects.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

const CGPRect kPointerRect{10, 10, 110, 50};
// The centre of kPointerRect: (10 + 110) / 2 = 60 and (10 + 50) / 2 = 30, so an event sent here
// lands well inside a control seated there.
const CGPPoint kPointerInside{60, 30};

class PointerControlsTest : public ControlKitTest
{
protected:
    RefPtr<IQuiControl> face;
    // Records the operations a control reports to the application. It outlasts the cases of a
    // test, so m_events is cleared between them wherever a case compares the whole list.
    KitEventHandler handler;
};

TEST_F(PointerControlsTest, TheMouserRaisesTheHoverEventOnItsFaceAfterItsDelay)
{
    RefPtr<IQuiControl> control = MakeKitWrapping("mouser", 0xFF808080, &face);
    auto* mouser = dynamic_cast<IQuiMouser*>(control.Get());
    // One unit of delay is 60 ms, so 3 means 180 ms.
    mouser->SetHoverDelay(3);
    EXPECT_EQ(mouser->GetHoverDelay(), 3);
    Seat(control.Get(), kPointerRect);
    control->AddEventHandler(&handler, 0, 2, false);
    // Two listeners at two levels: the handler hears what the control raises, while this one sits
    // on the widget of the wrapped face. The event is expected at the second alone.
    HearingEventer heard;
    IGPWidgetImpl* faceWidget = WidgetFromControl(face.Get());
    faceWidget->AddEventer(&heard, 0, false);
    EXPECT_TRUE(Enter(kPointerInside));
    // The delay counts from this tick. At 1180 exactly 180 ms have gone by and nothing is raised
    // yet; the event comes at 1181, the first tick past the delay.
    Tick(1000);
    Tick(1180);
    EXPECT_TRUE(heard.m_heard.empty());
    Tick(1181);
    EXPECT_EQ(heard.Codes(), (std::vector<uint32_t>{8}));
    EXPECT_EQ(heard.m_heard[0].sender, static_cast<IGPWidget2*>(faceWidget));
    EXPECT_TRUE(handler.m_events.empty()) << "event 8 reaches widget subscribers only";

    // Leaving before the delay runs out: nothing.
    heard.m_heard.clear();
    // The pointer is still inside from the first half, so it has to leave before Enter can start a
    // new hover.
    Leave({500, 500});
    Enter(kPointerInside);
    Tick(2000);
    Leave({500, 500});
    // At 2179 the old delay has not run out, at 3000 it is long over. Silence at both shows that
    // leaving cancels the wait and does not merely postpone it.
    Tick(2179);
    Tick(3000);
    EXPECT_TRUE(heard.m_heard.empty());
    // The eventer is a local variable, so it is unsubscribed before it goes out of scope.
    faceWidget->RemoveEventer(&heard);
}

TEST_F(PointerControlsTest, HoverDelaysKeepToTheWidgetsRange)
{
    RefPtr<IQuiControl> control = MakeKitControl("mouser", "m");
    auto* mouser = dynamic_cast<IQuiMouser*>(control.Get());
    struct DelayCase
    {
        uint8_t set;
        uint8_t stored;
    };
    // The largest delay kept is 127. Larger values are cut to it and not wrapped: 128 is stored as
    // 127, not as 0, and so is 255.
    for (const DelayCase& c :
         {DelayCase{0, 0}, DelayCase{127, 127}, DelayCase{128, 127}, DelayCase{255, 127}}) {
        SCOPED_TRACE(int(c.set));
        mouser->SetHoverDelay(c.set);
        EXPECT_EQ(mouser->GetHoverDelay(), c.stored);
    }
    mouser->SetIgnoreButtons(false);
    EXPECT_FALSE(mouser->GetIgnoreButtons());
    mouser->SetPassInput(true);
    EXPECT_TRUE(mouser->GetPassInput());
    mouser->SetShareMouse(true);
    EXPECT_TRUE(mouser->GetShareMouse());
}

TEST_F(PointerControlsTest, DragTypesOutsideOneToTwentyNineChangeNothing)
{
    RefPtr<IQuiControl> control = MakeKitControl("dragger", "d");
    auto* dragger = dynamic_cast<IQuiDragger*>(control.Get());
    auto* widget = dynamic_cast<CLQDragger*>(WidgetFromControl(control.Get()));
    // The values just below and just above the range, and the largest a uint8_t holds.
    for (uint8_t type : {uint8_t{0}, uint8_t{30}, uint8_t{255}}) {
        SCOPED_TRACE(int(type));
        dragger->EnableDragType(type, true);
        EXPECT_FALSE(dragger->IsDragTypeEnabled(type));
        dragger->EnableDragType(type, false);
        EXPECT_FALSE(widget->IsRelativeMode()) << "bit 30 is reached only by its own operations";
        // All 29 styles start out allowed. Walking through them after each refused call shows that
        // an out-of-range type did not land on some other style's bit.
        for (int32_t style = 1; style <= 29; ++style)
            EXPECT_TRUE(widget->IsStyleAllowed(style)) << style;
    }
    EXPECT_TRUE(dragger->IsDragTypeEnabled(3));
    dragger->EnableDragType(3, false);
    EXPECT_FALSE(dragger->IsDragTypeEnabled(3));
    EXPECT_FALSE(widget->IsStyleAllowed(3));
    // The neighbour of type 3 stays enabled, so clearing one type clears one bit.
    EXPECT_TRUE(dragger->IsDragTypeEnabled(4));
    dragger->SetDeltaFromOrigin(true);
    EXPECT_TRUE(dragger->GetDeltaFromOrigin());
    EXPECT_TRUE(widget->IsRelativeMode());
    // Bit 30 is set at this point through SetDeltaFromOrigin, yet the drag type query still
    // answers false for 30: relative mode is not reported as a drag type.
    EXPECT_FALSE(dragger->IsDragTypeEnabled(30));
    EXPECT_EQ(dragger->GetPainterManager(), widget->GetPainterManager());
    dragger->SetKeepCursor(true, true);
    EXPECT_TRUE(dragger->GetKeepCursor(true));
}

// Counts its references and answers every question; a hook may run inside the threshold.
class CountingDraggerCallback final
    : public CLQRefCountImpl<CountingDraggerCallback, CLQObjectImpl<IQuiDraggerCallback>>
{
public:
    void FillDragData(uint32_t, IBDDragData*, uint32_t*) override { calls.push_back("fill"); }
    void OnDropped(uint32_t, uint32_t, uint32_t) override { calls.push_back("dropped"); }
    void OnCancelled(uint32_t, uint32_t, uint32_t) override { calls.push_back("cancelled"); }
    bool GetDragImage(IGPWindow*, IGPBitmap**, bool*) override { return true; }
    void OnDragEnded(uint32_t, uint32_t, uint32_t) override { calls.push_back("ended"); }
    // This answer and those of the size type, the control lookup and the threshold (4, 2, 17 and
    // 8) all differ from what the adapter gives without a callback (0, 9, 0 and 1), so a forwarded
    // answer cannot be mistaken for a default.
    uint8_t GetStyleForPress(const CGPRect*, const CGPPoint*) override { return 4; }
    uint8_t GetSizeTypeAt(const CGPRect*, const CGPPoint*) override { return 2; }
    int32_t GetControlAt(const CGPPoint*, IQuiControl** control) override
    {
        *control = pressed != nullptr ? pressed : controls.empty() ? nullptr : controls[0];
        return pressedResult;
    }
    int32_t GetControlCount() override { return static_cast<int32_t>(controls.size()); }
    // An entry may be null; the index must lie below GetControlCount, as it is not checked here.
    IQuiControl* GetControl(int32_t index) override { return controls[static_cast<size_t>(index)]; }
    uint8_t GetThreshold(uint8_t) override
    {
        // The hook runs before the answer is returned, so whatever it releases is already gone
        // while this call and its caller are still on the stack.
        if (duringThreshold)
            duringThreshold();
        return 8;
    }

    int Count() const { return m_count; }

    std::vector<std::string> calls;
    std::vector<IQuiControl*> controls;
    // GetControlAt's answer: the control (controls[0] when null) and the result.
    IQuiControl* pressed = nullptr;
    int32_t pressedResult = 17;
    std::function<void()> duringThreshold;

private:
    // The base needs to reach m_count and the destructor, which are private so that a callback can
    // end through its reference count alone.
    friend class CLQRefCountImpl<CountingDraggerCallback, CLQObjectImpl<IQuiDraggerCallback>>;
    ~CountingDraggerCallback() = default;

    // Starts with the creator's reference. A callback held by a test's RefPtr and by one dragger
    // therefore counts 2.
    int m_count = 1;
};

// Follows control, widget and delegate to the adapter. Null when the widget is no dragger or has
// no delegate, which is the case until a callback is set. The pointer is borrowed from the
// dragger.
CQuiCallbackDraggerImpl* AdapterOf(IQuiControl* control)
{
    auto* widget = dynamic_cast<CLQDragger*>(WidgetFromControl(control));
    return widget != nullptr ? dynamic_cast<CQuiCallbackDraggerImpl*>(widget->GetDelegate()) : nullptr;
}

TEST_F(PointerControlsTest, TheAdapterAnswersTheDefaultsWithoutCallback)
{
    CQuiCallbackDraggerImpl* adapter = new CQuiCallbackDraggerImpl();
    // A non-null marker that is never dereferenced. Together with the -1 below it shows that the
    // adapter writes its out parameters even when it has nothing to report.
    IGPWidgetImpl* widget = reinterpret_cast<IGPWidgetImpl*>(0x1);
    int32_t count = -1;
    EXPECT_EQ(adapter->GetDraggedWidgets(&count), nullptr) << "no array";
    EXPECT_EQ(count, 0);
    EXPECT_EQ(adapter->GetWidgetAt(&kPointerInside, &widget), 0);
    EXPECT_EQ(widget, nullptr);
    EXPECT_EQ(adapter->GetThreshold(4), 1);
    IGPBitmap* image = nullptr;
    bool owned = true;
    EXPECT_EQ(adapter->GetDragImage(nullptr, &image, &owned), 0);
    EXPECT_EQ(adapter->GetStyleForPress(&kPointerRect, &kPointerInside, nullptr), 0);
    EXPECT_EQ(adapter->GetSizeTypeAt(&kPointerRect, &kPointerInside, nullptr), 9);
    // With no callback to pass them to, the null arguments are never needed and these four calls
    // do nothing visible.
    adapter->FillDragData(1, nullptr, nullptr);
    adapter->OnDropped(1);
    adapter->OnCancelled(1);
    adapter->OnDragEnded(1);
    // Gives back the reference that came with new; no dragger ever held this adapter.
    adapter->Release();
}

TEST_F(PointerControlsTest, TheAdapterForwardsEachCallToTheCallback)
{
    RefPtr<IQuiControl> control = MakeKitControl("dragger", "d");
    auto callback = MakeRef<CountingDraggerCallback>();
    RefPtr<IQuiControl> carried = MakeKitFace(0xFF0000FF);
    // The null entry is deliberate: the widget array must keep it in place, so that the count of 2
    // and the positions still match the callback's list.
    callback->controls = {carried.Get(), nullptr};
    dynamic_cast<IQuiDragger*>(control.Get())->SetCallback(callback.Get());
    CQuiCallbackDraggerImpl* adapter = AdapterOf(control.Get());
    ASSERT_NE(adapter, nullptr);
    EXPECT_EQ(adapter->GetStyleForPress(&kPointerRect, &kPointerInside, nullptr), 4);
    EXPECT_EQ(adapter->GetSizeTypeAt(&kPointerRect, &kPointerInside, nullptr), 2);
    EXPECT_EQ(adapter->GetThreshold(4), 8);
    EXPECT_EQ(adapter->GetDragImage(nullptr, nullptr, nullptr), 1);
    int32_t count = -1;
    IGPWidgetImpl* const* widgets = adapter->GetDraggedWidgets(&count);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(std::vector<IGPWidgetImpl*>(widgets, widgets + count),
              (std::vector<IGPWidgetImpl*>{WidgetFromControl(carried.Get()), nullptr}));
    callback->controls.clear();
    EXPECT_EQ(adapter->GetDraggedWidgets(&count), nullptr) << "a count of 0 hands no array";
    EXPECT_EQ(count, 0);
    callback->controls = {carried.Get()};
    IGPWidgetImpl* widget = nullptr;
    // No pressed control is set, so the callback names controls[0]. Its result of 17 passes
    // through unchanged while the control is turned into its widget.
    EXPECT_EQ(adapter->GetWidgetAt(&kPointerInside, &widget), 17);
    EXPECT_EQ(widget, WidgetFromControl(carried.Get()));
    adapter->FillDragData(3, nullptr, nullptr);
    adapter->OnDropped(3);
    adapter->OnCancelled(3);
    adapter->OnDragEnded(3);
    // Each notification arrives exactly once and in the order it was sent.
    EXPECT_EQ(callback->calls, (std::vector<std::string>{"fill", "dropped", "cancelled", "ended"}));
}

// An application drags several controls at once through its dragger's callback: the
// dragger's face and two other faces float in a fore layout; the controls the callback
// names follow the pointer with the dragger, or, when the callback names a control under
// the press, with that control in the dragger's place.
TEST_F(PointerControlsTest, AnApplicationDragsSeveralControlsThroughItsCallback)
{
    struct Scene
    {
        RefPtr<IQuiControl> fore, dragger, handle, first, second;
        RefPtr<CountingDraggerCallback> callback;
    };
    struct Case
    {
        const char* name;
        int32_t pressedResult;
        bool carriesFirst;
        // Whether the dragger, the first and the second face moved.
        bool moved[3];
    };
    const Case cases[] = {
        {"the named controls follow the dragger", 0, true, {true, true, true}},
        {"the control under the press moves in the dragger's place", 17, false, {false, true, true}},
    };
    std::vector<Scene> scenes;
    for (const Case& c : cases) {
        // Each scene gets its own band of the window: the first covers 0 to 70 and the second 80
        // to 150, so a press in one cannot hit the other.
        const auto top = static_cast<int32_t>(80 * scenes.size());
        Scene scene{MakeKitControl("fore", "desk"), MakeKitControl("dragger", "d"),
                    MakeKitFace(0xFF0000FF),        MakeKitFace(0xFF00FF00),
                    MakeKitFace(0xFFFF0000),        MakeRef<CountingDraggerCallback>()};
        KitAs<IQuiControlY>(scene.dragger)->SetControl(scene.handle.Get());
        auto* desk = KitAs<IQuiFore>(scene.fore);
        // The items start at 10, 60 and 110 and are 30 wide. Moved by 12, one ends at most at 52,
        // 102 or 152 and still does not touch its neighbour's starting place.
        int32_t left = 10;
        for (IQuiControl* item : {scene.dragger.Get(), scene.first.Get(), scene.second.Get()}) {
            IGPWidgetSeat* seat = desk->AddItem(item, 0);
            ASSERT_NE(seat, nullptr);
            desk->SetItemRect(seat, left, 10, 30, 20);
            desk->ShowItem(seat, true);
            left += 50;
        }
        // Both scenes name the same control under the press; the result alone decides whether it
        // counts. With 0 the dragger itself moves, with 17 the named control takes its place.
        scene.callback->pressed = scene.first.Get();
        scene.callback->pressedResult = c.pressedResult;
        // When the first face is the pressed control it is left out of the list as a null entry.
        // It is still expected to move, because it stands in for the dragger.
        scene.callback->controls = {c.carriesFirst ? scene.first.Get() : nullptr, scene.second.Get()};
        KitAs<IQuiDragger>(scene.dragger)->SetCallback(scene.callback.Get());
        Seat(scene.fore.Get(), CGPRect(0, top, 200, top + 70));
        scenes.push_back(scene);
    }
    Redraw();
    const auto rectOf = [](IQuiControl* control) {
        CGPRect rect;
        WidgetFromControl(control)->GetRectInWindow(nullptr, &rect);
        return rect;
    };
    for (size_t index = 0; index < scenes.size(); ++index) {
        const Case& c = cases[index];
        const Scene& scene = scenes[index];
        SCOPED_TRACE(c.name);
        IQuiControl* items[3] = {scene.dragger.Get(), scene.first.Get(), scene.second.Get()};
        std::vector<CGPRect> before;
        for (IQuiControl* item : items)
            before.push_back(rectOf(item));
        const CGPPoint from = KitCentreOf(WidgetFromControl(scene.handle.Get()));
        // The move of 12 across is larger than the threshold of 8 the callback answers, so the
        // press turns into a drag.
        EXPECT_TRUE(Click(from, {TrackMove(from.x + 12, from.y + 7), TrackEnd(from.x + 12, from.y + 7)}));
        Redraw();
        for (size_t item = 0; item < 3; ++item) {
            // Each item is compared with its own earlier place. In the first scene the dragger
            // goes from (10, 10) to (22, 17), while in the second it must stay exactly where it
            // was.
            CGPRect expected = before[item];
            if (c.moved[item])
                expected.Offset(12, 7);
            EXPECT_EQ(rectOf(items[item]), expected) << "item " << item;
        }
    }
    // The callbacks keep plain pointers to the faces, so they are taken off the draggers while all
    // the controls are still alive.
    for (Scene& scene : scenes)
        KitAs<IQuiDragger>(scene.dragger)->SetCallback(nullptr);
}

TEST_F(PointerControlsTest, EachCallbackIsReleasedOnceWhenReplacedClearedOrItsDraggerGoes)
{
    // Without a name: a named widget is also held by the window's name tables.
    RefPtr<IQuiControl> control = MakeKitControl("dragger", "");
    auto* dragger = dynamic_cast<IQuiDragger*>(control.Get());
    auto* widget = dynamic_cast<CLQDragger*>(WidgetFromControl(control.Get()));
    auto first = MakeRef<CountingDraggerCallback>();
    auto second = MakeRef<CountingDraggerCallback>();
    auto third = MakeRef<CountingDraggerCallback>();
    EXPECT_EQ(dragger->GetCallback(), nullptr);
    dragger->SetCallback(first.Get());
    // One reference is the test's and one the dragger's.
    EXPECT_EQ(first->Count(), 2);
    EXPECT_EQ(dragger->GetCallback(), first.Get());
    EXPECT_NE(widget->GetDelegate(), nullptr);
    dragger->SetCallback(second.Get());
    EXPECT_EQ(first->Count(), 1);
    EXPECT_EQ(second->Count(), 2);
    dragger->SetCallback(nullptr);
    EXPECT_EQ(second->Count(), 1);
    EXPECT_EQ(widget->GetDelegate(), nullptr) << "the widget's drag handler is null after null";
    EXPECT_EQ(dragger->GetCallback(), nullptr);
    dragger->SetCallback(third.Get());
    EXPECT_EQ(third->Count(), 2);
    // Drops the last reference to the control. The third callback is still set here, so its count
    // can only fall through the dragger's own end.
    control.Reset();
    EXPECT_EQ(third->Count(), 1) << "the dragger went and released it";
}

// The adapter holds itself and the callback for the call: ASan reports a use after free
// otherwise.
TEST_F(PointerControlsTest, ACallbackMayReleaseTheDraggerDuringAForwardedCall)
{
    // Held as a plain pointer, because its one reference is given up inside the hook and a RefPtr
    // would release it a second time.
    IQuiControl* control = GetToolkitObject()->CreateControlByKind("dragger", "", nullptr);
    auto callback = MakeRef<CountingDraggerCallback>();
    dynamic_cast<IQuiDragger*>(control)->SetCallback(callback.Get());
    CQuiCallbackDraggerImpl* adapter = AdapterOf(control);
    // Setting the pointer to null lets the test see afterwards that the hook really ran.
    callback->duringThreshold = [&control] {
        control->Release();
        control = nullptr;
    };
    // The 8 is returned after the dragger has been released, so the adapter must still be there to
    // hand it on.
    EXPECT_EQ(adapter->GetThreshold(1), 8);
    EXPECT_EQ(control, nullptr);
    EXPECT_EQ(callback->Count(), 1);
}

TEST_F(PointerControlsTest, TheDropperOffersItsEffect)
{
    RefPtr<IQuiControl> control = MakeKitControl("dropper", "p");
    auto* dropper = dynamic_cast<IQuiDropper*>(control.Get());
    auto* widget = dynamic_cast<CLQDropper*>(WidgetFromControl(control.Get()));
    EXPECT_EQ(dropper->GetDropEffect(), 1);
    dropper->SetDropEffect(2);
    EXPECT_EQ(dropper->GetDropEffect(), 2);
    EXPECT_EQ(widget->GetDropEffect(), 2);
    EXPECT_EQ(dropper->GetPainterManager(), widget->GetPainterManager());
}

// A drag over the dropper is offered its effect, or 0 when the dragged data refuses the
// drop (nothing in it could be dropped); the application hears the drag over it and the drop.
TEST_F(PointerControlsTest, ADragOverTheDropperIsOfferedItsEffectOrNoneWhenTheDataRefuses)
{
    RefPtr<IQuiControl> control = MakeKitWrapping("dropper", 0xFF808080, &face);
    dynamic_cast<IQuiDropper*>(control.Get())->SetDropEffect(2);
    Seat(control.Get(), kPointerRect);
    control->AddEventHandler(&handler, 0, 2, false);
    // Without contents this data refuses a drop; the text added to the other one makes it
    // acceptable.
    auto refusing = MakeRef<CLQBDDragData>(0u);
    auto carrying = MakeRef<CLQBDDragData>(0u);
    carrying->AddText("dragged", BDTextKind::Multibyte);
    struct DropCase
    {
        const char* name;
        CLQBDDragData* data;
        uint16_t offered;
    };
    for (const DropCase& c :
         {DropCase{"refusing", refusing.Get(), 0}, DropCase{"carrying", carrying.Get(), 2}}) {
        SCOPED_TRACE(c.name);
        handler.m_events.clear();
        // 7 is neither of the expected kinds, so finding 0 or 2 afterwards proves that the dropper
        // wrote the value. It is set again before the next step so that the earlier answer cannot
        // pass for a new one.
        c.data->SetKind(7);
        EXPECT_TRUE(Drag(GPDragRecord::kEnter, kPointerInside, c.data));
        EXPECT_EQ(c.data->GetKind(), c.offered);
        c.data->SetKind(7);
        EXPECT_TRUE(Drag(GPDragRecord::kOver, {70, 35}, c.data));
        EXPECT_EQ(c.data->GetKind(), c.offered);
        EXPECT_TRUE(Drag(GPDragRecord::kDrop, {70, 35}, c.data));
        // Three drag steps give four operations: entering, moving and dropping each report a drag
        // over, and the drop then adds its own. The list is the same when the data refuses.
        EXPECT_EQ(handler.Operations(),
                  (std::vector<std::string>{"OnDragOver", "OnDragOver", "OnDragOver", "OnDrop"}));
        ASSERT_FALSE(handler.m_events.empty());
        IBDPropBag* bag = handler.m_events.back().bag.Get();
        ASSERT_NE(bag, nullptr);
        CGPPoint point;
        EXPECT_TRUE(bag->GetPoint("point", point));
        // The point is the one sent, not one relative to the control, which is seated at (10, 10)
        // and would otherwise report (60, 25).
        EXPECT_EQ(point, CGPPoint(70, 35));
    }
    // Far outside the window: no dropper under the pointer, nothing offered.
    handler.m_events.clear();
    carrying->SetKind(7);
    Drag(GPDragRecord::kEnter, {5000, -9000}, carrying.Get());
    EXPECT_TRUE(handler.m_events.empty());
    control->RemoveEventHandler(&handler);
}

TEST_F(PointerControlsTest, ASelectorWithoutChooserMakesOneWhenAsked)
{
    RefPtr<IQuiControl> control = MakeKitControl("selector", "s");
    auto* selector = dynamic_cast<IQuiSelector*>(control.Get());
    IGPWidgetImpl* widget = WidgetFromControl(control.Get());
    CQuiSelectionChooser* made = selector->GetChooser();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(widget->GetItemData(), WidgetChooserOf(made));
    // Clearing takes the chooser off the widget at once; a new one is made no earlier than the
    // next GetChooser.
    selector->SetChooser(nullptr);
    EXPECT_EQ(widget->GetItemData(), nullptr) << "no chooser on the widget";
    CQuiSelectionChooser* fresh = selector->GetChooser();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(selector->GetChooser(), fresh) << "kept";
    EXPECT_EQ(widget->GetItemData(), WidgetChooserOf(fresh));
    EXPECT_FALSE(static_cast<CWidgetSelectionChooser*>(WidgetChooserOf(fresh))->IsMultiple());
}

TEST_F(PointerControlsTest, TheSelectorCreatorsBoolsChooseTheWidgetAndTheChoosersMode)
{
    RefPtr<IQuiControl> control =
        MakeKitControlByCreator("CreateSelector", "s", {KitBool(true), KitBool(true)});
    ASSERT_NE(control.Get(), nullptr);
    EXPECT_NE(dynamic_cast<CLQSelector2*>(WidgetFromControl(control.Get())), nullptr);
    CQuiSelectionChooser* chooser = dynamic_cast<IQuiSelector*>(control.Get())->GetChooser();
    EXPECT_TRUE(static_cast<CWidgetSelectionChooser*>(WidgetChooserOf(chooser))->IsMultiple());
    // Destroying the control leaves the widget, without a chooser: the chooser went with
    // the control.
    IQuiControl* raw = control.Leak();
    IGPWidgetImpl* widget = WidgetFromControl(raw);
    raw->Destroy();
    EXPECT_EQ(widget->GetItemData(), nullptr);
    // The widget outlived its control, and the reference left on it is given back here.
    widget->Release();
}

} // namespace
