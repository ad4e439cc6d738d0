/*
 * Drives an activity through window notifications and its public calls, with recording objects for
 * the window and the content. Input enters by the On... methods and ends at a leaf inside the main
 * sash, which records it; the leaf and the window object write to one shared log, so the order of
 * events across both can be compared. Further sashes take seats in the activity's fore layout, and
 * the tests follow them through listing, clicking, closing, minimizing, framing and removal. A
 * bare sash pointer is good only while the activity lists the sash or a reference is held, so
 * tests that look at a sash after its removal keep one.
 */
#include "gui/toolkit/content/CQuiActivity.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/GPDragRecord.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiControl.h"
#include "QUI/IQuiControlY.h"
#include "QUI/IQuiPopupSash.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQValue.h"
#include "common/values/CLQValueList.h"
#include "gui/layouts/focus/CLQPopupSash.h"
#include "gui/layouts/fore/CLKLayoutFore.h"
#include "gui/toolkit/content/CQuiPopupSash.h"
#include "gui/toolkit/content/CQuiPopupperTooltip.h"
#include "gui/toolkit/content/support/ContentDoubles.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/controls/TestControls.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/widgets/root/CLKLayoutRooter.h"
#include "gui/widgets/root/CWindowKeyHandlers.h"
#include "gui/widgets/support/TrackingWindow.h"

namespace {

class CQuiActivityTest : public WidgetTest
{
protected:
    // The toolkit object and the platform are shared by all tests of the suite, so the platform is
    // set once, and SetUp only has to clear the modifiers an earlier test left.
    static void SetUpTestSuite() { GetToolkitObject()->SetPlatform(&ContentPlatform()); }

    void SetUp() override
    {
        ContentPlatform().modifiers = 0;
        // Adopt takes over the reference that new gives, so setting this pointer to null in
        // TearDown lets go of the fixture's one hold on the activity.
        activity = RefPtr<CQuiActivity>::Adopt(new CQuiActivity(&windowObject, &window));
        leaf = MakeRef<RecordingLeaf>(&log, "leaf");
        activity->GetMainSash()->GetSashWidget()->SetInnerWidget(leaf.Get());
        activity->GetMainSash()->SetRect(0, 0, 200, 100);
        // The first paint arranges the leaf in the 200 x 100 sash, so that the point (10, 10) used
        // below lands on it. What it logs is cleared next, and each test starts with empty
        // records.
        Paint(CGPRect(0, 0, 300, 200));
        log.clear();
        windowObject.m_newRects.clear();
    }
    void TearDown() override
    {
        // The activity goes first, while its window and the controls its sashes may host still
        // exist.
        activity = nullptr;
        leaf = nullptr;
        for (IQuiControl* control : controls)
            control->Release();
        WidgetTest::TearDown();
    }

    void Paint(const CGPRect& rect) { activity->OnPaint(&window, &window.m_surface, &rect, &rect); }
    // The created reference belongs to the controls list, which TearDown releases. Tests can
    // therefore use the bare pointer to their end, also after the sash that hosted the control is
    // gone, and must not release it themselves.
    IQuiControl* Control(const char* name)
    {
        IQuiControl* control = TestBoxControl::Create(nullptr);
        control->SetName(name);
        controls.push_back(control);
        return control;
    }
    // The cast is unchecked, so it may be used only on sashes that an activity made.
    CQuiPopupSash* Sash(IQuiPopupSash* sash) { return static_cast<CQuiPopupSash*>(sash); }

