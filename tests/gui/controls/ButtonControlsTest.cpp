/*
 * Drives the button-like controls with simulated clicks, releases and Enter keys, and checks the
 * events they raise and the state they change. A fixture seats a control around a coloured face
 * and records events in one handler; a second fixture adds an action button with four flips for
 * the binding tests. A click travels from the face up through its wrappers, so the tests compare
 * senders, ids and event order along that path. Binding tests read both the lists' running values
 * and the pages the flips show. Reference counts and the sanitizers cover who keeps a target
 * alive.
 */
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "QUI/IQuiActionButton.h"
#include "QUI/IQuiActionButtonBinding.h"
#include "QUI/IQuiChanger.h"
#include "QUI/IQuiClickAreaProvider.h"
#include "QUI/IQuiClicker.h"
#include "QUI/IQuiMouser.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/MakeRef.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/layouts/behaviours/CLQActionButton.h"
#include "gui/layouts/behaviours/IGPActionButtonBinding.h"
#include "gui/layouts/flip/CLKLayoutFlip.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// The rectangle is 100 wide and 40 high. Its centre, x = 60 and y = 30, is where the quarters of
// the action button meet, so the quarter tests click well away from it.
const CGPRect kButtonRect{10, 10, 110, 50};
const CGPPoint kButtonCentre{60, 30};

class ButtonControlsTest : public ControlKitTest
{
protected:
    // A control of the kind around a face of the colour, seated at the button's rectangle.
    RefPtr<IQuiControl> SeatFaced(const char* kind, uint32_t argb = 0xFF00FF00)
    {
        // The face is handed out through the member, so a test can later compare it with an
        // event's sender. A second call in the same test replaces it.
        RefPtr<IQuiControl> control = MakeKitWrapping(kind, argb, &face);
        Seat(control.Get(), kButtonRect);
        return control;
    }

    // Null until SeatFaced or the test itself fills it.
    RefPtr<IQuiControl> face;
    KitEventHandler handler;
};

// The button raises press, click and release from its face, so the face's control is
// their sender; the drag end is the button's own.
TEST_F(ButtonControlsTest, AClickRaisesPressClickAndReleaseFromTheFace)
{
    RefPtr<IQuiControl> button = SeatFaced("button");
    // The second argument is a context value that has to come back unchanged with each event.
    button->AddEventHandler(&handler, 0xC0DE, 2, false);
    EXPECT_TRUE(Click(kButtonCentre));
    EXPECT_EQ(handler.Operations(),
              (std::vector<std::string>{"OnPress", "OnDragEnd", "OnClick", "OnRelease"}));
    // Listed in the order of the operations above: the button stands second because the drag end
    // is the one event it sends itself.
    const IQuiControl* senders[] = {face.Get(), button.Get(), face.Get(), face.Get()};
    // The expectation on the operations does not end the test, so the loop is bounded by both the
    // recorded events and the four senders.
    for (size_t i = 0; i < handler.m_events.size() && i < 4; ++i) {
        SCOPED_TRACE(handler.m_events[i].operation);
        EXPECT_EQ(handler.m_events[i].sender, senders[i]);
        EXPECT_EQ(handler.m_events[i].context, 0xC0DEu);
    }
}

TEST_F(ButtonControlsTest, AButtonWithoutFaceTakesNoPress)
{
    RefPtr<IQuiControl> button = MakeKitControl("button", "b");
    Seat(button.Get(), kButtonRect);
    button->AddEventHandler(&handler, 0, 2, false);
    // The button relies on its face to take the press. With none inside, the click is reported as
    // not taken and no event of any sort is raised.
    EXPECT_FALSE(Click(kButtonCentre));
    EXPECT_TRUE(handler.m_events.empty());
}

