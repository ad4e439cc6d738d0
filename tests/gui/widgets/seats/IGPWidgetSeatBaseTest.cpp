/*
 * Checks a widget seat by driving it through its setters and reading the effect in three places:
 * the seat's getters, the log and requests of a recording widget, and the requests that reach the
 * layout. The fixture puts one seat with a widget in a layout; tests that need no owner or no
 * widget make a seat of their own. Many tests are tables whose rows run one after another on the
 * same seat, so a row can start from what the row before it left. Counted probe objects show when
 * a seat takes and drops references, and the widget registry shows which seats are subscribed to
 * an object or marked as scrolled.
 */
#include "gui/widgets/seats/IGPWidgetSeatBase.h"

#include <climits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "GP/WidgetStateRecord.h"
#include "common/object/MakeRef.h"
#include "common/support/ProbeObject.h"
#include "common/values/CLQBDPropBag.h"
#include "common/values/CLQBitField.h"
#include "gui/widgets/arrange/CSeatArrangeInfo.h"
#include "gui/widgets/registry/CWidgetObjectTotes.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/registry/CWidgetSeatSubscibers.h"
#include "gui/widgets/support/TestSeats.h"
#include "include/support/VirtualSlot.h"

namespace {

// A layout with one seat holding a recording widget.
class IGPWidgetSeatBaseTest : public WidgetTest
{
protected:
    // The seat comes back as a plain pointer: the layout keeps it alive, so the pointer goes stale
    // once a test removes the seat or clears the layout's list.
    void SetUp() override { seat = layout->AddSeat(widget.Get()); }

    // Answers null, not an empty list, once no seat is subscribed to the object. Tests compare the
    // pointer before they read through it.
    const std::vector<IGPWidgetSeatBase*>* Subscribers(IQXVObject* object)
    {
        return GetWidgetRegistry()->GetSeatSubscibers()->GetList(object, true);
    }