    // Declared before the leaf and the window object, which hold its address: members are
    // destroyed in reverse order, so the log outlasts both.
    RootLog log;
    // Its drag loop ends where it starts: a press and a release make a click.
    TrackingWindow window;
    LoggingContentWindow windowObject{&log};
    RefPtr<CQuiActivity> activity;
    RefPtr<RecordingLeaf> leaf;
    std::vector<IQuiControl*> controls;
};

TEST_F(CQuiActivityTest, EveryNotificationBecomesOneInputRecord)
{
    struct Case
    {
        const char* name;
        bool (*send)(CQuiActivity&, IGPWindow*, const CGPPoint*);
        PointerRecord expected;
    };
    // The expected values start with kind, button, detail and key state. For kind 2 the platform's
    // buttons 2 and 3 change places: right comes in as 3 and is recorded as 2, middle comes in as
    // 2 and is recorded as 3, and left stays 1. A click outside, kind 1, keeps the platform's 3.
    // The detail tells down, up and double apart as 0, 1 and 2, and likewise enter, move and
    // leave.
    const Case cases[] = {
        {"down, platform right",
         [](CQuiActivity& a, IGPWindow* w, const CGPPoint* p) { return a.OnMouseDown(w, p, 3); },
         {2, 2, 0, 0x40, 0, 0}},
        {"up, platform right",
         [](CQuiActivity& a, IGPWindow* w, const CGPPoint* p) { return a.OnMouseUp(w, p, 3); },
         {2, 2, 1, 0x40, 0, 0}},
        {"double, platform right",
         [](CQuiActivity& a, IGPWindow* w, const CGPPoint* p) { return a.OnMouseDoubleClick(w, p, 3); },
         {2, 2, 2, 0x40, 0, 0}},
        {"down, platform middle",
         [](CQuiActivity& a, IGPWindow* w, const CGPPoint* p) { return a.OnMouseDown(w, p, 2); },
         {2, 3, 0, 0x40, 0, 0}},
        {"down, left",
         [](CQuiActivity& a, IGPWindow* w, const CGPPoint* p) { return a.OnMouseDown(w, p, 1); },
         {2, 1, 0, 0x40, 0, 0}},
        {"enter",
         [](CQuiActivity& a, IGPWindow* w, const CGPPoint* p) { return a.OnMouseEnter(w, p); },
         {3, 0, 0, 0x40, 0, 0}},
        {"move",
         [](CQuiActivity& a, IGPWindow* w, const CGPPoint* p) { return a.OnMouseMove(w, p); },
         {3, 0, 1, 0x40, 0, 0}},
        {"leave",
         [](CQuiActivity& a, IGPWindow* w, const CGPPoint* p) { return a.OnMouseLeave(w, p); },
         {3, 0, 2, 0x40, 0, 0}},
        {"click outside, right",
         [](CQuiActivity& a, IGPWindow* w, const CGPPoint* p) { return a.OnClickOutside(w, p, 3); },
         {1, 3, 0, 0x40, 0, 0}},
    };
    ContentPlatform().modifiers = 0x40;
    // A press outside on a seat that takes activation only activates it.
    activity->GetMainSash()->SetNoActivate(true);
    const CGPPoint point(10, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that a size of 1 proves one record for this notification,
        // neither none nor two.
        leaf->m_records.clear();
        log.clear();
        EXPECT_TRUE(c.send(*activity, &window, &point));
        ASSERT_EQ(leaf->m_records.size(), 1u) << ::testing::PrintToString(log);
        const PointerRecord& got = leaf->m_records[0];
        EXPECT_EQ(got.kind, c.expected.kind);
        EXPECT_EQ(got.button, c.expected.button);
        EXPECT_EQ(got.detail, c.expected.detail);
        EXPECT_EQ(got.keyState, c.expected.keyState);
        EXPECT_EQ(got.extra, 0u);
    }
}

TEST_F(CQuiActivityTest, DragAndDropCarriesTheDragRecord)
{
    ContentPlatform().modifiers = 0x40;
    int data = 0;
    // The record's key state 0x20 differs on purpose from the platform's 0x40, so the check below
    // can tell which of them was used: the drag record's. The address of the local int serves as
    // the drag data and comes back as a number in the extra field.
    GPDragRecord drag{GPDragRecord::kOver, 3, 0x20, reinterpret_cast<IBDDragData*>(&data)};
    const CGPPoint point(10, 10);
    activity->OnDragDrop(&window, &point, &drag);
    ASSERT_EQ(leaf->m_records.size(), 1u);
    EXPECT_EQ(leaf->m_records[0].kind, 5);
    EXPECT_EQ(leaf->m_records[0].button, 3);
    EXPECT_EQ(leaf->m_records[0].detail, 1);
    EXPECT_EQ(leaf->m_records[0].keyState, 0x20u);
    EXPECT_EQ(leaf->m_records[0].extra, reinterpret_cast<uintptr_t>(&data));
    // Without a drag record or a point there is nothing to pass on: both calls return false and
    // the leaf's count stays at 1.
    EXPECT_FALSE(activity->OnDragDrop(&window, &point, nullptr));
    EXPECT_FALSE(activity->OnMouseDown(&window, nullptr, 1));
    EXPECT_EQ(leaf->m_records.size(), 1u);
}

TEST_F(CQuiActivityTest, WheelGoesToTheFirstActiveSeat)
{
    const CGPPoint point(10, 10);
    // The point lies over the leaf in both halves of this test. With the sash inactive the wheel
    // still reaches nothing, so activation decides here, not the position.
    activity->GetMainSash()->Activate(false);
    ASSERT_FALSE(activity->GetMainSash()->IsActive());
    EXPECT_FALSE(activity->OnMouseWheel(&window, &point, 120));
    EXPECT_TRUE(leaf->m_records.empty());

    activity->GetMainSash()->Activate(true);
    ASSERT_TRUE(activity->GetMainSash()->IsActive());
    ContentPlatform().modifiers = 0x10;
    activity->OnMouseWheel(&window, &point, 120);
    ASSERT_EQ(leaf->m_records.size(), 1u);
    EXPECT_EQ(leaf->m_records[0].kind, 4);
    // Only the low 16 bits are compared, which hold the distance 120; what the upper bits carry is
    // left open.
    EXPECT_EQ(leaf->m_records[0].wheelDelta & 0xffff, 120);
    EXPECT_EQ(leaf->m_records[0].keyState, 0x10u);
}

// The sash's mouser option is the option byte its widget's mouse handling reads, the
// pass-to-content byte whole: wheel input goes to the content while it is not 0, else to the
// focused widget, none here.
TEST_F(CQuiActivityTest, TheMouserOptionIsThePassToContentByteWheelInputReads)
{
    IQuiPopupSash* sash = activity->GetMainSash();
    EXPECT_EQ(sash->GetMouserOption(), 1) << "the content takes the wheel at first";
    struct Case
    {
        const char* name;
        uint8_t option;
        bool passes;
        size_t wheelsHeard;
    };
    // 0x80 is the telling case: its lowest bit is 0, yet the wheel passes, so the byte is compared
    // with 0 as a whole and is also given back unchanged.
    const Case cases[] = {
        {"0", 0, false, 0},
        {"0x80", 0x80, true, 1},
        {"1", 1, true, 1},
    };
    const CGPPoint point(10, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sash->SetMouserOption(c.option);
        EXPECT_EQ(sash->GetMouserOption(), c.option);
        EXPECT_EQ(sash->GetPassToContent(), c.passes);
        leaf->m_records.clear();
        activity->OnMouseWheel(&window, &point, 120);
        EXPECT_EQ(leaf->m_records.size(), c.wheelsHeard);
    }
    // The last case left the option at 1; the boolean setter clears the same byte, so both setters
    // work on one value.
    sash->SetPassToContent(false);
    EXPECT_EQ(sash->GetMouserOption(), 0);
}

TEST_F(CQuiActivityTest, PaintTellsTheWindowOfSizeChangesAroundArrangeAndDraw)
{
    // The same rectangle as in SetUp. It still draws the leaf, but the window hears of no size
    // change.
    Paint(CGPRect(0, 0, 300, 200));
    EXPECT_EQ(std::count(log.begin(), log.end(), "before"), 0) << "an unchanged rectangle tells nothing";
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& e) {
        return e.starts_with("leaf.draw");
    })) << ::testing::PrintToString(log);

    // The main sash fills the window, so that a new size arranges the leaf again.
    activity->GetMainSash()->ResetRect();
    activity->GetMainSash()->SetAlignment(7, true);
    log.clear();
    Paint(CGPRect(0, 0, 400, 250));
    // The log can hold other entries, so only the five of interest are kept, and the drawing entry
    // is cut to its start because more text may follow it.
    std::vector<std::string> order;
    for (const std::string& entry : log) {
        if (entry == "before" || entry == "after0" || entry == "after1" || entry == "leaf.h")
            order.push_back(entry);
        else if (entry.starts_with("leaf.draw"))
            order.push_back("leaf.draw");
    }
    // The window is told before the leaf is arranged for the new size, again between arranging and
    // drawing, and a last time once the drawing is done.
    const std::vector<std::string> expected = {"before", "leaf.h", "after0", "leaf.draw", "after1"};
    EXPECT_EQ(order, expected) << ::testing::PrintToString(log);
    ASSERT_EQ(windowObject.m_newRects.size(), 1u);
    EXPECT_EQ(windowObject.m_newRects[0], CGPRect(0, 0, 400, 250));

    // There is no surface and no rectangle to work with here; the test asks only that the call
    // returns.
    activity->OnPaint(&window, nullptr, nullptr, nullptr);
}