TEST_F(ButtonControlsTest, TheClickOfAButtonWithoutIdReachesItsAncestorWithTheAncestorsId)
{
    RefPtr<IQuiControl> outer = MakeKitControl("mouser", "outer");
    outer->SetID(7);
    RefPtr<IQuiControl> button = MakeKitControl("button", "b");
    face = MakeKitFace(0xFF00FF00);
    // Wrapped from the inside out: the face goes into the button, then the button into the mouser
    // whose id is 7. Neither the button nor the face is given an id here.
    dynamic_cast<IQuiControlY*>(button.Get())->SetControl(face.Get());
    dynamic_cast<IQuiControlY*>(outer.Get())->SetControl(button.Get());
    Seat(outer.Get(), kButtonRect);
    outer->AddEventHandler(&handler, 0, 2, false);
    EXPECT_TRUE(Click(kButtonCentre));
    // Counting guards against two faults that a check of the value alone would miss: a click that
    // never arrives, and one that arrives twice.
    int clicks = 0;
    for (const KitEvent& event : handler.m_events) {
        if (event.operation == "OnClick") {
            ++clicks;
            EXPECT_EQ(event.value, 7);
        }
    }
    EXPECT_EQ(clicks, 1);
}

// A button given an id carries it on the clicks its face raises, to its own handlers and to
// those of the controls above it (a window closes on a button whose id is 1, 2 or 15); a
// face's own id comes first, and a button without one takes its wrapper's.
TEST_F(ButtonControlsTest, TheClicksOfAButtonWithAnIdCarryItsId)
{
    // The ids run from the outermost control inwards, with 0 meaning none. The click takes the
    // first id found going outwards from the face: 7, 15, 3 gives 3, while 7, 0, 0 gives 7. The
    // last two fields are what the mouser's handler and the button's own handler must see.
    struct Case
    {
        int32_t outerId;
        int32_t buttonId;
        int32_t faceId;
        int32_t expectedAbove;
        int32_t expectedOwn;
    };
    const Case cases[] = {
        {7, 15, 0, 15, 15},
        {0, 15, 0, 15, 15},
        {7, 15, 3, 3, 3},
        {7, 0, 0, 7, 7},
    };
    // Every case is seated side by side before the first click binds the window.
    struct Made
    {
        RefPtr<IQuiControl> outer;
        RefPtr<IQuiControl> button;
        RefPtr<IQuiControl> face;
        KitEventHandler above;
        KitEventHandler own;
    };
    // A fixed array keeps the elements in place, which matters because the addresses of their
    // handlers are registered with the controls.
    Made made[std::size(cases)];
    for (size_t i = 0; i < std::size(cases); ++i) {
        Made& m = made[i];
        m.outer = MakeKitControl("mouser", "outer");
        m.outer->SetID(cases[i].outerId);
        m.button = MakeKitControl("button", "b");
        m.button->SetID(cases[i].buttonId);
        m.face = MakeKitFace(0xFF00FF00);
        m.face->SetID(cases[i].faceId);
        dynamic_cast<IQuiControlY*>(m.button.Get())->SetControl(m.face.Get());
        dynamic_cast<IQuiControlY*>(m.outer.Get())->SetControl(m.button.Get());
        // Each case is 50 wide with a gap of 10 after it. Case 2 runs from x = 130 to 180, and its
        // click below lands at 35 + 120 = 155, the middle.
        const int32_t left = 10 + static_cast<int32_t>(i) * 60;
        Seat(m.outer.Get(), CGPRect(left, 10, left + 50, 50));
        m.outer->AddEventHandler(&m.above, 0, 2, false);
        m.button->AddEventHandler(&m.own, 0, 2, false);
    }
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(testing::Message() << "button " << c.buttonId << ", face " << c.faceId);
        Made& m = made[i];
        EXPECT_TRUE(Click(CGPPoint(35 + static_cast<int32_t>(i) * 60, 30)));
        // The same click must reach both handlers, once each. The two expected values are equal in
        // all the cases, since the id is settled below both controls or taken from the mouser for
        // both.
        for (const auto& [handler, expected] :
             {std::pair{&m.above, c.expectedAbove}, {&m.own, c.expectedOwn}}) {
            int clicks = 0;
            for (const KitEvent& event : handler->m_events) {
                if (event.operation == "OnClick") {
                    ++clicks;
                    EXPECT_EQ(event.value, expected);
                }
            }
            EXPECT_EQ(clicks, 1);
        }
        // Members are destroyed in reverse order, so the handlers of a case go before its
        // controls. Removing them first leaves no control with a pointer to a dead handler.
        m.outer->RemoveEventHandler(&m.above);
        m.button->RemoveEventHandler(&m.own);
    }
}