    // Members end in reverse order, so the fixture drops its own reference to the widget before
    // the layout, which still holds the seat, is released.
    RefPtr<TestLayout> layout = MakeRef<TestLayout>();
    RefPtr<RecordingWidget> widget = MakeRef<RecordingWidget>();
    IGPWidgetSeatImpl* seat = nullptr;
};

TEST_F(IGPWidgetSeatBaseTest, APlainSeat)
{
    // No owner and no widget, so every answer below must come from the seat's defaults.
    RefPtr<IGPWidgetSeatImpl> plain = MakeRef<IGPWidgetSeatImpl>(nullptr, 1u);
    EXPECT_EQ(plain->GetFlagByte(), 0);
    EXPECT_EQ(plain->GetFlagWord(), 0x00C00000u);
    EXPECT_EQ(plain->GetCrossByte(false), 0);
    EXPECT_EQ(plain->GetCrossByte(true), 0);
    EXPECT_EQ(plain->GetGapSetting(true, nullptr, nullptr), 0);
    EXPECT_EQ(plain->GetGapSetting(false, nullptr, nullptr), 0);
    EXPECT_EQ(plain->GetScale(0), 100);
    EXPECT_EQ(plain->GetScale(1), 100);
    EXPECT_EQ(plain->GetAxisOptions(), 0x000C);
    EXPECT_EQ(plain->GetArrangeInfo(), nullptr);
    EXPECT_EQ(plain->GetWidgetId(), 0u);
    // The range starts below zero so that a negative kind is refused too; 13 is the one kind
    // accepted.
    for (int kind = -1; kind < 40; ++kind)
        EXPECT_EQ(plain->IsTypeOf(kind), kind == 13) << kind;
    // Axis numbers are 0 for horizontal and 1 for vertical. GetAlign takes a bool that is true for
    // horizontal, hence axis == 0 in its call.
    for (uint8_t axis : {uint8_t{0}, uint8_t{1}}) {
        SCOPED_TRACE(axis);
        EXPECT_EQ(plain->GetArrangeType(axis), 8);
        EXPECT_EQ(plain->GetArrangeSize(nullptr, axis), 0);
        EXPECT_EQ(plain->GetMinSize(axis), 0);
        EXPECT_EQ(plain->GetMaxSize(axis), INT_MAX);
        EXPECT_EQ(plain->GetAlign(axis == 0), 1);
    }
    // Asked a second time on purpose: the getters above must answer their defaults without making
    // an arrange info as a side effect.
    EXPECT_EQ(plain->GetArrangeInfo(), nullptr);
    EXPECT_STREQ(plain->GetObjectId(nullptr, 0, 0), "s.seat");
}

// Both constructors count a seat alive, the clone's too, and its end counts it gone.
TEST_F(IGPWidgetSeatBaseTest, LiveCountFollowsMadeClonedAndReleasedSeats)
{
    // The fixture's own seat is already alive, so the counts are compared with this starting value
    // and not with zero.
    const int32_t before = IGPWidgetSeatBase::GetLiveCount();
    RefPtr<IGPWidgetSeatImpl> plain = MakeRef<IGPWidgetSeatImpl>(nullptr, 1u);
    EXPECT_EQ(IGPWidgetSeatBase::GetLiveCount(), before + 1);
    // Adopt takes over the reference that Clone hands out. Adding another would keep the clone
    // alive after the pointer is cleared, and the last count would be one too high.
    auto clone = RefPtr<IQXVObject>::Adopt(plain->Clone(0));
    ASSERT_NE(clone.Get(), nullptr);
    EXPECT_EQ(IGPWidgetSeatBase::GetLiveCount(), before + 2);
    plain = nullptr;
    clone = nullptr;
    EXPECT_EQ(IGPWidgetSeatBase::GetLiveCount(), before);
}

// The pass operations follow the placer's 96 slots and the entries GCC adds to the first
// table for the overrides of the second interface (IGPWidgetSeatAdvance); the seat node
// classes' hooks follow them.
TEST_F(IGPWidgetSeatBaseTest, PassOperationsFollowThePlacerInTheirSlotOrder)
{
    // The start is computed because the override entries before these rows grow with the second
    // interface. A virtual method added, removed or moved among the rows shifts those after it and
    // fails here. The destructor has its own row, since its place between GetArrangeInfo and
    // GetWidget is part of the order.
    ExpectSlotOrder<IGPWidgetSeatBase>("IGPWidgetSeatBase", 96 + VirtualSlotCount<IGPWidgetSeatAdvance>(),
                                       {
                                           QXV_SLOT(IGPWidgetSeatBase, NotifyParent),
                                           QXV_SLOT(IGPWidgetSeatBase, OnStateChanged),
                                           QXV_SLOT(IGPWidgetSeatBase, OnStateChangedQuiet),
                                           QXV_SLOT(IGPWidgetSeatBase, HitTest),
                                           QXV_SLOT(IGPWidgetSeatBase, OnKey),
                                           QXV_SLOT(IGPWidgetSeatBase, OnText),
                                           QXV_SLOT(IGPWidgetSeatBase, GetArrangeInfo),
                                           kDestructorRow,
                                           QXV_SLOT(IGPWidgetSeatBase, GetWidget),
                                           QXV_SLOT(IGPWidgetSeatBase, GetOwner),
                                           QXV_SLOT(IGPWidgetSeatBase, GetSharedSetting),
                                           QXV_SLOT(IGPWidgetSeatBase, IsNotSubtree),
                                           QXV_SLOT(IGPWidgetSeatBase, Draw),
                                           QXV_SLOT(IGPWidgetSeatBase, ClearChild),
                                           QXV_SLOT(IGPWidgetSeatBase, ComputeSeatRect),
                                           QXV_SLOT(IGPWidgetSeatBase, BubbleRequest),
                                           QXV_SLOT(IGPWidgetSeatBase, GetPosition),
                                       },
                                       SlotTable::Continues);
}

// One call has to end the sharing of the axis, store the mode and its size, mark that axis and
// tell the widget; a second, equal call has to tell nothing.
TEST_F(IGPWidgetSeatBaseTest, SetHorzModeTellsTheWidgetOfAChange)
{
    // Shared first, so that the cleared kSeatModeSharedH bit below is the work of SetHorzMode and
    // not the state the seat began with.
    seat->GetAdvance()->SetModeShared(true, true);
    // Called before the mode change so that the marks read below speak of that change alone:
    // horizontal set, vertical not.
    seat->MarkDirty(false);
    seat->SetHorzMode(1, 40);
    seat->SetHorzMode(1, 40);
    EXPECT_EQ(seat->GetAxisOptions() & kSeatModeSharedH, 0);
    EXPECT_EQ(seat->GetArrangeType(0), 1);
    EXPECT_EQ(seat->GetArrangeSize(nullptr, 0), 40);
    EXPECT_EQ(seat->GetStoredSize(0), 40);
    EXPECT_TRUE(seat->GetHorzMark());
    EXPECT_FALSE(seat->GetVertMark());
    // The entry reads: 1 for horizontal, the old mode 8 with value 0, the new mode 1 with value
    // 40. One entry for two calls shows that the repeat was not told.
    EXPECT_EQ(widget->m_log, (SeatLog{"mode(1,8,0,1,40)"}));
    struct Case
    {
        uint8_t mode;
        int32_t current;
    };
    // Modes 11 and 13 take the value as the stored size, as mode 1 does above; the other four
    // store 0. The row for mode 2 follows one that stored 40, so it also shows that the old size
    // is reset and not left behind.
    constexpr Case kCases[] = {{11, 40}, {13, 40}, {2, 0}, {7, 0}, {8, 0}, {12, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.mode);
        seat->SetVertMode(c.mode, 40);
        EXPECT_EQ(seat->GetStoredSize(1), c.current);
    }
}

// A changed size setting asks for the owner's arrangement at once, as a new child does:
// the mode, its value, the object of a following mode or mode 15's comparison, each axis
// that changed; a setting made again as it stands asks for nothing.
TEST_F(IGPWidgetSeatBaseTest, AChangedSizeSettingAsksForArrangement)
{
    ProbeRecord records[2];
    RefPtr<IQXVObject> object = RefPtr<IQXVObject>::Adopt(new ProbeObject(records[0]));
    RefPtr<IQXVObject> other = RefPtr<IQXVObject>::Adopt(new ProbeObject(records[1]));
    IGPWidgetSeatAdvance* advance = seat->GetAdvance();
    // The rows run in order on one seat and depend on it: each "again" row repeats the setting of
    // the row before it, so moving a row changes what counts as a change. The lambdas capture
    // nothing, which lets them convert to the plain function pointer.
    const struct
    {
        const char* name;
        void (*change)(IGPWidgetSeatImpl*, IGPWidgetSeatAdvance*, IQXVObject*, IQXVObject*);
        // How many requests the row must cause. SetBothModes gives 2 because both axes leave the
        // mode the earlier rows gave them, and each axis asks for itself. That last row also makes
        // the axes drop their probe objects while the records, local to this test, still exist.
        size_t arranges;
    } kCases[] = {
        {"width: fill", [](auto* s, auto*, auto*, auto*) { s->SetHorzMode(7, 0); }, 1},
        {"width: fill again", [](auto* s, auto*, auto*, auto*) { s->SetHorzMode(7, 0); }, 0},
        {"width: another value", [](auto* s, auto*, auto*, auto*) { s->SetHorzMode(7, 5); }, 1},
        {"height: fixed", [](auto* s, auto*, auto*, auto*) { s->SetVertMode(1, 40); }, 1},
        {"width: consult", [](auto*, auto* a, auto* o, auto*) { a->SetConsult(true, o, 1); }, 1},
        {"width: consult again", [](auto*, auto* a, auto* o, auto*) { a->SetConsult(true, o, 1); }, 0},
        {"width: the larger", [](auto*, auto* a, auto* o, auto*) { a->SetConsult(true, o, 2); }, 1},
        {"width: another seat", [](auto*, auto* a, auto*, auto* x) { a->SetConsult(true, x, 2); }, 1},
        {"height: subscribe", [](auto*, auto* a, auto* o, auto*) { a->SetSubscribe(false, o); }, 1},
        {"height: subscribe again", [](auto*, auto* a, auto* o, auto*) { a->SetSubscribe(false, o); }, 0},
        {"both: size", [](auto* s, auto*, auto*, auto*) { s->SetBothModes(8, 0); }, 2},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Cleared for each row, so that a row is charged with its own requests and not with those
        // of the rows before.
        layout->m_requests.clear();
        c.change(seat, advance, object.Get(), other.Get());
        // Compares with that many copies of kRequestArrange, so a request of another kind fails as
        // well as a wrong number.
        EXPECT_EQ(layout->m_requests, std::vector<uint8_t>(c.arranges, kRequestArrange));
    }
}

// The axis holds its object with one reference and registers the seat with it; fill
// releases both; the object the axis already holds, set again, stays alive.
TEST_F(IGPWidgetSeatBaseTest, SubscribeAndConsultHoldTheirObject)
{
    ProbeRecord record;
    auto* object = new ProbeObject(record);
    seat->GetAdvance()->SetSubscribe(true, object);
    // Two references: the test's own from new, and the one the axis took.
    EXPECT_EQ(record.count, 2);
    ASSERT_NE(Subscribers(object), nullptr);
    EXPECT_EQ(*Subscribers(object), (std::vector<IGPWidgetSeatBase*>{seat}));
    // Leaving the subscribe mode must undo both halves, the entry in the registry's list and the
    // reference. The count falls from 2 to 1, which is the test's own.
    seat->SetHorzMode(7, 0);
    EXPECT_EQ(Subscribers(object), nullptr);
    EXPECT_EQ(record.count, 1);
    EXPECT_EQ(seat->GetArrangeType(0), 7);

    seat->GetAdvance()->SetConsult(false, object, 0);
    // From here the axis holds the last reference, so any moment without one would delete the
    // object.
    object->Release();
    // The same object with another comparison value. The new reference has to be taken before the
    // old one is released; the other way round the count would reach 0 and the axis would keep a
    // dead pointer.
    seat->GetAdvance()->SetConsult(false, object, 2);
    EXPECT_FALSE(record.deleted);
    EXPECT_EQ(record.count, 1);
    EXPECT_EQ(seat->GetArrangeType(1), kModeConsult);
    // Ends the seat while the record is still in scope, since the object reports its deletion
    // there. The fixture's seat pointer must not be used after the list is cleared.
    seat->ClearChild();
    layout->m_seats.clear();
    EXPECT_TRUE(record.deleted);
}

// Follows one subscription through a clone, a swap and both ways of ending it, checking the list's
// order and the reference count.
TEST_F(IGPWidgetSeatBaseTest, ACloneIsSubscribedAsWellAndASwapMovesTheSubscription)
{
    ProbeRecord record;
    auto* object = new ProbeObject(record);
    seat->GetAdvance()->SetSubscribe(false, object);
    RefPtr<IGPWidgetSeatImpl> clone = RefPtr<IGPWidgetSeatImpl>::Adopt(seat->CloneFor(layout.Get()));
    // Three references: the test's, the seat's and the clone's.
    EXPECT_EQ(record.count, 3);
    EXPECT_EQ(*Subscribers(object), (std::vector<IGPWidgetSeatBase*>{seat, clone.Get()}));
    IGPWidgetSeatImpl* other = layout->AddSeat();
    other->SwapWith(seat);
    // The swap takes the old seat out of the list and puts the new holder at its end, so the clone
    // now comes first.
    EXPECT_EQ(*Subscribers(object), (std::vector<IGPWidgetSeatBase*>{clone.Get(), other}));
    // The two subscriptions end in different ways: the clone's with its seat, the other one
    // through a mode change. The list is gone and the count is back to 1 only if both release what
    // they held.
    clone = nullptr;
    other->SetVertMode(8, 0);
    EXPECT_EQ(Subscribers(object), nullptr);
    EXPECT_EQ(record.count, 1);
    object->Release();
}

// The scrolled mark belongs to the seat it was put on: a clone does not take it, a swap
// does not move it, it can be taken off, and it ends with its seat.
TEST_F(IGPWidgetSeatBaseTest, TheScrolledMarkStaysWithItsSeatAndEndsWithIt)
{
    IGPWidgetSeatImpl* other = layout->AddSeat();
    EXPECT_FALSE(seat->IsScrolled());
    // Marked before the clone and the swap, so either of them could carry the mark along by
    // mistake.
    seat->MarkScrolled(true);
    RefPtr<IGPWidgetSeatImpl> clone = RefPtr<IGPWidgetSeatImpl>::Adopt(seat->CloneFor(layout.Get()));
    other->SwapWith(seat);
    EXPECT_TRUE(seat->IsScrolled());
    EXPECT_FALSE(clone->IsScrolled());
    EXPECT_FALSE(other->IsScrolled());

    // HasScrolledSeats speaks for all seats, so this mark has to go first; after that the clone's
    // mark is the one that decides the answer.
    seat->MarkScrolled(false);
    EXPECT_FALSE(seat->IsScrolled());
    clone->MarkScrolled(true);
    EXPECT_TRUE(GetWidgetRegistry()->HasScrolledSeats());
    clone = nullptr;
    EXPECT_FALSE(GetWidgetRegistry()->HasScrolledSeats())
        << "a seat at the ended one's address would be marked";
}

// A shared axis reads its mode, size and fixed value from the owner's setting, and falls back to
// the defaults while the owner has none.
TEST_F(IGPWidgetSeatBaseTest, SharedModesComeFromTheOwnersSetting)
{
    seat->SetHorzMode(1, 40);
    // Sets the fill flag beside the stored mode 1. The flag wins, so the arrange type is told as
    // 7.
    seat->EnsureAxisRecord(0)->flags |= kAxisFill;
    EXPECT_EQ(seat->GetArrangeType(0), 7);
    seat->GetAdvance()->SetModeShared(false, true);
    // The axis is shared but the layout has no setting yet: the answer is mode 8 with size 0, as
    // for a plain seat.
    EXPECT_EQ(seat->GetArrangeType(1), 8);
    EXPECT_EQ(seat->GetArrangeSize(nullptr, 1), 0);
    layout->m_setting = std::make_unique<CSeatsArrangeSetting>();
    layout->m_setting->SetVertMode(5, 30);
    // Nothing is called on the seat between the two readings. The new answers show that the
    // setting is looked up when asked and not copied when sharing was turned on.
    EXPECT_EQ(seat->GetArrangeType(1), 5);
    EXPECT_EQ(seat->GetArrangeSize(nullptr, 1), 30);
    EXPECT_EQ(seat->GetFixedValue(1), 30);
}

// Setting a bound tells the widget on a change, and later sizes are held between the bounds.
TEST_F(IGPWidgetSeatBaseTest, BoundsAreToldOnceAndKept)
{
    seat->SetMinSize(true, 10);
    seat->SetMinSize(true, 10);
    seat->SetMaxSize(false, 70);
    // These entries begin with the axis number, so 0 is horizontal here, while the mode entry uses
    // 1 for horizontal. Then come the old and the new bound; INT_MAX stands for no maximum.
    EXPECT_EQ(widget->m_log, (SeatLog{"min(0,0,10)", "max(1,2147483647,70)"}));
    seat->SetMaxSize(true, 50);
    // SetSize returns the size it stored, not the one asked for. With bounds 10 and 50, 5 becomes
    // 10, 30 stays and 80 becomes 50.
    EXPECT_EQ(seat->SetSize(0, 5), 10);
    EXPECT_EQ(seat->SetSize(0, 30), 30);
    EXPECT_EQ(seat->SetSize(0, 80), 50);
    EXPECT_EQ(seat->GetStoredSize(0), 50);
    seat->SetSize(0, 40);
    // GrowSize returns the growth that took place: 40 + 25 is 65, cut to the maximum 50, so 10 of
    // the 25 were used.
    EXPECT_EQ(seat->GrowSize(0, 25), 10);
    EXPECT_EQ(seat->GetStoredSize(0), 50);
    int32_t width = 5;
    int32_t height = 100;
    // Both axes are clamped in one call: the width 5 rises to the horizontal minimum 10, and the
    // height 100 falls to the vertical maximum 70.
    seat->ClampSizeToBounds(&width, &height);
    EXPECT_EQ(width, 10);
    EXPECT_EQ(height, 70);
}

// First the arithmetic of each mode with its limits, then how a fixed size passes the widget's own
// clamp and the bounds.
TEST_F(IGPWidgetSeatBaseTest, SizesFollowTheModes)
{
    struct Case
    {
        const char* name;
        uint8_t mode;
        int32_t value;
        int32_t size;
        int32_t adjusted;
    };
    // Mode 4 scales by ten-thousandths: 120 * 5000 / 10000 is 60. Mode 8 adds its value: 120 + 10
    // is 130. Mode 7 leaves the size alone. Results beyond 32 bits stop at the end they passed:
    // half of INT_MAX times 20 gives INT_MAX, half of INT_MIN times 3 gives INT_MIN.
    constexpr Case kCases[] = {
        {"half", 4, 5000, 120, 60},
        {"plus ten", 8, 10, 120, 130},
        {"other modes", 7, 10, 120, 120},
        {"scaled past the top", 4, 10000 * 20, INT_MAX / 2, INT_MAX},
        {"scaled past the bottom", 4, 30000, INT_MIN / 2, INT_MIN},
        {"added past the top", 8, INT_MAX, INT_MAX - 1, INT_MAX},
        {"added past the bottom", 8, INT_MIN, -1, INT_MIN},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        seat->SetHorzMode(c.mode, c.value);
        int32_t size = c.size;
        seat->AdjustByMode(0, &size);
        EXPECT_EQ(size, c.adjusted);
    }
    // Makes the widget answer a clamp with twice the size, so its part can be told from that of
    // the bounds.
    widget->m_doublesClamp = true;
    seat->SetVertMode(1, 40);
    seat->SetMaxSize(false, 70);
    // The mode and the bound set just above were logged too; cleared so that the clamp entry
    // stands alone.
    widget->m_log.clear();
    // The widget is asked with 40 and answers 80, and the maximum then cuts that to 70. The bounds
    // therefore come after the widget. With false as the last argument the widget's doubling plays
    // no part and 40 stays.
    EXPECT_EQ(seat->GetFixedSize(true, 1, true), 70);
    EXPECT_EQ(widget->m_log, (SeatLog{"clamp(40,1,1)"}));
    EXPECT_EQ(seat->GetFixedSize(true, 1, false), 40);
    EXPECT_EQ(seat->GetMaxExtent(1), 40);
    seat->SetMaxSize(false, 30);
    // The extent is the smaller of the fixed size and the maximum: 40 under a maximum of 70, then
    // 30 once the maximum is 30.
    EXPECT_EQ(seat->GetMaxExtent(1), 30);
    int32_t height = 0;
    EXPECT_TRUE(seat->GetFixedModeSize(1, &height));
    EXPECT_EQ(height, 30);
    // The horizontal axis still has mode 8 from the last row of the table, which is not a fixed
    // mode, so there is no size to give.
    EXPECT_FALSE(seat->GetFixedModeSize(0, &height));
}

TEST_F(IGPWidgetSeatBaseTest, NewFixedSeatsAreSpacers)
{
    // The call passes 20 and 1 for both rows. The first number is the length along the direction
    // and the second the thickness, so a vertical spacer is 1 wide and 20 high and a horizontal
    // one 20 wide and 1 high.
    struct Case
    {
        bool vertical;
        int32_t width;
        int32_t height;
    };
    for (const Case& c : {Case{true, 1, 20}, Case{false, 20, 1}}) {
        SCOPED_TRACE(c.vertical);
        auto fixed = RefPtr<IGPWidgetSeatImpl>::Adopt(seat->NewFixedSeat(c.vertical, 20, 1));
        ASSERT_TRUE(fixed);
        EXPECT_EQ(fixed->GetWidget(), nullptr);
        EXPECT_EQ(fixed->GetOwner(), layout.Get());
        EXPECT_EQ(fixed->GetArrangeType(0), kModeFixed);
        EXPECT_EQ(fixed->GetArrangeType(1), kModeFixed);
        EXPECT_EQ(fixed->GetFixedValue(0), c.width);
        EXPECT_EQ(fixed->GetFixedValue(1), c.height);
        // One reference, the one Adopt took over: the new seat is not held by the layout, although
        // it names the layout as its owner.
        EXPECT_EQ(CountOf(fixed.Get()), 1);
    }
}

TEST_F(IGPWidgetSeatBaseTest, DisplayChangesAreToldAndAskForArrangement)
{
    struct Case
    {
        uint8_t value;
        uint8_t stored;
    };
    // A value with bit 7 set is stored as 0, and any other value above 2 as 2: 0xFF gives 0, 5
    // gives 2. The last row leaves 0, which makes the SetDisplay(2) below a real change.
    constexpr Case kCases[] = {{0x80, 0}, {0xFF, 0}, {5, 2}, {1, 1}, {0, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.value);
        seat->SetDisplay(c.value);
        EXPECT_EQ(seat->GetDisplay(), c.stored);
    }
    widget->m_log.clear();
    widget->m_requests.clear();
    seat->SetDisplay(2);
    seat->SetDisplay(2);
    // One entry for two calls, with the old value 0 and the new value 2 at its end. The request
    // for arrangement likewise comes once.
    EXPECT_EQ(widget->m_log, (SeatLog{"state(8,0,2)"}));
    EXPECT_EQ(widget->m_requests, (std::vector<uint8_t>{kRequestArrange}));
    seat->SetDisplay(0);
    // The display was just set to 0, yet GetDisplay answers 2: a scale of 0 on one axis is enough
    // to hide the seat. The stored value is untouched, so the seat shows again once the scale is
    // back at 100.
    seat->SetScale(1, 0);
    EXPECT_EQ(seat->GetDisplay(), 2);
    EXPECT_FALSE(seat->IsShown(nullptr));
    seat->SetScale(1, 100);
    EXPECT_TRUE(seat->IsShown(nullptr));
    // A state record passed in can hide a seat that is shown by its own settings.
    WidgetStateRecord hidden;
    hidden.display = 2;
    EXPECT_FALSE(seat->IsShown(&hidden));
}

TEST_F(IGPWidgetSeatBaseTest, PackedStatesAreClamped)
{
    struct Case
    {
        const char* name;
        uint8_t (IGPWidgetSeatBase::*get)();
        void (IGPWidgetSeatBase::*set)(uint8_t);
        uint8_t value;
        uint8_t stored;
    };
    // The override stops at 2, the pass mode and the mark at 3. For the first two a value with bit
    // 7 set gives 0. The mark differs: 200 has that bit as well and still gives 3.
    const Case kCases[] = {
        {"override high", &IGPWidgetSeatBase::GetStateOverride, &IGPWidgetSeatBase::SetStateOverride, 7, 2},
        {"override bit 7", &IGPWidgetSeatBase::GetStateOverride, &IGPWidgetSeatBase::SetStateOverride, 0x81,
         0},
        {"pass mode high", &IGPWidgetSeatBase::GetPassMode, &IGPWidgetSeatBase::SetPassMode, 9, 3},
        {"pass mode bit 7", &IGPWidgetSeatBase::GetPassMode, &IGPWidgetSeatBase::SetPassMode, 0x83, 0},
        {"pass mode", &IGPWidgetSeatBase::GetPassMode, &IGPWidgetSeatBase::SetPassMode, 2, 2},
        {"mark high", &IGPWidgetSeatBase::GetMark, &IGPWidgetSeatBase::SetMark, 200, 3},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        (seat->*c.set)(c.value);
        EXPECT_EQ((seat->*c.get)(), c.stored);
    }
    // Neighbouring fields stay.
    EXPECT_EQ(seat->GetDisplay(), 0);
    // The layer lies beside the fields written above, so it must still be 0. It follows the rule
    // of the display: 0x90 has bit 7 set and gives 0, 9 is cut to 2.
    EXPECT_EQ(seat->GetLayer(), 0);
    seat->SetLayer(0x90, true, nullptr, 1);
    EXPECT_EQ(seat->GetLayer(), 0);
    seat->SetLayer(9, true, nullptr, 1);
    EXPECT_EQ(seat->GetLayer(), 2);
}

TEST_F(IGPWidgetSeatBaseTest, MarkChangesAreToldOnce)
{
    seat->SetMark(3);
    seat->SetMark(3);
    // The old value 0 and the new value 3 end the entry; the second, equal call adds none.
    EXPECT_EQ(widget->m_log, (SeatLog{"state(1,0,3)"}));
}

TEST_F(IGPWidgetSeatBaseTest, GapsInPixelsAndPercent)
{
    struct Case
    {
        const char* name;
        bool percent;
        bool negative;
        uint8_t gap;
        int32_t total;
        bool allowed;
        int32_t expected;
    };
    // A percent gap is total * gap / 100, held between 0 and 255 before the sign: 50 percent of
    // 600 is 300 and becomes 255, and a total below zero gives 0. The sign is applied if the
    // caller allows it. A gap in pixels ignores the total.
    constexpr Case kCases[] = {
        {"percent of 600", true, false, 50, 600, true, 255},
        {"percent of 100", true, false, 50, 100, true, 50},
        {"negative allowed", true, true, 50, 100, true, -50},
        {"negative not allowed", true, true, 50, 100, false, 50},
        {"pixels", false, false, 50, 600, true, 50},
        {"negative pixels", false, true, 7, 600, true, -7},
        {"huge total", true, false, 255, INT_MAX, true, 255},
        {"negative total", true, false, 255, INT_MIN, true, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        seat->SetGapSetting(1, c.percent, c.negative, c.gap);
        // The bool of GetGap is true for vertical, matching axis 1 in the setter.
        EXPECT_EQ(seat->GetGap(true, c.total, c.allowed), c.expected);
    }
    seat->SetGapSetting(0, false, true, 9);
    seat->SetGapSetting(1, true, false, 50);
    // Filled with other values first, so the test fails if GetGaps adds its bits to the old flags
    // or leaves an entry unwritten.
    uint8_t flags = 0xEE;
    int32_t gaps[2] = {-1, -1};
    seat->GetGaps(0, 100, &flags, gaps);
    EXPECT_EQ(flags, kSeatGapNegativeH | kSeatGapPercentV);
    // The size comes without its sign: the horizontal gap was set as negative 9, and
    // kSeatGapNegativeH alone tells of that.
    EXPECT_EQ(gaps[0], 9);
    EXPECT_EQ(gaps[1], 50);
    bool percent = false;
    bool negative = false;
    // Here true means horizontal, the opposite of GetGap, so the 9 set on axis 0 comes back.
    EXPECT_EQ(seat->GetGapSetting(true, &percent, &negative), 9);
    EXPECT_FALSE(percent);
    EXPECT_TRUE(negative);
}

// A widget that measures 200 x 40.
class MeasuredWidget final : public RecordingWidget
{
public:
    // Ignores the context and gives two different lengths, so a percent taken from the wrong axis
    // shows in the result.
    void MeasureSize(ArrangeContext*, int32_t* width, int32_t* height) override
    {
        *width = 200;
        *height = 40;
    }
};

// A total of -1 asks for a percent of the seat's own measured length on the axis.
TEST_F(IGPWidgetSeatBaseTest, PercentGapOfNoTotalTakesTheMeasuredLength)
{
    struct Case
    {
        const char* name;
        bool vertical;
        uint8_t percent;
        int32_t total;
        int32_t expected;
    };
    // 25 percent of 200 is 50 and 50 percent of 40 is 20. 200 percent of 200 is 400, cut to 255.
    // With a total of 100 nothing is measured and 25 percent is 25.
    constexpr Case kCases[] = {
        {"a quarter of the width", false, 25, -1, 50},
        {"half the height", true, 50, -1, 20},
        {"twice the width is cut to 255", false, 200, -1, 255},
        {"a given total is taken as it is", false, 25, 100, 25},
    };
    auto measured = MakeRef<MeasuredWidget>();
    IGPWidgetSeatImpl* sized = layout->AddSeat(measured.Get());
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        sized->SetGapSetting(c.vertical ? 1 : 0, true, false, c.percent);
        EXPECT_EQ(sized->GetGap(c.vertical, c.total, false), c.expected);
    }
    RefPtr<IGPWidgetSeatImpl> empty = MakeRef<IGPWidgetSeatImpl>(nullptr, 1u);
    empty->SetGapSetting(0, true, false, 25);
    EXPECT_EQ(empty->GetGap(false, -1, false), 0) << "no widget: nothing to measure";
}

// "sizechanged" subscribes the eventer below one of priority 3 that handles the event, so
// without the always byte it is not called; "unsizechanged" takes it out.
TEST_F(IGPWidgetSeatBaseTest, SizeChangedCallsSubscribeTheEventer)
{
    // Both eventers live on the stack while the widget belongs to the fixture and outlives them,
    // so each has to be taken off the widget before the test ends.
    ObjectEventer first(1, true);
    ObjectEventer sized(2, false);
    widget->AddEventer(&first, 3, false);
    // The name is matched without regard to case: upper case subscribes here and lower case below.
    EXPECT_EQ(seat->Call("SIZECHANGED", nullptr, nullptr, &sized, 0), 0);
    EXPECT_TRUE(widget->HasEventer(2));
    widget->FireEvent(widget.Get(), 19, nullptr, false);
    // The first eventer handled the event, and that kept it from the one below.
    EXPECT_TRUE(sized.m_codes.empty());
    widget->RemoveEventer(&first);
    widget->FireEvent(widget.Get(), 19, nullptr, false);
    EXPECT_EQ(sized.m_codes, (std::vector<uint32_t>{19}));
    EXPECT_EQ(seat->Call("unsizechanged", nullptr, nullptr, &sized, 0), 0);
    EXPECT_FALSE(widget->HasEventer(2));
    // A missing eventer, a missing name and a seat without a widget each answer 0, the same as
    // success, so a caller cannot tell from the result whether anything was subscribed.
    EXPECT_EQ(seat->Call("sizechanged", nullptr, nullptr, nullptr, 0), 0);
    EXPECT_EQ(seat->Call(nullptr, nullptr, nullptr, &sized, 0), 0);
    RefPtr<IGPWidgetSeatImpl> empty = MakeRef<IGPWidgetSeatImpl>(layout.Get(), 1u);
    EXPECT_EQ(empty->Call("sizechanged", nullptr, nullptr, &sized, 0), 0);
    // Back to the eventer's own reference: the subscription released what it took, and the failed
    // calls took nothing.
    EXPECT_EQ(sized.m_count, 1);
}

TEST_F(IGPWidgetSeatBaseTest, AlignmentTagsAndScales)
{
    // Setting an alignment ends the sharing of that axis alone; the vertical one goes on following
    // the owner's setting.
    seat->SetAlign(true, 3);
    EXPECT_EQ(seat->GetAlign(true), 3);
    EXPECT_FALSE(seat->IsAlignShared(true));
    EXPECT_TRUE(seat->IsAlignShared(false));
    IGPWidgetSeatAdvance* advance = seat->GetAdvance();
    EXPECT_EQ(advance->GetAlignOverride(true), 1);
    layout->m_setting = std::make_unique<CSeatsArrangeSetting>();
    layout->m_setting->SetAlignment(true, 2);
    layout->m_setting->SetSpan(false, 7);
    // The two answers come from different fields of the setting: the override from its alignment,
    // and the shared vertical alignment from its span.
    EXPECT_EQ(advance->GetAlignOverride(true), 2);
    EXPECT_EQ(seat->GetAlign(false), 7);
    advance->SetAlignOverride(true, 9);
    // Cut to the largest value the field holds. The scale mode below is cut in the same way, 7 to
    // 3 and its extra value 40 to 31.
    EXPECT_EQ(advance->GetAlignOverride(true), 3);
    advance->SetScaleMode(true, 7, 40);
    uint8_t extra = 0;
    EXPECT_EQ(advance->GetScaleMode(true, &extra), 3);
    EXPECT_EQ(extra, 31);
    advance->SetTagShared(true, true);
    layout->m_setting->SetTag(true, 5);
    EXPECT_EQ(advance->GetTag(true), 5);
    // Writing a tag of its own ends the sharing, so 9 is read back and not the setting's 5. Unlike
    // the override, 9 is kept uncut.
    advance->SetTag(true, 9);
    EXPECT_EQ(advance->GetTag(true), 9);
    // A spacer across the owner's direction answers the start.
    layout->m_direction = 0;
    seat->SetDirectionSpacer(true);
    // The vertical alignment was 7 through the setting and now answers 1. The horizontal one keeps
    // its 3, so the spacer rule touches one axis.
    EXPECT_EQ(seat->GetAlign(false), 1);
    EXPECT_EQ(seat->GetAlign(true), 3);
}

// The axis passed to SetArrangeType names the record that is not written: 0 writes the vertical
// record, any other number the horizontal one. The type has bits of its own, so modes, alignments
// and tags must survive.
TEST_F(IGPWidgetSeatBaseTest, TheArrangeTypeGoesToTheOtherAxisAndLeavesItsModeAlone)
{
    struct Case
    {
        const char* name;
        uint8_t axis;
        uint8_t type;
        bool writesVertical;
        uint8_t stored;
    };
    const Case cases[] = {
        {"axis 0 writes the vertical record", 0, 2, true, 2},
        {"axis 1 writes the horizontal record", 1, 7, false, 7},
        {"any other axis is the horizontal one", 7, 5, false, 5},
        {"three bits are kept", 0, 0xFF, true, 7},
        {"type 0 clears them", 1, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seat->SetHorzMode(kModeFill, 0);
        seat->SetVertMode(kModeFixed, 40);
        seat->SetAlign(true, 3);
        seat->SetAlign(false, 2);
        seat->GetAdvance()->SetTag(false, 9);
        // Puts 6 in the record the next call must leave alone. Without it, a call that wrote both
        // records could pass unseen.
        seat->SetArrangeType(c.axis == 0 ? 1 : 0, 6);
        seat->SetArrangeType(c.axis, c.type);
        // GetAxis takes true for the vertical record.
        const SeatAxisRecord* written = seat->GetArrangeInfo()->GetAxis(c.writesVertical);
        const SeatAxisRecord* other = seat->GetArrangeInfo()->GetAxis(!c.writesVertical);
        EXPECT_EQ(CLQBitField::Get(written->flags, kAxisLayoutAlign), c.stored);
        EXPECT_EQ(CLQBitField::Get(other->flags, kAxisLayoutAlign), 6u) << "the named axis keeps its own";
        EXPECT_EQ(seat->GetArrangeType(0), kModeFill);
        EXPECT_EQ(seat->GetArrangeType(1), kModeFixed);
        EXPECT_EQ(seat->GetFixedValue(1), 40);
        EXPECT_EQ(seat->GetAlign(true), 3);
        EXPECT_EQ(seat->GetAlign(false), 2);
        EXPECT_EQ(seat->GetAdvance()->GetTag(false), 9);
    }
}

TEST_F(IGPWidgetSeatBaseTest, PercentWordAndBoundedFieldsOfAnAxis)
{
    IGPWidgetSeatAdvance* advance = seat->GetAdvance();
    EXPECT_FALSE(advance->GetPercentSet(false));
    advance->SetPercent(false, 40, 0xF234);
    uint8_t five = 0;
    uint16_t value = 0;
    advance->GetPercent(false, &five, &value);
    // The first value is cut to 31, while the second keeps all its 16 bits.
    EXPECT_EQ(five, 31);
    EXPECT_EQ(value, 0xF234);
    EXPECT_TRUE(advance->GetPercentSet(false));
    // Returns the record it cleared. For the horizontal axis, which nothing has set yet, it
    // returns null and makes no record.
    EXPECT_EQ(advance->ClearPercentSet(false), seat->EnsureAxisRecord(1));
    EXPECT_FALSE(advance->GetPercentSet(false));
    EXPECT_EQ(advance->ClearPercentSet(true), nullptr);
    advance->SetWord(true, 0xBEEF);
    EXPECT_EQ(advance->GetWord(true), 0xBEEF);
    advance->SetBounded(true, false, true);
    bool second = false;
    // The first of the pair is the return value, the second comes through the pointer. They are
    // set to differ so that a mix-up shows.
    EXPECT_FALSE(advance->GetBounded(true, &second));
    EXPECT_TRUE(second);
    // The object of a consulting axis stays where the percent value would go.
    ProbeRecord record;
    auto* object = new ProbeObject(record);
    advance->SetConsult(true, object, 0);
    // Leaves the axis as the last holder, so an overwritten pointer would also lose the object.
    object->Release();
    advance->SetPercent(true, 3, 77);
    EXPECT_EQ(seat->GetArrangeInfo()->GetAxis(false)->GetObject(), object);
    // Leaving the consulting mode drops that last reference, and does so while the record is still
    // there to be written.
    seat->SetHorzMode(8, 0);
    EXPECT_TRUE(record.deleted);
}

TEST_F(IGPWidgetSeatBaseTest, OptionBitsOfEachAxis)
{
    IGPWidgetSeatAdvance* advance = seat->GetAdvance();
    advance->SetOutOfFlow(false, true);
    seat->SetHidden(true, true);
    advance->SetAxisOptionB(false, true);
    // The setter takes a bool that is true for horizontal, the getter an axis number, so false
    // above is axis 1 here.
    EXPECT_FALSE(seat->IsOutOfFlow(0));
    EXPECT_TRUE(seat->IsOutOfFlow(1));
    EXPECT_TRUE(seat->IsHidden(true));
    EXPECT_FALSE(seat->IsHidden(false));
    EXPECT_TRUE(advance->GetAxisOptionB(false));
    EXPECT_FALSE(advance->GetAxisOptionB(true));
    seat->SetKeepsOrigin(true, true);
    seat->SetChainFlag(true);
    // The whole byte is compared, so the options set before must not have put any bits in it.
    EXPECT_EQ(seat->GetFlagByte(), kSeatKeepsOriginH | kSeatChain);
    seat->SetFoldOpen(true);
    seat->SetPassAdjuster(true);
    seat->SetIgnoreMargins(true);
    // Masked because the word is not zero on a fresh seat; the plain seat above starts with
    // 0x00C00000.
    EXPECT_EQ(seat->GetFlagWord() & 0x00370000u, kSeatFoldOpen | kSeatPassAdjuster | kSeatIgnoreMargins);
    seat->SetCrossBytes(4, 9);
    // True reads the second of the two bytes.
    EXPECT_EQ(seat->GetCrossByte(true), 9);
}

// The two old keys keep their bytes (the last record's, horizontal first) and the keys
// beside them hold both records, their bounds and the alignments.
TEST_F(IGPWidgetSeatBaseTest, SavedKeysHoldBothRecordsBesideTheOldKeys)
{
    struct Case
    {
        const char* name;
        void (*set)(IGPWidgetSeatImpl* seat);
        std::vector<std::pair<const char*, const char*>> keys; // every key written
    };
    // The vertical record has no type key of its own: arrange.type carries its mode, and
    // arrange.v.size shows that the record exists. With no vertical record the two old keys repeat
    // the horizontal one. Setting a bound is enough to make a record, so the last row saves mode 8
    // and size 0 for both axes. Numbers are written as decimal text.
    const Case cases[] = {
        {"no record", [](IGPWidgetSeatImpl*) {}, {}},
        {"both records",
         [](IGPWidgetSeatImpl* s) {
             s->SetHorzMode(7, 0);
             s->SetVertMode(1, 300);
         },
         {{"arrange.type", "1"},
          {"arrange.size", "300"},
          {"arrange.h.type", "7"},
          {"arrange.h.size", "0"},
          {"arrange.v.size", "300"}}},
        {"only horizontal: the old keys repeat it",
         [](IGPWidgetSeatImpl* s) { s->SetHorzMode(1, 40); },
         {{"arrange.type", "1"}, {"arrange.size", "40"}, {"arrange.h.type", "1"}, {"arrange.h.size", "40"}}},
        {"only vertical",
         [](IGPWidgetSeatImpl* s) { s->SetVertMode(13, -5); },
         {{"arrange.type", "13"}, {"arrange.size", "-5"}, {"arrange.v.size", "-5"}}},
        {"bounds and alignments",
         [](IGPWidgetSeatImpl* s) {
             s->SetMinSize(true, 12);
             s->SetMaxSize(false, 900);
             s->SetAlign(true, 3);
         },
         {{"arrange.type", "8"},
          {"arrange.size", "0"},
          {"arrange.h.type", "8"},
          {"arrange.h.size", "0"},
          {"arrange.v.size", "0"},
          {"arrange.h.min", "12"},
          {"arrange.v.max", "900"},
          {"align.h", "3"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh seat for each row, because records left by an earlier row would add their keys.
        RefPtr<IGPWidgetSeatImpl> fresh = MakeRef<IGPWidgetSeatImpl>(nullptr, 1u);
        c.set(fresh.Get());
        RefPtr<CLQBDPropBag> bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
        fresh->SaveProperties(bag.Get());
        // The count catches a key too many, which the loop over the expected keys would not
        // notice.
        EXPECT_EQ(bag->GetCount(), static_cast<int>(c.keys.size()));
        for (const auto& [key, text] : c.keys) {
            ASSERT_NE(bag->GetString(key), nullptr) << key;
            EXPECT_STREQ(bag->GetString(key), text) << key;
        }
    }
}

// Read back by name, in any order of the keys: both records, fill modes and sizes beyond
// 8 bits included; an older form's two keys are the vertical record; unknown keys change
// nothing.
TEST_F(IGPWidgetSeatBaseTest, SavedKeysReadBackByName)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<const char*, const char*>> keys;
        uint8_t horzMode;
        int32_t horzValue;
        uint8_t vertMode;
        int32_t vertValue;
        bool horzRecord;
        bool vertRecord;
    };
    // Without arrange.h.type or arrange.v.size the old keys are a vertical record. With
    // arrange.h.type but no arrange.v.size they repeat the horizontal one and must not make a
    // second. Where arrange.v.size is there, it wins over arrange.size. The old sizes in two rows
    // are what 8 bits keep of the wide ones: 300 - 256 is 44, and 70000 - 273 * 256 is 112.
    const Case cases[] = {
        {"an older form: the vertical record",
         {{"arrange.type", "7"}, {"arrange.size", "0"}},
         8,
         0,
         7,
         0,
         false,
         true},
        {"an older form, a fixed height",
         {{"arrange.type", "1"}, {"arrange.size", "300"}},
         8,
         0,
         1,
         300,
         false,
         true},
        {"fill across, fixed down",
         {{"arrange.type", "1"},
          {"arrange.size", "44"},
          {"arrange.h.type", "7"},
          {"arrange.h.size", "0"},
          {"arrange.v.size", "300"}},
         7,
         0,
         1,
         300,
         true,
         true},
        {"the wider key wins, in either order",
         {{"arrange.v.size", "70000"}, {"arrange.size", "112"}, {"arrange.type", "1"}},
         8,
         0,
         1,
         70000,
         false,
         true},
        {"only horizontal: the old keys are not a vertical record",
         {{"arrange.type", "1"}, {"arrange.size", "40"}, {"arrange.h.type", "1"}, {"arrange.h.size", "40"}},
         1,
         40,
         8,
         0,
         true,
         false},
        {"unknown keys", {{"arrange.q.type", "1"}, {"weight", "4"}}, 8, 0, 8, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<CLQBDPropBag> bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
        for (const auto& [key, text] : c.keys)
            bag->SetString(key, text, BDSetMode::Replace);
        RefPtr<IGPWidgetSeatImpl> loaded = MakeRef<IGPWidgetSeatImpl>(nullptr, 1u);
        loaded->LoadSavedKeys(bag.Get());
        EXPECT_EQ(loaded->GetArrangeType(0), c.horzMode);
        EXPECT_EQ(loaded->GetFixedValue(0), c.horzValue);
        EXPECT_EQ(loaded->GetArrangeType(1), c.vertMode);
        EXPECT_EQ(loaded->GetFixedValue(1), c.vertValue);
        // Saved again to see which records exist. The getters cannot tell, since an axis with no
        // record answers mode 8 and value 0 just as a default record would.
        RefPtr<CLQBDPropBag> saved = MakeRef<CLQBDPropBag>(CaseFold::Off);
        loaded->SaveProperties(saved.Get());
        EXPECT_EQ(saved->GetString("arrange.h.type") != nullptr, c.horzRecord);
        EXPECT_EQ(saved->GetString("arrange.v.size") != nullptr, c.vertRecord);
    }
}

// Saved and read back, a seat's records, bounds and alignments are what they were.
TEST_F(IGPWidgetSeatBaseTest, SavedKeysRoundTrip)
{
    seat->SetHorzMode(7, 0);
    seat->SetVertMode(1, 260);
    seat->SetMinSize(true, 10);
    seat->SetMaxSize(true, 400);
    seat->SetMinSize(false, 128);
    seat->SetAlign(true, 2);
    seat->SetAlign(false, 3);
    RefPtr<CLQBDPropBag> bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
    seat->SaveProperties(bag.Get());
    RefPtr<IGPWidgetSeatImpl> loaded = MakeRef<IGPWidgetSeatImpl>(nullptr, 1u);
    loaded->LoadSavedKeys(bag.Get());
    EXPECT_EQ(loaded->GetArrangeType(0), 7);
    EXPECT_EQ(loaded->GetArrangeType(1), 1);
    EXPECT_EQ(loaded->GetFixedValue(1), 260);
    EXPECT_EQ(loaded->GetMinSize(0), 10);
    EXPECT_EQ(loaded->GetMaxSize(0), 400);
    EXPECT_EQ(loaded->GetMinSize(1), 128);
    // The vertical maximum was never set, so it must come back as no maximum and not as 0.
    EXPECT_EQ(loaded->GetMaxSize(1), INT_MAX);
    // Asks for the seat's own alignment, so a value shared from an owner cannot stand in for one
    // that was not loaded.
    EXPECT_EQ(loaded->GetOwnAlign(true), 2);
    EXPECT_EQ(loaded->GetOwnAlign(false), 3);
    RefPtr<CLQBDPropBag> again = MakeRef<CLQBDPropBag>(CaseFold::Off);
    loaded->SaveProperties(again.Get());
    EXPECT_EQ(again->GetCount(), bag->GetCount());
}

TEST_F(IGPWidgetSeatBaseTest, AttachmentsAndTotesLiveWithTheSeat)
{
    ProbeRecord attached;
    ProbeRecord carried;
    auto* first = new ProbeObject(attached);
    auto* second = new ProbeObject(carried);
    seat->SetAttachment("note", first);
    EXPECT_EQ(seat->GetAttachment("note"), first);
    // Names are compared with their case, unlike the call names above.
    EXPECT_EQ(seat->GetAttachment("NOTE"), nullptr);
    EXPECT_EQ(seat->GetAttachment(nullptr), nullptr);
    seat->AddTote(second);
    seat->AddTote(second);
    seat->AddTote(nullptr);
    // The test's reference and one from the seat: adding the same object twice counts once, and
    // null is ignored.
    EXPECT_EQ(carried.count, 2);
    EXPECT_EQ(GetWidgetRegistry()->GetSeatObjectTotes()->GetTote(seat, false)->GetCount(), 1);
    first->Release();
    second->Release();
    // The test has given up both references, so the seat holds the last ones and its end must
    // delete both objects. The fixture's seat pointer is stale from here on.
    layout->RemoveSeat(seat);
    EXPECT_TRUE(attached.deleted);
    EXPECT_TRUE(carried.deleted);
}

TEST_F(IGPWidgetSeatBaseTest, BadModesAndBoundsDoNoHarm)
{
    for (uint8_t mode : {uint8_t{0}, uint8_t{3}, uint8_t{9}, uint8_t{16}, uint8_t{255}}) {
        SCOPED_TRACE(mode);
        seat->SetHorzMode(mode, INT_MIN);
        const uint8_t type = seat->GetArrangeType(0);
        // Either outcome is accepted: the mode is kept as given or replaced by kModeSize. The loop
        // is mainly about setting and adjusting with INT_MIN.
        EXPECT_TRUE(type == mode || type == kModeSize);
        int32_t size = INT_MIN;
        seat->AdjustByMode(0, &size);
    }
    seat->SetMinSize(true, 100);
    seat->SetMaxSize(true, 10);
    // With the minimum above the maximum, the maximum wins. Clamping also stores nothing, so the
    // stored size is still 0.
    EXPECT_EQ(seat->ClampToBounds(0, 50), 10);
    EXPECT_EQ(seat->GetStoredSize(0), 0);
    EXPECT_EQ(seat->GrowSize(0, INT_MAX), 10);
    // Growth by a negative amount is not held to the bounds: 10 + INT_MIN is stored as it is, and
    // the whole change is returned.
    EXPECT_EQ(seat->GrowSize(0, INT_MIN), INT_MIN);
    EXPECT_EQ(seat->GetStoredSize(0), INT_MIN + 10);
    // A subscribing mode set by number brings no object with it. The mode is kept, but the 5 is
    // dropped and the fixed value reads 0.
    seat->SetHorzMode(kModeSubscribe, 5);
    EXPECT_EQ(seat->GetArrangeType(0), kModeSubscribe);
    EXPECT_EQ(seat->GetFixedValue(0), 0);
    // Leaving that mode must also work when there is no object to release or unsubscribe from.
    seat->SetHorzMode(kModeFixed, 5);
}

} // namespace