TEST_F(CQuiActivityTest, TopControlIsMadeOnceAndNamedFore)
{
    IQuiControl* top = activity->GetTopControl();
    ASSERT_NE(top, nullptr);
    // A second request gives the same control, and its widget is the fore layout itself, not a new
    // one around it.
    EXPECT_EQ(activity->GetTopControl(), top);
    EXPECT_STREQ(top->GetName(), "fore");
    EXPECT_EQ(WidgetFromControl(top), activity->GetForeLayout());
    EXPECT_EQ(CountOf(activity->GetForeLayout()), 2)
        << "the root seat's and the activity's, not the control's";
}

TEST_F(CQuiActivityTest, KeyHandlersGoToTheRootTables)
{
    IQuiControl* control = Control("c");
    IGPWidgetImpl* widget = WidgetFromControl(control);
    // The text is a set of characters, not a word: "ab" lists the widget under a and under b, so
    // removing "a" leaves b listed.
    activity->AddKeyHandler("ab", control);
    activity->RemoveKeyHandler("a", control);
    CWindowKeyHandlers* tables = activity->GetRoot()->FindKeyHandlers();
    ASSERT_NE(tables, nullptr);
    EXPECT_FALSE(tables->IsListed("a", widget));
    EXPECT_TRUE(tables->IsListed("b", widget));

    activity->AddKeyHandler("a", control);
    EXPECT_EQ(tables->GetCharCount("A"), 1) << "a letter and its capital share one list";

    // Named keys are split at the space: "save open" makes two entries that can be removed one by
    // one, and no entry under the whole text.
    activity->AddNamedKeyHandler("save open", control);
    EXPECT_EQ(tables->GetWordCount("save"), 1);
    EXPECT_EQ(tables->GetWordCount("open"), 1);
    EXPECT_EQ(tables->GetWordCount("save open"), 0);
    activity->RemoveNamedKeyHandler("open", control);
    EXPECT_EQ(tables->GetWordCount("open"), 0);
    EXPECT_EQ(tables->GetWordCount("save"), 1);

    // Taken before a row of calls that must leave nothing behind, so that a reference kept by one
    // of them shows at the end.
    const int count = CountOf(widget);
    activity->AddKeyHandler(nullptr, control);
    activity->AddKeyHandler("x", nullptr);
    activity->AddNamedKeyHandler(nullptr, control);
    activity->RemoveKeyHandler(nullptr, control);
    activity->RemoveNamedKeyHandler("save", nullptr);
    // Where char is signed, '\xff' is a negative number and would be a wrong table index if used
    // as it is. The add is paired with a remove, so the widget's count must come back to where it
    // was.
    const char odd[] = {'\xff', 'q', '\0'};
    activity->AddKeyHandler(odd, control);
    activity->RemoveKeyHandler(odd, control);
    EXPECT_EQ(tables->GetCharCount("x"), 0);
    EXPECT_EQ(tables->GetWordCount("save"), 1);
    EXPECT_EQ(CountOf(widget), count);
}