// Each getter reads what its setter stored, and the widget holds the flag.
TEST_F(ButtonControlsTest, TheButtonFlagsAreTheWidgetsFlags)
{
    // The setter and getter go through the control's interface, while the last function reads the
    // widget directly. A getter that merely echoed a private copy would pass the first check and
    // fail the second.
    struct FlagCase
    {
        const char* name;
        void (*set)(IQuiButton*, bool);
        bool (*get)(IQuiButton*);
        bool (*widget)(CLQButton*);
    };
    // Three of the flags are bits in the widget's mouse options; the others have getters of their
    // own. For the keep cursor pair, true means the pressed cursor and false the hover cursor, the
    // reverse of the mouser's argument.
    const FlagCase cases[] = {
        {"keep cursor pressed", [](IQuiButton* b, bool on) { b->SetKeepCursor(true, on); },
         [](IQuiButton* b) { return b->GetKeepCursor(true); },
         [](CLQButton* w) { return w->GetCursorSuppressed(true); }},
        {"keep cursor on enter", [](IQuiButton* b, bool on) { b->SetKeepCursor(false, on); },
         [](IQuiButton* b) { return b->GetKeepCursor(false); },
         [](CLQButton* w) { return (w->GetMouseOptions() & kMouserNoHoverCursor) != 0; }},
        {"pass input", [](IQuiButton* b, bool on) { b->SetPassInput(on); },
         [](IQuiButton* b) { return b->GetPassInput(); },
         [](CLQButton* w) { return (w->GetMouseOptions() & kMouserPassOn) != 0; }},
        {"share mouse", [](IQuiButton* b, bool on) { b->SetShareMouse(on); },
         [](IQuiButton* b) { return b->GetShareMouse(); },
         [](CLQButton* w) { return (w->GetMouseOptions() & kMouserFollowOuter) != 0; }},
        {"hover with inner", [](IQuiButton* b, bool on) { b->SetHoverWithInner(on); },
         [](IQuiButton* b) { return b->GetHoverWithInner(); },
         [](CLQButton* w) { return w->GetHoverFollowsDescendants(); }},
        {"pass drag end", [](IQuiButton* b, bool on) { b->SetPassDragEnd(on); },
         [](IQuiButton* b) { return b->GetPassDragEnd(); },
         [](CLQButton* w) { return w->GetSelectOnClick(); }},
    };
    RefPtr<IQuiControl> control = MakeKitControl("button", "b");
    auto* button = dynamic_cast<IQuiButton*>(control.Get());
    auto* widget = dynamic_cast<CLQButton*>(WidgetFromControl(control.Get()));
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Turning the flag on and then off catches a setter that can set a bit but not clear it.
        // It also leaves the flag off for the next case on the same button.
        for (bool on : {true, false}) {
            c.set(button, on);
            EXPECT_EQ(c.get(button), on);
            EXPECT_EQ(c.widget(widget), on);
        }
    }
}

TEST_F(ButtonControlsTest, TheMouserReadsTheKeepCursorFlagsWithTheArgumentInverted)
{
    RefPtr<IQuiControl> control = MakeKitControl("mouser", "m");
    auto* mouser = dynamic_cast<IQuiMouser*>(control.Get());
    auto* widget = dynamic_cast<CLQMouser*>(WidgetFromControl(control.Get()));
    // For a mouser the first argument true means on enter, which the widget files under false. The
    // checks that follow also make sure that setting one flag leaves the other alone.
    mouser->SetKeepCursor(true, true);
    EXPECT_TRUE(widget->GetCursorSuppressed(false)) << "on enter is the hover cursor's flag";
    EXPECT_FALSE(widget->GetCursorSuppressed(true));
    EXPECT_TRUE(mouser->GetKeepCursor(true));
    EXPECT_FALSE(mouser->GetKeepCursor(false));
    mouser->SetKeepCursor(false, true);
    EXPECT_TRUE(widget->GetCursorSuppressed(true));
    EXPECT_TRUE(mouser->GetIgnoreButtons()) << "set when made";
}

