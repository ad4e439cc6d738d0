/*
 * Exercises the box, buddy and flip control bases and the chooser objects through small test
 * kinds, comparing what the control answers with the state of the widget behind it. Calls by name
 * and property sets take values built by the helpers at the top; the status tells whether they
 * were taken, and a look at the state afterwards tells whether a refused call left it alone. Many
 * tables run on one object from top to bottom, so a row starts from what the row before it left.
 * Objects the tests create are released by hand, or by the fixture for its own members.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "BD/IBDValue.h"
#include "QUI/IQXVGui.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQValue.h"
#include "common/values/CLQValueList.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/layouts/flip/CLKLayoutFlip.h"
#include "gui/toolkit/bases/CQuiChooserObjects.h"
#include "gui/toolkit/bases/TestBaseKinds.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/controls/TestControls.h"
#include "gui/widgets/buddy/CLQWidgetBuddy.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// The flag matters to some receivers, so a case sets it on purpose: SetDirection refuses an int
// with the flag as well as without it.
RefPtr<IBDValue> IntArgument(int32_t number, bool flagged = false)
{
    auto value = MakeRef<CLQValue>(flagged ? CLQValue::Flag::Set : CLQValue::Flag::Clear, kValueInt);
    value->SetInt(&number);
    return value;
}

// For text the flag can decide the outcome: the use_maxsize property takes "0" when flagged and
// refuses it when not.
RefPtr<IBDValue> TextArgument(const char* text, bool flagged = false)
{
    return MakeRef<CLQValue>(text, flagged ? CLQValue::Flag::Set : CLQValue::Flag::Clear);
}

// A null object still gives a value of the object kind. That is a different case from a wrong
// kind: AddItem answers kCallDone for it but adds nothing.
RefPtr<IBDValue> ObjectArgument(IQXVObject* object)
{
    auto value = MakeRef<CLQValue>(CLQValue::Flag::Clear, kValueObject);
    value->SetObject(object);
    return value;
}

// Empty braces give an empty list, not a null one. A case that wants no list at all passes nullptr
// instead.
RefPtr<IBDValueList> Arguments(std::initializer_list<RefPtr<IBDValue>> values)
{
    auto list = MakeRef<CLQValueList>();
    for (const RefPtr<IBDValue>& value : values)
        list->AddTail(value.Get());
    return list;
}

// Null when the control's widget is no box layout. The tests use the answer unchecked, so it is
// meant for box kinds only.
CLKLayoutBox* BoxOf(IQuiControl* control)
{
    return dynamic_cast<CLKLayoutBox*>(WidgetFromControl(control));
}

// The controls in the box's seats, in arranging order.
std::vector<IQuiControl*> ItemsOf(IQuiBoxBase* box)
{
    std::vector<IQuiControl*> items;
    // The walk ends at the first index without a seat, so it relies on GetSeatAt answering null
    // just past the last one. An empty box gives an empty list.
    for (int32_t index = 0; IGPWidgetSeat* seat = box->GetSeatAt(index); ++index)
        items.push_back(box->GetSeatControl(seat));
    return items;
}

// Reads the byte at the seat's implementation instead of asking the box, so a mode is checked
// where it ends up.
uint8_t ShowModeOf(IGPWidgetSeat* seat)
{
    return SeatImplOf(seat)->GetDisplay();
}

// A box-base test kind and four item controls, all released at the end.
class BoxBaseTest : public WidgetTest
{
protected:
    // Tests must not release these members themselves, even after taking them out of the box. The
    // base class is torn down last, when the fixture has let its controls go.
    void TearDown() override
    {
        for (IQuiControl* item : {a, b, c, d, e})
            item->Release();
        box->Release();
        WidgetTest::TearDown();
    }

    // The test framework builds a new fixture object for each test, so no seat or setting carries
    // over from one test to the next.
    IQuiBoxBase* box = TestBoxBaseKind::Create();
    IQuiControl* a = TestBoxControl::Create(nullptr);
    IQuiControl* b = TestBoxControl::Create(nullptr);
    IQuiControl* c = TestBoxControl::Create(nullptr);
    IQuiControl* d = TestBoxControl::Create(nullptr);
    IQuiControl* e = TestBoxControl::Create(nullptr);
};

TEST_F(BoxBaseTest, SetDirectionTakesOnlyTextAndParsesItsKeyword)
{
    struct Case
    {
        const char* what;
        RefPtr<IBDValueList> arguments;
        int status;
        uint8_t boxDirection;
    };
    // The direction is the one after the row has run. The last accepted row leaves 0, and the
    // refused rows with arguments carry 1 or "vert", so one taken by mistake would show up as 1.
    const Case cases[] = {
        {"vert", Arguments({TextArgument("vert")}), kCallDone, 1},
        {"horz", Arguments({TextArgument("horz")}), kCallDone, 0},
        {"VERT, any case", Arguments({TextArgument("VERT")}), kCallDone, 1},
        {"an unknown word gives horizontal", Arguments({TextArgument("sideways")}), kCallDone, 0},
        {"an int", Arguments({IntArgument(1)}), kCallBadArgumentKind, 0},
        {"a flagged int", Arguments({IntArgument(1, true)}), kCallBadArgumentKind, 0},
        {"two texts", Arguments({TextArgument("vert"), TextArgument("vert")}), kCallBadArgumentCount, 0},
        {"no list", nullptr, kCallBadArgumentCount, 0},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(box->Call("SetDirection", test.arguments.Get(), nullptr, nullptr, 0), test.status)
            << test.what;
        EXPECT_EQ(box->GetDirection(), test.boxDirection) << test.what;
        // The control and its widget must agree, whether the call was taken or refused.
        EXPECT_EQ(BoxOf(box)->GetOwnDirection(), test.boxDirection) << test.what;
    }
    auto* kind = static_cast<TestBoxBaseKind*>(OuterFromInterface(box));
    // Of the eight calls four are taken: vert gives 1, horz 0, VERT 1 and the unknown word 0.
    EXPECT_EQ(kind->Directions(), (std::vector<uint8_t>{1, 0, 1, 0})) << "only accepted calls reach the box";
}

TEST_F(BoxBaseTest, TheDirectionPropertyHandsTheKeywordsByte)
{
    auto* kind = static_cast<TestBoxBaseKind*>(OuterFromInterface(box));
    EXPECT_EQ(box->SetProperty("direction", TextArgument("both").Get(), 0, 0), kCallDone);
    // The byte is checked in the test kind's record, which shows that the property hands on 7 as
    // it is and does not reduce it to 0 or 1.
    EXPECT_EQ(kind->Directions(), (std::vector<uint8_t>{7}));
    // An int and a missing value are refused alike. Neither leaves an entry in the record, which
    // goes straight from 7 to 1 below.
    EXPECT_EQ(box->SetProperty("direction", IntArgument(1).Get(), 0, 0), kCallBadArgumentKind);
    EXPECT_EQ(box->SetProperty("direction", nullptr, 0, 0), kCallBadArgumentKind);
    box->SetPropertyText("direction", "vert");
    EXPECT_EQ(kind->Directions(), (std::vector<uint8_t>{7, 1})) << "SetPropertyText makes a flagged text";
}

TEST_F(BoxBaseTest, AddItemByNameStoresTheNewSeatAsAnUnsigned64BitValue)
{
    // Starts as an int on purpose, so that the new type below proves the call changed the type
    // along with the value.
    CLQValue result(CLQValue::Flag::Clear, kValueInt);
    EXPECT_EQ(box->Call("AddItem", Arguments({ObjectArgument(a)}).Get(), &result, nullptr, 0), kCallDone);
    EXPECT_EQ(result.GetType(), kValueUInt64);
    ASSERT_NE(box->GetSeatAt(0), nullptr);
    // The seat's address is carried as a number. Going through uintptr_t first keeps the widening
    // correct where pointers are shorter than 64 bits.
    EXPECT_EQ(result.GetUInt64(), static_cast<uint64_t>(reinterpret_cast<uintptr_t>(box->GetSeatAt(0))));

    struct Case
    {
        const char* what;
        RefPtr<IBDValueList> arguments;
        int status;
        size_t items;
    };
    // The item count is a running total that starts from the one seat added above. Only the first
    // row adds to it. A null object also answers kCallDone, so the status alone does not tell that
    // a seat was made.
    const Case cases[] = {
        {"without result place", Arguments({ObjectArgument(b)}), kCallDone, 2},
        {"two arguments", Arguments({ObjectArgument(c), ObjectArgument(d)}), kCallBadArgumentCount, 2},
        {"a text", Arguments({TextArgument("c", true)}), kCallBadArgumentKind, 2},
        {"an int", Arguments({IntArgument(0)}), kCallBadArgumentKind, 2},
        {"a null object", Arguments({ObjectArgument(nullptr)}), kCallDone, 2},
        {"an object that is no control", Arguments({ObjectArgument(result.GetObject())}), kCallDone, 2},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(box->Call("AddItem", test.arguments.Get(), nullptr, nullptr, 0), test.status) << test.what;
        EXPECT_EQ(ItemsOf(box).size(), test.items) << test.what;
    }
    EXPECT_EQ(ItemsOf(box), (std::vector<IQuiControl*>{a, b}));
}

TEST_F(BoxBaseTest, ItemsGoLastFirstOrAfterASeat)
{
    IGPWidgetSeat* seatA = box->AddItem(a, false);
    IGPWidgetSeat* seatB = box->AddItem(b, true);
    // AddItem appends and AddItemFront puts in front: a, then a b, then c a b.
    IGPWidgetSeat* seatC = box->AddItemFront(c, false);
    ASSERT_NE(seatA, nullptr);
    EXPECT_EQ(ItemsOf(box), (std::vector<IQuiControl*>{c, a, b}));
    struct Case
    {
        int32_t index;
        IGPWidgetSeat* seat;
    };
    // Indexes count from 0. Both ends of the int range are tried, so that arithmetic on the index
    // cannot wrap round to a real seat.
    for (const Case& test : {Case{0, seatC}, Case{1, seatA}, Case{2, seatB}, Case{3, nullptr},
                             Case{-1, nullptr}, Case{INT_MIN, nullptr}, Case{INT_MAX, nullptr}})
        EXPECT_EQ(box->GetSeatAt(test.index), test.seat) << test.index;

    EXPECT_NE(box->InsertItem(nullptr, d, false), nullptr);
    EXPECT_EQ(ItemsOf(box), (std::vector<IQuiControl*>{d, c, a, b})) << "a null seat puts it first";
    // The new seat goes directly behind the one named, so e lands between a and b.
    EXPECT_NE(box->InsertItem(seatA, e, false), nullptr);
    EXPECT_EQ(ItemsOf(box), (std::vector<IQuiControl*>{d, c, a, e, b}));
    // Seats taken earlier stay valid and keep their control while others are inserted around them.
    EXPECT_EQ(box->GetSeatControl(seatB), b);

    // The drawing order is the seat order: the box layout's own walk agrees.
    std::vector<IGPWidgetImpl*> walked;
    CLKLayoutBox* layout = BoxOf(box);
    for (IGPWidgetSeatImpl* seat = layout->GetFirstSeat(); seat != nullptr; seat = layout->GetNextSeat(seat))
        walked.push_back(seat->GetWidget());
    EXPECT_EQ(walked,
              (std::vector<IGPWidgetImpl*>{WidgetFromControl(d), WidgetFromControl(c), WidgetFromControl(a),
                                           WidgetFromControl(e), WidgetFromControl(b)}));

    // Taking seats out must not use up the test's own references, since the fixture still releases
    // all five items afterwards.
    box->RemoveItemSeat(seatC);
    EXPECT_EQ(ItemsOf(box), (std::vector<IQuiControl*>{d, a, e, b}));
    box->RemoveAllItems();
    EXPECT_TRUE(ItemsOf(box).empty());
}

TEST_F(BoxBaseTest, ShowModeRangesWalkInArrangingOrderAndMoveNoSeat)
{
    IGPWidgetSeat* seatA = box->AddItem(a, false);
    IGPWidgetSeat* seatB = box->AddItem(b, false);
    IGPWidgetSeat* seatC = box->AddItem(c, false);
    IQuiBoxBase* other = TestBoxBaseKind::Create();
    IGPWidgetSeat* foreign = other->AddItem(d, false);
    // Reads the three seats afresh at each call, always in the order a, b, c, so the expected
    // lists below can be read by position.
    auto modes = [&] {
        return std::vector<uint8_t>{ShowModeOf(seatA), ShowModeOf(seatB), ShowModeOf(seatC)};
    };

    // A null first seat stands for the first one in the box, and the last seat named is part of
    // the range.
    box->SetShowModeRange(5, nullptr, seatB);
    EXPECT_EQ(modes(), (std::vector<uint8_t>{2, 2, 0})) << "from the first seat to B, 5 clamped to 2";
    box->SetShowModeRange(1, seatA, foreign);
    EXPECT_EQ(modes(), (std::vector<uint8_t>{1, 1, 1})) << "a last seat never met runs to the end";
    EXPECT_EQ(ShowModeOf(foreign), 0) << "the other box is not touched";
    // Mode 0x80 would turn the seats to 0, so three values still at 1 prove that no seat was
    // visited.
    box->SetShowModeRange(0x80, foreign, nullptr);
    EXPECT_EQ(modes(), (std::vector<uint8_t>{1, 1, 1})) << "a first seat of another box starts no walk";
    EXPECT_EQ(ShowModeOf(foreign), 0);
    box->SetShowModeRange(0x80, seatB, seatB);
    EXPECT_EQ(modes(), (std::vector<uint8_t>{1, 0, 1})) << "bit 7 gives 0; the range is the one seat";

    struct IndexCase
    {
        uint8_t mode;
        int32_t first;
        int32_t last;
        std::vector<uint8_t> modes;
    };
    // The rows build on each other, starting from 1, 0, 1. A first index that is negative or past
    // the end changes nothing. A last index that no seat has lets the walk run to the end: 1 to
    // INT_MAX gives 1, 2, 2, and 0 to INT_MIN sets all three. Equal indexes touch one seat, so 0
    // to 0 gives 0, 2, 2.
    const IndexCase indexCases[] = {
        {2, 9, 10, {1, 0, 1}},      {2, INT_MIN, 1, {1, 0, 1}}, {2, INT_MAX, INT_MAX, {1, 0, 1}},
        {2, -1, 2, {1, 0, 1}},      {2, 1, INT_MAX, {1, 2, 2}}, {0, 0, 0, {0, 2, 2}},
        {1, 0, INT_MIN, {1, 1, 1}},
    };
    for (const IndexCase& test : indexCases) {
        box->SetShowModeRangeByIndex(test.mode, test.first, test.last);
        EXPECT_EQ(modes(), test.modes) << test.first << ".." << test.last;
    }
    EXPECT_EQ(ItemsOf(box), (std::vector<IQuiControl*>{a, b, c})) << "no seat moved";
    // This box is not a member of the fixture, so the test releases it itself.
    other->Release();
}

TEST_F(BoxBaseTest, PercentsClampAndSeatsOfOtherBoxesAreRefused)
{
    struct PercentCase
    {
        uint8_t value;
        int8_t stored;
    };
    // The value behaves as a signed byte held between 0 and 100. 101 and 127 come down to 100,
    // while 0x80 and 0xFF, which are -128 and -1 when signed, come up to 0.
    for (const PercentCase& test : {PercentCase{50, 50}, PercentCase{100, 100}, PercentCase{101, 100},
                                    PercentCase{127, 100}, PercentCase{0x80, 0}, PercentCase{0xFF, 0}}) {
        box->SetItemPercent(true, test.value);
        EXPECT_EQ(box->GetItemPercent(true), test.stored) << int(test.value);
    }
    EXPECT_EQ(box->GetItemPercent(false), 0) << "each axis has its own byte";
    EXPECT_NE(box->GetArrangeSetting(), nullptr);
    // Asked twice, the box must answer the same setting object and not a new one each time.
    EXPECT_EQ(box->GetArrangeSetting(), box->GetArrangeSetting());

    IQuiBoxBase* other = TestBoxBaseKind::Create();
    IGPWidgetSeat* foreign = other->AddItem(d, false);
    box->AddItem(a, false);
    // The four calls below name a seat of the other box. RemoveItemSeat gives no answer, so its
    // refusal shows only in the two item lists compared afterwards.
    EXPECT_EQ(box->InsertItem(foreign, b, false), nullptr);
    box->RemoveItemSeat(foreign);
    EXPECT_EQ(box->ReplaceSeatControl(foreign, c), nullptr);
    EXPECT_EQ(box->TieSeat(foreign, c), 0);
    EXPECT_EQ(ItemsOf(other), (std::vector<IQuiControl*>{d}));
    EXPECT_EQ(ItemsOf(box), (std::vector<IQuiControl*>{a}));

    // Null controls and seats: nothing changes, nothing crashes.
    EXPECT_EQ(box->AddItem(nullptr, false), nullptr);
    EXPECT_EQ(box->AddItemFront(nullptr, true), nullptr);
    EXPECT_EQ(box->InsertItem(nullptr, nullptr, false), nullptr);
    EXPECT_EQ(box->GetSeatControl(nullptr), nullptr);
    EXPECT_EQ(box->ReplaceSeatControl(nullptr, a), nullptr);
    EXPECT_EQ(box->TieSeat(nullptr, a), 0);
    EXPECT_EQ(box->GetTiedControl(nullptr, false), nullptr);
    box->RemoveItemSeat(nullptr);
    box->SetShowModeRange(1, nullptr, nullptr);
    EXPECT_EQ(ItemsOf(box), (std::vector<IQuiControl*>{a}));
    other->Release();
}

TEST_F(BoxBaseTest, ReplacingAndTyingSeatControls)
{
    IGPWidgetSeat* seatA = box->AddItem(a, false);
    // The answer is the widget of the new control, not of the one replaced. The seat itself stays,
    // which is why seatA can be used again below.
    EXPECT_EQ(box->ReplaceSeatControl(seatA, b), WidgetFromControl(b));
    EXPECT_EQ(ItemsOf(box), (std::vector<IQuiControl*>{b}));
    // Tying answers 1 when it succeeds and 0 when the seat is refused. The tied control is asked
    // for through GetTiedControl, separately from the seat's own.
    EXPECT_EQ(box->TieSeat(seatA, c), 1);
    EXPECT_EQ(box->GetTiedControl(seatA, false), c);
}

TEST_F(BoxBaseTest, TheChooserIsMadeOnceAndReplacedWithItsReference)
{
    // Made at the first request and kept by the control. The widget behind it gets a chooser only
    // through SetChooser.
    CQuiSelectionChooser* made = box->GetChooser();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(box->GetChooser(), made) << "the same answered";
    EXPECT_FALSE(WidgetChooserOf(made)->IsMultiple()) << "made with 0";
    EXPECT_EQ(BoxOf(box)->GetChooser(), nullptr) << "asking hands nothing to the box";

    CQuiSelectionChooser* chooser = NewQuiSelectionChooser(true);
    EXPECT_EQ(box->SetChooser(chooser), 0);
    EXPECT_EQ(box->GetChooser(), chooser);
    EXPECT_EQ(BoxOf(box)->GetChooser(), WidgetChooserOf(chooser));
    EXPECT_EQ(box->SetChooser(chooser), 0) << "the same one again keeps it";
    // AddRef followed by Release reads the count without changing it: 2 goes to 3 and back to 2.
    // Setting the same chooser twice must therefore not add a second reference.
    chooser->AddRef();
    EXPECT_EQ(chooser->Release(), 2) << "the box holds one reference besides ours";

    EXPECT_EQ(box->SetChooser(nullptr), 0);
    EXPECT_EQ(BoxOf(box)->GetChooser(), nullptr);
    chooser->AddRef();
    EXPECT_EQ(chooser->Release(), 1) << "the box released it";
    // This was the last reference, so the pointer must not be used after it. The box gave its own
    // up when null was set.
    chooser->Release();
    EXPECT_NE(box->GetChooser(), nullptr) << "a new one is made on request";
}

// A leaf widget that records the values its radio chooser tells it.
class RadioValueWidget final : public TestWidget
{
public:
    // Appends instead of overwriting, so the test can check the order of the values and that none
    // was sent twice. The second argument is not recorded.
    void SetValue(int32_t value, bool) override { values.push_back(value); }
    std::vector<int32_t> values;
};

class ChooserObjectsTest : public WidgetTest
{
};

TEST_F(ChooserObjectsTest, TheRadioChooserTellsBothWidgets)
{
    IQuiBoxBase* box = TestBoxBaseKind::Create();
    auto widgetA = MakeRef<RadioValueWidget>();
    auto widgetB = MakeRef<RadioValueWidget>();
    // The widgets are put into the layout directly, without controls, because the radio chooser
    // speaks to the widget in a seat.
    IGPWidgetSeatImpl* seatA = BoxOf(box)->InsertChild(widgetA.Get(), false);
    IGPWidgetSeatImpl* seatB = BoxOf(box)->InsertChild(widgetB.Get(), false);

    CQuiRadioChooser* radio = NewQuiRadioChooser();
    ASSERT_NE(radio, nullptr);
    radio->Select(seatA);
    EXPECT_EQ(radio->GetSelection(), seatA);
    // Moving the choice tells the old widget 0 and the new one 1, so A has heard 1 and then 0, and
    // B only 1. Choosing null below tells B 0 and leaves nothing chosen.
    radio->Select(seatB);
    EXPECT_EQ(radio->GetSelection(), seatB);
    EXPECT_EQ(widgetA->values, (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(widgetB->values, (std::vector<int32_t>{1}));
    radio->Select(nullptr);
    EXPECT_EQ(radio->GetSelection(), nullptr);
    EXPECT_EQ(widgetB->values, (std::vector<int32_t>{1, 0}));
    EXPECT_FALSE(radio->QuerySelection());
    radio->Release();
    box->Release();
}

TEST_F(ChooserObjectsTest, TheSelectionChooserNotifiesTheControlEvents)
{
    IQuiBoxBase* box = TestBoxBaseKind::Create();
    IQuiControl* item = TestBoxControl::Create(nullptr);
    IGPWidgetSeat* seat = box->AddItem(item, false);
    RecordingHandler handler;
    // The handler sits on the box, yet the sender checked below is the item: the item's selection
    // events have to reach the box's handlers.
    box->AddEventHandler(&handler, 0, 0, false);

    CQuiSelectionChooser* chooser = NewQuiSelectionChooser(false);
    struct Step
    {
        const char* what;
        // A plain function pointer; the lambdas capture nothing, so chooser and seat are passed
        // in.
        void (*run)(CQuiSelectionChooser*, IGPWidgetSeat*);
        std::vector<std::string> operations;
        bool selected;
    };
    // The steps share one chooser and run in order. Only selecting raises events. "clear" finds
    // the seat already unselected, whereas "clear again" takes away a real selection and is just
    // as silent.
    const Step steps[] = {
        {"select",
         [](CQuiSelectionChooser* ch, IGPWidgetSeat* s) { ch->Select(s); },
         {"OnSelectionChanging", "OnSelectionChanged"},
         true},
        {"unselect", [](CQuiSelectionChooser* ch, IGPWidgetSeat* s) { ch->Unselect(s); }, {}, false},
        {"clear", [](CQuiSelectionChooser* ch, IGPWidgetSeat*) { ch->ClearSelection(); }, {}, false},
        {"select after clearing",
         [](CQuiSelectionChooser* ch, IGPWidgetSeat* s) { ch->Select(s); },
         {"OnSelectionChanging", "OnSelectionChanged"},
         true},
        {"clear again", [](CQuiSelectionChooser* ch, IGPWidgetSeat*) { ch->ClearSelection(); }, {}, false},
    };
    for (const Step& step : steps) {
        // Emptied before each step, so the events compared belong to that step alone.
        handler.calls.clear();
        step.run(chooser, seat);
        std::vector<std::string> operations;
        for (const RecordingHandler::Call& call : handler.calls) {
            operations.push_back(call.operation);
            EXPECT_EQ(call.sender, item) << step.what;
        }
        EXPECT_EQ(operations, step.operations) << step.what;
        EXPECT_EQ(chooser->IsSelected(seat), step.selected) << step.what;
    }
    EXPECT_EQ(chooser->GetCurrent(), nullptr) << "clearing drops the current seat";
    // Selected once more so that the null calls below have a selection to disturb, and so that the
    // chooser is released while it still holds a seat.
    chooser->Select(seat);
    EXPECT_EQ(chooser->GetCurrent(), seat);

    // Strangers and nulls change nothing.
    chooser->Unselect(nullptr);
    EXPECT_FALSE(chooser->IsSelected(nullptr));
    EXPECT_EQ(chooser->GetCurrent(), seat);
    chooser->Release(); // frees the widget-layer chooser with it, letting the seat go
    // The handler lives on the stack, so the box has to forget it before this function returns.
    box->RemoveEventHandler(&handler);
    item->Release();
    box->Release();
}

TEST(ToolkitChooserSlotsTest, TheToolkitMakesBothChoosers)
{
    IQXVGui* gui = GetToolkitObject();
    ASSERT_NE(gui, nullptr);
    CQuiRadioChooser* radio = gui->CreateRadioChooser();
    ASSERT_NE(radio, nullptr);
    EXPECT_EQ(radio->GetSelection(), nullptr);
    radio->Release();
    struct Case
    {
        uintptr_t argument;
        bool multiple;
    };
    // Only the low byte of the argument counts: 0x100 is not zero, but its low byte is, so the
    // chooser is made for a single selection.
    for (const Case& test : {Case{0, false}, Case{1, true}, Case{0x100, false}}) {
        CQuiSelectionChooser* chooser = gui->CreateSelectionChooser(test.argument);
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(WidgetChooserOf(chooser)->IsMultiple(), test.multiple) << test.argument;
        chooser->Release();
    }
    // This test runs without the WidgetTest fixture, so it frees the widget registry itself.
    FreeWidgetRegistry();
}

class BuddyFlipTest : public WidgetTest
{
};

TEST_F(BuddyFlipTest, TheBuddyTablePassesOtherNamesToTheSharedTable)
{
    IQuiBuddy* buddy = TestBuddyKind::Create();
    IQuiControl* inner = TestBoxControl::Create(nullptr);
    struct Case
    {
        const char* what;
        const char* name;
        RefPtr<IBDValueList> arguments;
        int status;
    };
    // SetID is not in the buddy's own table and must reach the shared one; the ID read below
    // proves that it did. The two refused SetControl rows come before the good one, and a name
    // found in neither table answers kCallNoMethod.
    const Case cases[] = {
        {"SetID passes on", "SetID", Arguments({IntArgument(31)}), kCallDone},
        {"SetControl with a text", "SetControl", Arguments({TextArgument("x", true)}), kCallBadArgumentKind},
        {"SetControl without argument", "SetControl", Arguments({}), kCallBadArgumentCount},
        {"SetControl", "SetControl", Arguments({ObjectArgument(inner)}), kCallDone},
        {"an unknown name", "NoSuch", Arguments({}), kCallNoMethod},
    };
    for (const Case& test : cases)
        EXPECT_EQ(buddy->Call(test.name, test.arguments.Get(), nullptr, nullptr, 0), test.status)
            << test.what;
    EXPECT_EQ(buddy->GetID(), 31);
    EXPECT_EQ(buddy->GetControl(), inner);
    // The widget layer must wrap the inner control's widget, not merely have the control remember
    // its partner.
    EXPECT_EQ(dynamic_cast<CLQWidgetBuddy*>(WidgetFromControl(buddy))->GetWrappedWidget(),
              WidgetFromControl(inner));

    buddy->SetOptions(1, -2, 3, 4);
    // The four values are packed one to a byte from the lowest up: 1 gives 01, -2 gives FE, then
    // 03 and 04. The sign of -2 must not spill into the bytes above it.
    EXPECT_EQ(buddy->GetOptions(), 0x0403FE01u) << "left in the low byte";
    EXPECT_NE(buddy->GetLayouter(), nullptr);
    buddy->SetControl(nullptr);
    EXPECT_EQ(buddy->GetControl(), nullptr);
    inner->Release();
    buddy->Release();
}

TEST_F(BuddyFlipTest, UseMaxSizeTakesOnlyAnInt)
{
    IQuiFlipBase* flip = TestFlipKind::Create();
    auto* layout = dynamic_cast<CLKLayoutFlip*>(WidgetFromControl(flip));
    struct Case
    {
        const char* what;
        RefPtr<IBDValueList> arguments;
        int status;
        bool stacked;
    };
    // Only 1 switches the setting on, so 2 clears it. The two refused SetUseMaxSize rows both
    // carry a 1 and start from false, so a value taken by mistake would show.
    const Case cases[] = {
        {"1 sets", Arguments({IntArgument(1)}), kCallDone, true},
        {"2 clears", Arguments({IntArgument(2)}), kCallDone, false},
        {"a flagged text", Arguments({TextArgument("1", true)}), kCallBadArgumentKind, false},
        {"two ints", Arguments({IntArgument(1), IntArgument(1)}), kCallBadArgumentCount, false},
        {"SetID passes on", nullptr, kCallBadArgumentCount, false},
    };
    for (const Case& test : cases) {
        // The row without a list calls SetID instead. The flip's table has to pass the name on,
        // and the missing list is then refused for its count.
        const char* name = test.arguments ? "SetUseMaxSize" : "SetID";
        EXPECT_EQ(flip->Call(name, test.arguments.Get(), nullptr, nullptr, 0), test.status) << test.what;
        EXPECT_EQ(flip->GetUseMaxSize(), test.stacked) << test.what;
        EXPECT_EQ(layout->IsStacked(), test.stacked) << test.what;
    }
    EXPECT_EQ(flip->SetProperty("use_maxsize", IntArgument(1).Get(), 0, 0), kCallDone);
    EXPECT_TRUE(flip->GetUseMaxSize());
    // The setting is on at this point, so a "0" taken by mistake would switch it off. The property
    // accepts flagged text, although the method of the same setting refuses it.
    EXPECT_EQ(flip->SetProperty("use_maxsize", TextArgument("0", false).Get(), 0, 0), kCallBadArgumentKind);
    EXPECT_TRUE(flip->GetUseMaxSize());
    EXPECT_EQ(flip->SetProperty("use_maxsize", TextArgument("0", true).Get(), 0, 0), kCallDone)
        << "a saved form gives the setting back as flagged text";
    EXPECT_FALSE(flip->GetUseMaxSize());
    flip->Release();
}

TEST_F(BuddyFlipTest, ThePageQueriesAnswerTheFlipsPages)
{
    IQuiFlipBase* flip = TestFlipKind::Create();
    IQuiControl* pages[] = {TestBoxControl::Create(nullptr), TestBoxControl::Create(nullptr)};
    IQuiControl* stranger = TestBoxControl::Create(nullptr);
    for (IQuiControl* page : pages)
        flip->AddChild(page, false);
    // No expected answer is -5, so a value that was not written shows at once.
    int32_t count = -5;
    int32_t current = -5;
    flip->QueryPages(&count, &current);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(current, 0);
    int32_t first = -5;
    int32_t last = -5;
    flip->QueryRange(&first, &last);
    EXPECT_EQ(first, 0);
    // The range names the last page itself, not the place after it: two pages give 0 and 1.
    EXPECT_EQ(last, 1);
    struct Case
    {
        int32_t index;
        IQuiControl* page;
    };
    // Past the end, negative and at the limits of the int range, the answer is null.
    for (const Case& test : {Case{0, pages[0]}, Case{1, pages[1]}, Case{2, nullptr}, Case{-1, nullptr},
                             Case{INT_MIN, nullptr}, Case{INT_MAX, nullptr}})
        EXPECT_EQ(flip->QueryPage(test.index), test.page) << test.index;
    EXPECT_EQ(flip->QueryIndex(pages[1]), 1);
    // A control that is no page of the flip and a null one both give -1, so 0 always means the
    // first page.
    EXPECT_EQ(flip->QueryIndex(stranger), -1);
    EXPECT_EQ(flip->QueryIndex(nullptr), -1);
    EXPECT_EQ(flip->SetCurrent(1, false), 0) << "answers the index before";
    // Either place may be null on its own, and the other is still filled in. Both may be null as
    // well, as the calls below show.
    flip->QueryPages(nullptr, &current);
    EXPECT_EQ(current, 1);
    EXPECT_EQ(flip->QueryLayout(), WidgetFromControl(flip));
    flip->QueryPages(nullptr, nullptr);
    flip->QueryRange(nullptr, nullptr);
    for (IQuiControl* page : pages)
        page->Release();
    stranger->Release();
    flip->Release();
}

} // namespace