TEST_F(CQuiActivityTest, EventHandlersSitOnTheRootAndHearRaisedEvents)
{
    RecordingHandler handler;
    activity->AddEventHandler(&handler, 7, 0, false);
    // Adding the same handler again makes no second entry, so one raised event leads to one call.
    // That call names the top control as registrar and carries the 7 given here as context.
    activity->AddEventHandler(&handler, 7, 0, false);
    activity->RaiseEvent(nullptr);
    ASSERT_EQ(handler.calls.size(), 1u) << "one eventer for one handler";
    EXPECT_EQ(handler.calls[0].operation, "OnCustomEvent");
    EXPECT_EQ(handler.calls[0].registrar, activity->GetTopControl());
    EXPECT_EQ(handler.calls[0].context, 7u);

    // The handler is a local and ends before the activity does, so it has to be taken off within
    // this test.
    activity->RemoveEventHandler(&handler);
    activity->RaiseEvent(nullptr);
    EXPECT_EQ(handler.calls.size(), 1u);
    activity->AddEventHandler(nullptr, 0, 0, false);
    activity->RemoveEventHandler(nullptr);
}

TEST_F(CQuiActivityTest, SashesAreListedSeatedAndRemoved)
{
    CLKLayoutFore* fore = activity->GetForeLayout();
    // The fore layout already has seats, the main sash's among them, so the checks count from
    // here. The sash count includes the main sash: two more make 3.
    const int32_t seats = fore->GetSeatCount();
    IQuiPopupSash* first = activity->CreateSash(false);
    IQuiPopupSash* second = activity->CreateSash(true);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(fore->GetSeatCount(), seats + 2);
    EXPECT_EQ(activity->GetSashCount(), 3);
    EXPECT_FALSE(first->IsVisible());
    EXPECT_TRUE(second->IsVisible());

    first->Activate(true);
    ASSERT_TRUE(first->IsActive());
    IGPWidgetSeatImpl* firstSeat = Sash(first)->GetSeat();
    // Asked before the removal, as the first sash's seat has no place in the layout afterwards.
    // This neighbour is the seat that must take over the activation.
    IGPWidgetSeatImpl* after = fore->GetNextSeat(firstSeat);
    activity->RemoveSash(first);
    EXPECT_EQ(fore->GetSeatCount(), seats + 1);
    EXPECT_EQ(activity->GetSashCount(), 2);
    EXPECT_EQ(after, Sash(second)->GetSeat());
    EXPECT_TRUE(second->IsActive()) << "the next seat is activated";
    // The list is kept in order of address, strictly rising and so without duplicates. An index
    // therefore says nothing about the order of creation or the order on screen.
    for (int32_t index = 1; index < activity->GetSashCount(); ++index)
        EXPECT_LT(reinterpret_cast<uintptr_t>(activity->GetSashAt(index - 1)),
                  reinterpret_cast<uintptr_t>(activity->GetSashAt(index)));

    RootWindow otherWindow;
    auto other = RefPtr<CQuiActivity>::Adopt(new CQuiActivity(nullptr, &otherWindow));
    IQuiPopupSash* stranger = other->CreateSash(true);
    // The stranger is seated in the other activity, so this call must touch neither list: both
    // stay at 2.
    activity->RemoveSash(stranger);
    EXPECT_EQ(other->GetSashCount(), 2) << "another activity's sash stays";
    EXPECT_EQ(activity->GetSashCount(), 2);
    activity->RemoveSash(nullptr);

    EXPECT_EQ(activity->FindSash(Control("no icon")), nullptr);
    // At this point the second sash has no icon control, so a plain comparison with null would
    // match it. A null icon has to find no sash.
    EXPECT_EQ(activity->FindSash(nullptr), nullptr);
    IQuiControl* icon = Control("icon");
    second->SetIconControl(icon);
    EXPECT_EQ(activity->FindSash(icon), second);
    EXPECT_EQ(second->GetIconControl(), icon);
}