// A binding target that records what it is told.
class RecordingBinding final : public CLQRefCountImpl<RecordingBinding, CLQObjectImpl<IGPActionButtonBinding>>
{
public:
    // Written as list, argument, value, so "bound 3,9,0" is list 3 bound with argument 9 while its
    // value is 0.
    void OnBound(uint8_t list, uint32_t argument, int32_t value) override
    {
        log.push_back("bound " + std::to_string(list) + "," + std::to_string(argument) + "," +
                      std::to_string(value));
    }
    void OnUnbound(uint8_t list) override { log.push_back("unbound " + std::to_string(list)); }
    // Written as argument, value, notify flag. The widget passed in is not recorded.
    void OnValueChanged(IGPWidgetImpl*, uint32_t argument, int32_t value, bool notify) override
    {
        log.push_back("value " + std::to_string(argument) + "," + std::to_string(value) + "," +
                      (notify ? "1" : "0"));
    }

    std::vector<std::string> log;

private:
    // The base needs access to the private members below. The private destructor rules out an
    // object on the stack, so the binding can only end through its reference count.
    friend class CLQRefCountImpl<RecordingBinding, CLQObjectImpl<IGPActionButtonBinding>>;
    ~RecordingBinding() = default;

    int m_count = 1;
};

// A flip of three pages whose current page the bindings step.
RefPtr<CLKLayoutFlip> MakeThreePageFlip()
{
    // The flip is returned with one reference owned by the caller, who may keep it in a RefPtr or
    // leak it on purpose, as one test does.
    auto flip = RefPtr<CLKLayoutFlip>::Adopt(new CLKLayoutFlip(false, false, 1));
    // The temporary reference to each page ends with its statement, so from then on the flip has
    // to hold the page.
    for (int page = 0; page < 3; ++page)
        flip->InsertChild(MakeRef<TestWidget>().Get(), false);
    return flip;
}

// Gives each test a seated action button, its binding interface and four three-page flips, none of
// them bound yet. Tests bind what they need, click, and read the result from the flips or from the
// widget's lists.
class ActionBindingTest : public ButtonControlsTest
{
protected:
    void SetUp() override
    {
        ButtonControlsTest::SetUp();
        action = SeatFaced("action_button");
        binding = dynamic_cast<IQuiActionButton*>(action.Get())->GetBinding();
        // Starting on page 1 separates a list's value from a plain page step. After one click a
        // next list has value 1 and its flip shows page 1, where a step onward from the starting
        // page would show page 2.
        for (RefPtr<CLKLayoutFlip>& flip : flips) {
            flip = MakeThreePageFlip();
            flip->SetCurrent(1, false);
        }
    }

    RefPtr<IQuiControl> action;
    // A plain pointer got from the action button, which the fixture holds beside it for the whole
    // test.
    IQuiActionButtonBinding* binding = nullptr;
    RefPtr<CLKLayoutFlip> flips[4];
};

