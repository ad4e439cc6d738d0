#include "gui/widgets/registry/CWidgetSeatTie.h"

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/support/TestSeats.h"
#include "gui/widgets/temporaries/CWidgetTempFocusers.h"
#include "gui/widgets/temporaries/CWidgetTemps.h"

namespace {

// A detached tree's parked focuser entry counts its top, which the registry's temporaries
// keep until the library unloads: the layout then ends while the registry is being freed.
void ParkUntilUnload(IGPWidget2* layout)
{
    CWidgetTemps* temps = GetWidgetRegistry()->GetTemps();
    ASSERT_NE(temps, nullptr);
    ASSERT_TRUE(temps->GetFocusers()->HasEntry(layout, true));
}

CWidgetSeatTie* Ties()
{
    return GetWidgetRegistry()->GetSeatTies();
}

class CWidgetSeatTieTest : public WidgetTest
{
};

// How a tied seat ends.
enum class SeatEnd : uint8_t
{
    RemovedFromItsLayout, // the layout clears the seat's child and releases it
    ReleasedUncleared,    // the seat's last reference goes without its child being cleared
    LayoutDestroyed,      // the layout clears and releases every seat it holds
    LayoutFreedAtUnload,  // the layout is parked in the registry, which the unload frees
};

struct SeatEndCase
{
    const char* name;
    SeatEnd end;
};

constexpr SeatEndCase kSeatEnds[] = {
    {"removed from its layout", SeatEnd::RemovedFromItsLayout},
    {"released uncleared", SeatEnd::ReleasedUncleared},
    {"layout destroyed", SeatEnd::LayoutDestroyed},
    {"layout freed at unload", SeatEnd::LayoutFreedAtUnload},
};

// Whatever ends the seat ends its tie: no tie is left under the seat's address, the tied
// widget is released and no longer names the layout, and the registry's freeing reads
// nothing freed.
TEST_F(CWidgetSeatTieTest, ATieEndsWithItsSeat)
{
    for (const SeatEndCase& c : kSeatEnds) {
        SCOPED_TRACE(c.name);
        RefPtr<TestLayout> layout = MakeRef<TestLayout>();
        RefPtr<RecordingWidget> child = MakeRef<RecordingWidget>();
        RefPtr<RecordingWidget> tied = MakeRef<RecordingWidget>();
        RefPtr<IGPWidgetSeatImpl> alone;
        IGPWidgetSeatImpl* seat = nullptr;
        if (c.end == SeatEnd::ReleasedUncleared) {
            alone = MakeRef<RecordingSeat>(layout.Get(), 1u);
            alone->SetWidget(child.Get());
            seat = alone.Get();
        } else {
            seat = layout->AddSeat(child.Get());
        }
        const IGPWidgetSeatBase* key = seat;
        CWidgetSeatTieNode* tie = Ties()->Set(seat, layout.Get(), tied.Get());
        ASSERT_NE(tie, nullptr);
        EXPECT_EQ(Ties()->GetTiedWidget(seat, false), tied.Get());
        EXPECT_EQ(CountOf(tied.Get()), 2);

        switch (c.end) {
        case SeatEnd::RemovedFromItsLayout:
            layout->RemoveSeat(seat);
            break;
        case SeatEnd::ReleasedUncleared:
            alone = nullptr;
            break;
        case SeatEnd::LayoutDestroyed:
            layout = nullptr;
            break;
        case SeatEnd::LayoutFreedAtUnload:
            ParkUntilUnload(layout.Get());
            layout = nullptr;
            FreeWidgetRegistry();
            break;
        }

        EXPECT_EQ(Ties()->GetTie(key), nullptr);
        EXPECT_TRUE(Ties()->IsEmpty());
        EXPECT_EQ(CountOf(tied.Get()), 1) << "the tie keeps no reference to its widget";
        EXPECT_EQ(tied->GetParent(), nullptr);
        EXPECT_EQ(CountOf(child.Get()), 1);
    }
}

// A tie does not keep its seat: the seat ends when its layout lets it go, not when the
// registry is freed.
TEST_F(CWidgetSeatTieTest, ATieHoldsNoReferenceToItsSeat)
{
    RefPtr<TestLayout> layout = MakeRef<TestLayout>();
    RefPtr<IGPWidgetSeatImpl> seat = MakeRef<RecordingSeat>(layout.Get(), 1u);
    RefPtr<RecordingWidget> tied = MakeRef<RecordingWidget>();
    const int before = CountOf(seat.Get());
    CWidgetSeatTieNode* tie = Ties()->Set(seat.Get(), layout.Get(), tied.Get());
    ASSERT_NE(tie, nullptr);
    EXPECT_EQ(CountOf(seat.Get()), before);
    EXPECT_EQ(tie->GetSelf(), seat.Get());
    seat = nullptr;
    EXPECT_TRUE(Ties()->IsEmpty());
}

// At unload the ties go first, while every layout a tie seat names still stands: a tie whose
// layout lies inside another tie's widget goes with that widget, before its layout does.
TEST_F(CWidgetSeatTieTest, TiesInsideATiedWidgetAreFreedCleanlyAtUnload)
{
    RefPtr<TestLayout> outer = MakeRef<TestLayout>();
    RefPtr<TestLayout> inner = MakeRef<TestLayout>();
    RefPtr<RecordingWidget> innerTied = MakeRef<RecordingWidget>();
    IGPWidgetSeatImpl* outerSeat = outer->AddSeat(MakeRef<RecordingWidget>().Get());
    IGPWidgetSeatImpl* innerSeat = inner->AddSeat(MakeRef<RecordingWidget>().Get());
    ASSERT_NE(Ties()->Set(innerSeat, inner.Get(), innerTied.Get()), nullptr);
    ASSERT_NE(Ties()->Set(outerSeat, outer.Get(), inner.Get()), nullptr);
    ParkUntilUnload(outer.Get());
    outer = nullptr;
    inner = nullptr;
    const int destroyed = WidgetTally::Destroyed();
    FreeWidgetRegistry();
    // The outer and inner layouts and the two seated leaves.
    EXPECT_EQ(WidgetTally::Destroyed(), destroyed + 4);
    EXPECT_EQ(CountOf(innerTied.Get()), 1);
    EXPECT_EQ(innerTied->GetParent(), nullptr);
}

} // namespace