TEST_F(CQuiActivityTest, RemovingTheMainSashClearsTheRootsPopupSashWidget)
{
    // The reference keeps the widget alive past RemoveSash, because its popup state is read
    // afterwards.
    RefPtr<CLQPopupSash> widget(activity->GetMainSash()->GetSashWidget());
    ASSERT_EQ(activity->GetRoot()->GetWindowContext()->popupSashWidget, widget.Get());
    ASSERT_EQ(widget->GetPopupState(), 1);
    // Removing the main sash also takes its widget out of the window context, which would
    // otherwise point to a widget no longer in use, and sets the widget's popup state from 1 back
    // to 0.
    activity->RemoveSash(activity->GetMainSash());
    EXPECT_EQ(activity->GetRoot()->GetWindowContext()->popupSashWidget, nullptr);
    EXPECT_EQ(widget->GetPopupState(), 0);
    EXPECT_EQ(activity->GetMainSash(), nullptr);
    EXPECT_EQ(activity->GetSashCount(), 0);
    EXPECT_EQ(activity->GetWindow(), nullptr);
}

TEST_F(CQuiActivityTest, CloseModesHideOrRemoveTheSash)
{
    struct Case
    {
        const char* name;
        uint8_t mode;
        bool handled;
        bool visible;
        int32_t sashes;
    };
    // The last number includes the main sash: 2 means that the new sash is still listed, 1 that it
    // is gone. Hiding keeps it listed, while the mode none refuses the event and leaves it
    // visible.
    const Case cases[] = {
        {"hide", CQuiPopupSash::kCloseHide, true, false, 2},
        {"remove", CQuiPopupSash::kCloseRemove, true, false, 1},
        {"none", CQuiPopupSash::kCloseNone, false, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IQuiPopupSash* sash = activity->CreateSash(true);
        sash->SetCloseMode(c.mode);
        EXPECT_EQ(sash->GetCloseMode(), c.mode);
        // In the remove mode the event takes away the sash whose widget is handling it, so the
        // widget is held until the call has returned.
        RefPtr<CLQPopupSash> widget(Sash(sash)->GetSashWidget());
        if (c.mode != CQuiPopupSash::kCloseRemove) {
            EXPECT_EQ(widget->FireEvent(widget.Get(), 9, nullptr, false), c.handled);
            EXPECT_EQ(sash->IsVisible(), c.visible);
        } else {
            // The sash pointer is not used after this, since the removal may have ended the
            // object; the case's visible value is not read in this mode.
            EXPECT_TRUE(widget->FireEvent(widget.Get(), 9, nullptr, false));
        }
        EXPECT_EQ(activity->GetSashCount(), c.sashes);
        // Takes the sash away again, so that the next case also starts with the main sash alone.
        if (c.mode != CQuiPopupSash::kCloseRemove)
            activity->RemoveSash(sash);
    }
}

// A click closes a further sash when it is raised with the id 15: the id the raising widget
// carries, so a button given the id closes the sash although its face, which raises the
// button's clicks, has none; a wrapper lends its id to the button it wraps, a box holding
// the button does not. Clicked with the mouse through the activity; the main sash has no
// such part.
TEST_F(CQuiActivityTest, AClickRaisedWithId15RemovesAFurtherSashOnly)
{
    struct Case
    {
        const char* name;
        const char* around; // the control around the button: "box", "testwrap" or none
        int32_t aroundId;
        int32_t buttonId;
        int32_t faceId;
        bool mainSash;
        int32_t sashesAfter;
    };
    // The last number is the sash count after the click: for a further sash 1 means removed and 2
    // means still there. In the main sash's case no other sash is made, so 1 means that it stayed.
    const Case cases[] = {
        {"a button of id 15", nullptr, 0, 15, 0, false, 1},
        {"a face of id 15", nullptr, 0, 0, 15, false, 1},
        {"a wrapper of id 15 around the button", "testwrap", 15, 0, 0, false, 1},
        {"a box of id 15 holding the button", "box", 15, 0, 0, false, 2},
        {"a button of id 14", nullptr, 0, 14, 0, false, 2},
        {"a button of id 15 in the main sash", nullptr, 0, 15, 0, true, 1},
    };
    IQXVGui* gui = GetToolkitObject();
    TestWrapControl::KindTable();
    // The middle of the 100 x 60 sash set up below, so the click lands on the button that fills
    // it.
    const CGPPoint inside(50, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IQuiControl* face = Control("face");
        face->SetID(c.faceId);
        auto button = RefPtr<IQuiControl>::Adopt(gui->CreateControlByKind("button", "button", nullptr));
        ASSERT_NE(dynamic_cast<IQuiControlY*>(button.Get()), nullptr);
        dynamic_cast<IQuiControlY*>(button.Get())->SetControl(face);
        button->SetID(c.buttonId);
        IQuiControl* hosted = button.Get();
        RefPtr<IQuiControl> around;
        if (c.around != nullptr) {
            around = RefPtr<IQuiControl>::Adopt(gui->CreateControlByKind(c.around, c.around, nullptr));
            ASSERT_TRUE(around);
            around->SetID(c.aroundId);
            // A wrapper takes its one control through SetControl, and a box, which lacks that
            // interface, takes it as a child. This difference decides whether the id 15 around the
            // button counts.
            if (auto* wrapper = dynamic_cast<IQuiControlY*>(around.Get()))
                wrapper->SetControl(button.Get());
            else
                around->AddChild(button.Get(), false);
            // The button fills what holds it, so that the click lands on it.
            if (auto* seat = WidgetFromControl(button.Get())->GetEnclosingSeat()) {
                seat->SetHorzMode(7, 0);
                seat->SetVertMode(7, 0);
            }
            hosted = around.Get();
        }
        IQuiPopupSash* sash = c.mainSash ? activity->GetMainSash() : activity->CreateSash(true);
        // The click can remove the sash in the middle of its own handling; the reference keeps the
        // object in being until the round ends.
        RefPtr<IQuiPopupSash> kept(sash);
        sash->SetControl(hosted);
        sash->SetRect(0, 0, 100, 60);
        // Seats get their places while painting, so without this the press would not find the
        // button.
        Paint(CGPRect(0, 0, 300, 200));
        // The press's drag loop releases where it pressed.
        EXPECT_TRUE(activity->OnMouseDown(&window, &inside, 1));
        EXPECT_EQ(activity->GetSashCount(), c.sashesAfter);
        // The main sash survives the click and still hosts this round's button, so the leaf is put
        // back in its place.
        if (c.mainSash)
            Sash(sash)->GetSashWidget()->SetInnerWidget(leaf.Get());
        else if (c.sashesAfter == 2)
            activity->RemoveSash(sash);
    }
}

TEST_F(CQuiActivityTest, MinimizeGoesToTheWindowOrTheSeat)
{
    // The main sash stands for the whole window: its calls go on to the window object, and the log
    // holds exactly those two entries.
    activity->GetMainSash()->Minimize();
    activity->GetMainSash()->Restore();
    EXPECT_EQ(log, (RootLog{"minimize", "restore"}));

    IQuiControl* bar = Control("bar");
    // With a bar set, a further sash is minimized within the window: its seat takes the state and
    // its icon control moves into the bar.
    activity->SetMinimizeBar(bar);
    EXPECT_EQ(activity->GetMinimizeBar(), bar);
    IQuiPopupSash* sash = activity->CreateSash(true);
    IQuiControl* icon = Control("icon");
    sash->SetIconControl(icon);
    log.clear();
    sash->Minimize();
    EXPECT_TRUE(sash->IsMinimized());
    EXPECT_EQ(WidgetFromControl(icon)->GetParent() != nullptr, true) << "the icon went into the bar";
    // Layout work may have logged entries of its own, so only the absence of "minimize" is
    // checked, not an empty log.
    EXPECT_TRUE(log.empty() || std::find(log.begin(), log.end(), "minimize") == log.end());
    sash->Restore();
    EXPECT_FALSE(sash->IsMinimized());
    activity->SetMinimizeBar(nullptr);
    EXPECT_EQ(activity->GetMinimizeBar(), nullptr);
}

TEST_F(CQuiActivityTest, SashPlacementAndCalls)
{
    IQuiPopupSash* sash = activity->CreateSash(true);
    const CGPRect from(10, 20, 110, 70);
    sash->SetRectFrom(&from);
    Paint(CGPRect(0, 0, 300, 200));
    // Filled with other numbers first, so that the comparison proves GetRect wrote all four. The
    // values are edges: 10 to 110 is 100 wide, and 20 to 70 is 50 high.
    CGPRect rect(1, 1, 1, 1);
    sash->GetRect(&rect);
    EXPECT_EQ(rect, CGPRect(10, 20, 110, 70)) << "at (10, 20), 100 x 50";

    // Call returns 0 here whether or not it did anything, so the result proves nothing and the
    // hosted control is looked at instead.
    EXPECT_EQ(sash->Call("setcontrol", nullptr, nullptr, nullptr, 0), 0);
    auto text = MakeRef<CLQValue>("text", CLQValue::Flag::Set);
    auto textArguments = MakeRef<CLQValueList>();
    textArguments->AddTail(text.Get());
    EXPECT_EQ(sash->Call("SetControl", textArguments.Get(), nullptr, nullptr, 0), 0);
    EXPECT_EQ(sash->GetControl(), nullptr) << "a text hosts nothing";

    IQuiControl* hosted = Control("hosted");
    auto object = MakeRef<CLQValue>(CLQValue::Flag::Clear, kValueObject);
    object->SetObject(hosted);
    auto objectArguments = MakeRef<CLQValueList>();
    objectArguments->AddTail(object.Get());
    // The same arguments under another method name host nothing, which shows that the name is
    // looked at and not just the object in the list.
    EXPECT_EQ(sash->Call("Other", objectArguments.Get(), nullptr, nullptr, 0), 0);
    EXPECT_EQ(sash->GetControl(), nullptr);
    EXPECT_EQ(sash->Call("setcontrol", objectArguments.Get(), nullptr, nullptr, 0), 0);
    EXPECT_EQ(sash->GetControl(), hosted);
    // Control names are found without regard to case: the control is named "hosted".
    EXPECT_EQ(sash->FindControl("HOSTED", nullptr, false), hosted);
}

TEST_F(CQuiActivityTest, IdentityTextsAreCut)
{
    const std::string longText(10 * 1024, 'g');
    activity->SetWindowGUID(longText.c_str());
    activity->SetName(longText.c_str());
    // Of the 10240 characters 64 are kept for a GUID and 128 for a name. A longer text is cut, not
    // refused, so two long texts with the same start become equal.
    EXPECT_EQ(std::string(activity->GetWindowGUID()), longText.substr(0, 64));
    EXPECT_EQ(std::string(activity->GetName()), longText.substr(0, 128));
    activity->SetName(nullptr);
    EXPECT_STREQ(activity->GetName(), "");
    // With false the call only looks and finds nothing yet; with true it makes the bag. From then
    // on both give the same one, so this order is needed to see the null.
    EXPECT_EQ(activity->GetUserBag(false), nullptr);
    EXPECT_NE(activity->GetUserBag(true), nullptr);
    EXPECT_EQ(activity->GetUserBag(false), activity->GetUserBag(true));

    IQuiPopupSash* sash = activity->CreateSash(false);
    sash->SetGUID(longText.c_str());
    EXPECT_EQ(std::string(sash->GetGUID()), longText.substr(0, 64));
}

TEST_F(CQuiActivityTest, AThousandSashesInShuffledOrder)
{
    std::vector<IQuiPopupSash*> sashes;
    for (int index = 0; index < 1000; ++index)
        sashes.push_back(activity->CreateSash(index % 2 == 0));
    EXPECT_EQ(activity->GetSashCount(), 1001);
    // A fixed seed, so that a failure can be repeated. The list is ordered by address, and the
    // shuffle makes the removals hit it at scattered places instead of one end.
    std::mt19937 random(64);
    std::shuffle(sashes.begin(), sashes.end(), random);
    // Every second index from 0 to 998 makes 500 removals; of the 1001 sashes 501 stay, the main
    // one included.
    for (size_t index = 0; index < sashes.size(); index += 2)
        activity->RemoveSash(sashes[index]);
    EXPECT_EQ(activity->GetSashCount(), 501);
    // The rest go with the activity.
}

TEST_F(CQuiActivityTest, TheTooltipPopupperTakesPreferredSizes)
{
    CQuiPopupperTooltip* tooltip = activity->GetTooltipPopupper();
    ASSERT_NE(tooltip, nullptr);
    EXPECT_FALSE(tooltip->IsSashMode());
    EXPECT_TRUE(tooltip->IsDocking());
}

TEST_F(CQuiActivityTest, AFrameGoesAroundTheContent)
{
    IQuiControl* frame = Control("frame");
    IQuiControl* inner = Control("inner");
    IQuiControl* stranger = Control("stranger");
    frame->AddChild(inner, false);
    CLKLayoutFore* fore = activity->GetForeLayout();
    EXPECT_FALSE(activity->SetFrameControl(nullptr, nullptr));
    // The container has to lie inside the frame. The stranger does not, so the call is refused
    // before anything moves, and the root seat still holds the fore layout.
    EXPECT_FALSE(activity->SetFrameControl(frame, stranger)) << "the frame does not hold the container";
    EXPECT_EQ(activity->GetRoot()->GetRootSeat()->GetWidget(), fore);

    // The frame takes the fore layout's place in the root seat, and the fore layout moves into the
    // inner control, so the content now hangs two levels lower.
    EXPECT_TRUE(activity->SetFrameControl(frame, inner));
    EXPECT_EQ(activity->GetRoot()->GetRootSeat()->GetWidget(), WidgetFromControl(frame));
    EXPECT_EQ(fore->GetParent(), WidgetFromControl(inner));
    EXPECT_FALSE(activity->SetFrameControl(frame, inner)) << "the container holds the content already";

    IQuiPopupSash* sash = activity->CreateSash(true);
    IQuiControl* sashFrame = Control("sash frame");
    // With no container given, the frame itself takes the sash widget.
    EXPECT_TRUE(sash->SetFrameControl(sashFrame, nullptr));
    EXPECT_EQ(Sash(sash)->GetSeat()->GetWidget(), WidgetFromControl(sashFrame));
    EXPECT_EQ(Sash(sash)->GetSashWidget()->GetParent(), WidgetFromControl(sashFrame));
    // The sash widget's parent is now the frame, so the layout cannot be taken from that parent;
    // it has to be reached in a way that the frame does not change.
    EXPECT_EQ(Sash(sash)->FindLayout(), fore) << "seat operations still find the fore layout";
}

TEST_F(CQuiActivityTest, NullArgumentsAndDetachedSashesChangeNothing)
{
    EXPECT_EQ(activity->FindWidgetAt(nullptr, 0, 0), nullptr);
    EXPECT_EQ(activity->FindControlAt(nullptr, 0), nullptr);
    EXPECT_EQ(activity->FindControlByPath(nullptr, false), nullptr);
    EXPECT_EQ(activity->FindControl(nullptr, nullptr, false), nullptr);
    EXPECT_EQ(activity->CreateControl(nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(activity->CreateControl("no such kind", "x", nullptr), nullptr);
    EXPECT_FALSE(activity->OnText(&window, nullptr));
    activity->SetWindowGUID(nullptr);
    EXPECT_STREQ(activity->GetWindowGUID(), "");
    activity->AddTimer(1, 10, nullptr);
    activity->RemoveTimer(1, nullptr);
    activity->BeginUpdate();
    activity->EndUpdate();

    IQuiPopupSash* sash = activity->CreateSash(true);
    RefPtr<IQuiPopupSash> kept(sash);
    sash->SetRectFrom(nullptr);
    sash->GetRect(nullptr);
    sash->SetControl(nullptr);
    sash->SetIconControl(nullptr);
    EXPECT_EQ(sash->FindControl(nullptr, nullptr, false), nullptr);
    EXPECT_EQ(sash->Call(nullptr, nullptr, nullptr, nullptr, 0), 0);
    EXPECT_EQ(sash->GetAttachment(nullptr), nullptr);
    // Asked before GetPopupper is called, while there is no popupper, so that the null shows that
    // the query does not make one.
    EXPECT_EQ(sash->GetAttachment("popuper@qxvsoft.com"), nullptr) << "not made by the query";
    IGPPopupper* popupper = Sash(sash)->GetPopupper();
    EXPECT_NE(popupper, nullptr) << "made on the first request";
    EXPECT_EQ(Sash(sash)->GetPopupper(), popupper);

    activity->RemoveSash(sash);
    // The second removal finds the sash no longer listed. The pointer is still good only because
    // of the reference kept above.
    activity->RemoveSash(sash);
    // Removed but still held: every seat operation finds no layout and does nothing.
    sash->SetVisible(true);
    sash->SetRect(1, 2, 3, 4);
    sash->Minimize();
    sash->Maximize(kForeAxisBoth);
    sash->RemoveSelf();
    // SetVisible(true) was called after the removal, yet the sash reports itself hidden:
    // visibility is read from the seat in the layout, not from a flag of its own.
    EXPECT_FALSE(sash->IsVisible());
    EXPECT_FALSE(sash->IsActive());
    EXPECT_EQ(sash->GetCloseMode(), 0);
    EXPECT_EQ(sash->GetWindow(), nullptr);

    IQuiPopupSash* outliving = activity->CreateSash(true);
    RefPtr<IQuiPopupSash> keptPastActivity(outliving);
    // Drops the activity while a sash it made is still held. The sash must no longer reach for its
    // activity or window, so the calls below do nothing and GetWindow gives null. TearDown then
    // finds the pointer already null.
    activity = nullptr;
    outliving->RemoveSelf();
    outliving->SetVisible(false);
    EXPECT_EQ(outliving->GetWindow(), nullptr);
}

TEST(CQuiActivityCreateTest, TheToolkitMakesActivitiesOnNativeWindowsOnly)
{
    IQXVGui* gui = GetToolkitObject();
    EXPECT_EQ(gui->CreateActivity(nullptr), nullptr);
    RootWindow window;
    // The caller owns the returned reference and has to give it back with Release, after Finish.
    CQuiActivity* activity = gui->CreateActivity(&window);
    ASSERT_NE(activity, nullptr);
    EXPECT_EQ(activity->GetGPWindow(), &window);
    EXPECT_TRUE(activity->GetRoot()->IsTimerSubscribed()) << "bound to the window";
    // Finish unbinds the root from the window while the activity still exists, which is why the
    // root can be asked once more before the release.
    activity->Finish();
    EXPECT_FALSE(activity->GetRoot()->IsTimerSubscribed());
    activity->Release();
    // This test has no fixture to clean up after it, so it frees the widget registry itself, after
    // the activity's release.
    FreeWidgetRegistry();
}

} // namespace