TEST_F(ActionBindingTest, TheFourListsStepByTheQuarterOfTheClick)
{
    // The four calls fill lists 0 to 3 in this order: next, previous, direction 0, direction 1.
    // The argument 1 is the same for all.
    ASSERT_TRUE(binding->BindNextWidget(flips[0].Get(), 1));
    ASSERT_TRUE(binding->BindPreviousWidget(flips[1].Get(), 1));
    ASSERT_TRUE(binding->BindDirectionWidget(0, flips[2].Get(), 1));
    ASSERT_TRUE(binding->BindDirectionWidget(1, flips[3].Get(), 1));
    auto* widget = dynamic_cast<CLQActionButton*>(WidgetFromControl(action.Get()));
    struct QuarterCase
    {
        const char* name;
        CGPPoint point;
        // Running totals, so the order of the cases matters. Next adds 1 and previous takes 1 off
        // at every click. Direction 0 goes up in the lower half and direction 1 in the right half,
        // otherwise down: the upper right click takes list 2 from -1 to -2 and list 3 from -1 to
        // 0.
        int32_t values[4];
    };
    // The lists' values, which the flips show modulo 3.
    const QuarterCase cases[] = {
        {"upper left", {20, 15}, {1, -1, -1, -1}},
        {"upper right", {100, 15}, {2, -2, -2, 0}},
        {"lower left", {20, 45}, {3, -3, -1, -1}},
        {"lower right", {100, 45}, {4, -4, 0, 0}},
    };
    for (const QuarterCase& c : cases) {
        SCOPED_TRACE(c.name);
        Click(c.point);
        for (uint8_t list = 0; list < 4; ++list)
            EXPECT_EQ(widget->GetBindings()->GetList(list).value, c.values[list]) << "list " << int(list);
    }
    // Enter counts as quarter 0: the directions step down.
    EXPECT_TRUE(Key(action.Get(), 0x7F00000D));
    EXPECT_EQ(widget->GetBindings()->GetList(0).value, 5);
    EXPECT_EQ(widget->GetBindings()->GetList(1).value, -5);
    EXPECT_EQ(widget->GetBindings()->GetList(2).value, -1);
    EXPECT_EQ(widget->GetBindings()->GetList(3).value, -1);
}

TEST_F(ActionBindingTest, ATargetIsBoundOnceAcrossTheListsAndItsControlIsTheSameTarget)
{
    RefPtr<IQuiControl> page = MakeKitFace(0xFF0000FF);
    IGPWidgetImpl* pageWidget = WidgetFromControl(page.Get());
    EXPECT_TRUE(binding->BindNextWidget(pageWidget, 1));
    EXPECT_FALSE(binding->BindPreviousWidget(pageWidget, 1));
    EXPECT_FALSE(binding->BindPreviousControl(page.Get(), 1)) << "the control's widget is bound already";
    // A different argument does not make it a new binding: the target alone decides whether it is
    // bound already.
    EXPECT_FALSE(binding->BindNextWidget(pageWidget, 2));
    auto* widget = dynamic_cast<CLQActionButton*>(WidgetFromControl(action.Get()));
    EXPECT_EQ(widget->GetBindings()->GetList(0).entries.size(), 1u);
    EXPECT_TRUE(widget->GetBindings()->GetList(1).entries.empty());

    // Taken while the target is bound, so the count includes the list's reference and must drop by
    // exactly one.
    const int held = CountOf(pageWidget);
    // Bound through its widget and unbound through its control, which shows that both names lead
    // to the same entry.
    binding->UnbindControl(page.Get());
    EXPECT_EQ(CountOf(pageWidget), held - 1) << "the list's reference goes";
    EXPECT_FALSE(widget->GetBindings()->IsBound(pageWidget));
    binding->UnbindWidget(pageWidget); // bound nowhere: nothing
    EXPECT_EQ(CountOf(pageWidget), held - 1);
}

TEST_F(ActionBindingTest, AnUnboundFlipIsNoLongerStepped)
{
    ASSERT_TRUE(binding->BindNextControl(nullptr, 1) == false);
    ASSERT_TRUE(binding->BindNextWidget(flips[0].Get(), 1));
    Click(kButtonCentre);
    EXPECT_EQ(flips[0]->GetIndex(), 1) << "value 1";
    binding->UnbindWidget(flips[0].Get());
    // The button still takes clicks, but a list that no longer holds the flip must leave it on the
    // page of value 1.
    Click(kButtonCentre);
    EXPECT_EQ(flips[0]->GetIndex(), 1);
}

// The list holds what it binds: a target the application released lives until it is
// unbound (ASan reports a use after free otherwise).
TEST_F(ActionBindingTest, AReleasedTargetLivesUntilItIsUnbound)
{
    // Leak hands the reference to a raw pointer, so the Release below really gives up the test's
    // share and the list is left holding the flip.
    IGPWidgetImpl* flip = MakeThreePageFlip().Leak();
    ASSERT_TRUE(binding->BindNextWidget(flip, 1));
    flip->Release();
    Click(kButtonCentre);
    EXPECT_EQ(flip->GetIndex(), 1);
    // The flip may be destroyed by this call, so it must not be read afterwards.
    binding->UnbindWidget(flip);
}

TEST_F(ActionBindingTest, ABindingObjectIsToldItsBindingEachFiringAndItsRemoval)
{
    auto object = MakeRef<RecordingBinding>();
    // Direction 1 is list 3, and 9 is the argument the object gets back with each report.
    ASSERT_TRUE(binding->BindDirection(1, object.Get(), 9));
    EXPECT_EQ(object->log, (std::vector<std::string>{"bound 3,9,0"}));
    // The lower right quarter steps direction 1 up, from 0 to 1, which gives the "value 9,1,1"
    // entry expected below.
    Click({100, 45});
    binding->Unbind(object.Get());
    EXPECT_EQ(object->log, (std::vector<std::string>{"bound 3,9,0", "value 9,1,1", "unbound 3"}));
}

TEST_F(ActionBindingTest, BadDirectionsAndNullTargetsAreRefused)
{
    auto object = MakeRef<RecordingBinding>();
    // Directions 0 and 1 are the valid ones. The cases are the first value past them and the
    // largest a byte can hold, and the targets are all real, so the direction alone causes the
    // refusal.
    for (uint8_t direction : {uint8_t{2}, uint8_t{255}}) {
        SCOPED_TRACE(int(direction));
        EXPECT_FALSE(binding->BindDirection(direction, object.Get(), 1));
        EXPECT_FALSE(binding->BindDirectionWidget(direction, flips[0].Get(), 1));
        EXPECT_FALSE(binding->BindDirectionControl(direction, action.Get(), 1));
    }
    // A refused binding must not tell its object that it was bound.
    EXPECT_TRUE(object->log.empty());
    EXPECT_FALSE(binding->BindNext(nullptr, 1));
    EXPECT_FALSE(binding->BindPreviousWidget(nullptr, 1));
    EXPECT_FALSE(binding->BindDirectionControl(0, nullptr, 1));
    // Unbinding null is accepted in all three forms and does nothing.
    binding->Unbind(nullptr);
    binding->UnbindWidget(nullptr);
    binding->UnbindControl(nullptr);
}

TEST_F(ActionBindingTest, FiringOnDoubleClickStepsOnlyOnTheDoubleClick)
{
    auto* button = dynamic_cast<IQuiActionButton*>(action.Get());
    button->SetFireOnDoubleClick(true);
    EXPECT_TRUE(button->GetFireOnDoubleClick());
    ASSERT_TRUE(binding->BindNextWidget(flips[0].Get(), 1));
    auto* widget = dynamic_cast<CLQActionButton*>(WidgetFromControl(action.Get()));
    action->AddEventHandler(&handler, 0, 2, false);
    Click(kButtonCentre);
    EXPECT_EQ(widget->GetBindings()->GetList(0).value, 0) << "a single click steps nothing";
    DoubleClick(kButtonCentre);
    EXPECT_EQ(widget->GetBindings()->GetList(0).value, 1);
    // The handler has seen both the single click and the double click by now, and together they
    // may raise just one OnClick.
    int clicks = 0;
    for (const std::string& operation : handler.Operations())
        clicks += operation == "OnClick" ? 1 : 0;
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonControlsTest, AChangerShowsItsFacesInTurnWithOneClickEachAndNoPageEvents)
{
    RefPtr<IQuiControl> control = MakeKitControl("changer", "c");
    auto* changer = dynamic_cast<IQuiChanger*>(control.Get());
    RefPtr<IQuiControl> faces[3] = {MakeKitFace(0xFF0000FF), MakeKitFace(0xFF00FF00),
                                    MakeKitFace(0xFFFF0000)};
    for (RefPtr<IQuiControl>& each : faces)
        ASSERT_NE(changer->AddFace(each.Get()), nullptr);
    Seat(control.Get(), kButtonRect);
    Redraw();
    control->AddEventHandler(&handler, 0, 2, false);
    // The changer keeps its faces as pages of an inner flip. The test reaches it as the parent of
    // a face's widget and reads the shown face from its index.
    auto* faceFlip = dynamic_cast<CLKLayoutFlip*>(WidgetFromControl(faces[0].Get())->GetParent());
    ASSERT_NE(faceFlip, nullptr);
    EXPECT_EQ(faceFlip->GetIndex(), 0);
    // Four clicks, then four times Enter, which fires the changer as a click does.
    struct StepCase
    {
        const char* how;
        int32_t shown;
    };
    // The sequence runs on from face 0 and wraps after face 2. Enter carries on where the clicks
    // stopped, so the first Enter goes from 1 to 2.
    const StepCase steps[] = {{"click", 1}, {"click", 2}, {"click", 0}, {"click", 1},
                              {"Enter", 2}, {"Enter", 0}, {"Enter", 1}, {"Enter", 2}};
    for (const StepCase& step : steps) {
        SCOPED_TRACE(step.how);
        handler.m_events.clear();
        // The first letter tells a click step from an Enter step.
        if (step.how[0] == 'c')
            EXPECT_TRUE(Click(kButtonCentre));
        else
            EXPECT_TRUE(Key(control.Get(), 0x7F00000D));
        EXPECT_EQ(faceFlip->GetIndex(), step.shown);
        int clicks = 0;
        for (const std::string& operation : handler.Operations()) {
            clicks += operation == "OnClick" ? 1 : 0;
            // The inner flip's page changes must stay hidden from handlers of the changer, which
            // see the click instead.
            EXPECT_NE(operation, "OnIndexChanging");
            EXPECT_NE(operation, "OnIndexChanged");
        }
        EXPECT_EQ(clicks, 1);
    }
    EXPECT_FALSE(changer->IsAlternateShown());
    EXPECT_EQ(changer->GetAlternate(), nullptr) << "no control at position 1";
    // The return value is the position shown before the call: 0 here, then 1 when position 0 is
    // shown again. Position 1 can be shown even with no alternate set.
    EXPECT_EQ(changer->ShowPosition(1), 0);
    EXPECT_TRUE(changer->IsAlternateShown());
    EXPECT_EQ(changer->ShowPosition(0), 1);
    EXPECT_EQ(changer->ShowPosition(2), 0) << "no position 2: nothing changes";
    RefPtr<IQuiControl> alternate = MakeKitFace(0xFF00FFFF);
    changer->SetAlternate(alternate.Get());
    EXPECT_EQ(changer->GetAlternate(), alternate.Get());
    changer->SetDrawAlways(true);
    EXPECT_TRUE(changer->GetDrawAlways());
    // Faces are removed by seat, not by control. The alternate's seat is no page of the face flip,
    // so this call must leave all three faces in place, and the next one leaves two.
    changer->RemoveFace(alternate->GetSeat()); // not a face: nothing
    changer->RemoveFace(faces[0]->GetSeat());
    EXPECT_EQ(faceFlip->GetSeatCount(), 2);
}

// Answers an area object of its own for every point and logs what it was asked.
class TestAreaProvider final : public CLQRefCountImpl<TestAreaProvider, CLQObjectImpl<IQuiClickAreaProvider>>
{
public:
    // The log line holds the point and then the size, as in "20,10 100x40". The caller is given a
    // reference of its own, hence the AddRef before the pointer is returned.
    IQXVObject* GetArea(const CGPPoint& point, int32_t width, int32_t height, IQXVObject*) override
    {
        asked.push_back(std::to_string(point.x) + "," + std::to_string(point.y) + " " +
                        std::to_string(width) + "x" + std::to_string(height));
        area->AddRef();
        return area.Get();
    }

    // Made once and returned for every point, so the test can recognise it by address in the
    // event's bag.
    RefPtr<IQXVObject> area = MakeRef<TestWidget>();
    std::vector<std::string> asked;

private:
    friend class CLQRefCountImpl<TestAreaProvider, CLQObjectImpl<IQuiClickAreaProvider>>;
    ~TestAreaProvider() = default;

    int m_count = 1;
};

TEST_F(ButtonControlsTest, AClickerReleaseRaisesTheClickWithTheProvidersArea)
{
    RefPtr<IQuiControl> control = SeatFaced("clicker");
    auto* clicker = dynamic_cast<IQuiClicker*>(control.Get());
    control->AddEventHandler(&handler, 0, 2, false);
    auto provider = MakeRef<TestAreaProvider>();
    struct ClickerCase
    {
        const char* name;
        TestAreaProvider* provider;
    };
    // The case without a provider runs first and must add nothing to the provider's log, which is
    // read once after the loop.
    for (const ClickerCase& c :
         {ClickerCase{"without provider", nullptr}, ClickerCase{"with provider", provider.Get()}}) {
        SCOPED_TRACE(c.name);
        clicker->SetAreaProvider(c.provider);
        EXPECT_EQ(clicker->GetAreaProvider(), c.provider);
        handler.m_events.clear();
        // The clicker fires on the release alone, so the press is reported as not taken and raises
        // nothing.
        EXPECT_FALSE(Press({30, 20})) << "a press is the face's";
        EXPECT_TRUE(handler.m_events.empty());
        EXPECT_TRUE(Release({30, 20}));
        ASSERT_EQ(handler.Operations(), (std::vector<std::string>{"OnClick"}));
        IBDPropBag* bag = handler.m_events[0].bag.Get();
        ASSERT_NE(bag, nullptr);
        CGPPoint point;
        EXPECT_TRUE(bag->GetPoint("point", point));
        // The bag gives the point in the same coordinates as the mouse input, with the control's
        // origin and rectangle beside it.
        EXPECT_EQ(point, CGPPoint(30, 20));
        CGPPoint origin;
        EXPECT_TRUE(bag->GetPoint("origin", origin));
        EXPECT_EQ(origin, CGPPoint(10, 10));
        CGPRect rect;
        EXPECT_TRUE(bag->GetRect("rect", rect));
        EXPECT_EQ(rect, kButtonRect);
        EXPECT_EQ(bag->GetObject("area"), c.provider != nullptr ? provider->area.Get() : nullptr);
    }
    // The provider is asked in the control's own coordinates: 30 - 10 = 20 and 20 - 10 = 10, with
    // the rectangle's size of 100 by 40. One entry means one question for one release.
    EXPECT_EQ(provider->asked, (std::vector<std::string>{"20,10 100x40"}));
    clicker->SetAreaProvider(nullptr);
    EXPECT_FALSE(Release({5000, -9000})) << "far outside: nothing to click";
}

// A release the clicker takes ends the mouse capture it is handed with.
TEST_F(ButtonControlsTest, AClickerReleaseEndsTheCapture)
{
    RefPtr<IQuiControl> control = SeatFaced("clicker");
    control->AddEventHandler(&handler, 0, 2, false);
    Redraw();
    IGPWidgetImpl* widget = WidgetFromControl(control.Get());
    // Starts as the widget itself, as if it held the mouse. It is passed by address so that the
    // handler can clear it.
    IGPWidgetImpl* capture = widget;
    constexpr uint8_t kRelease = 1;
    CWidgetInputEvent event(kInputButton, kRelease, kRelease, 0, Context(), nullptr, nullptr, 0, 0, nullptr,
                            nullptr, 0);
    // The event goes straight to the widget instead of through the kit's Release, so the test
    // fills in the origin and rectangle itself.
    event.origin = {kButtonRect.left, kButtonRect.top};
    event.rect = kButtonRect;
    const CGPPoint point{30, 20};
    EXPECT_TRUE(widget->OnMouse(&point, &capture, &event));
    EXPECT_EQ(capture, nullptr);
    EXPECT_EQ(handler.Operations(), (std::vector<std::string>{"OnClick"}));
}

} // namespace
