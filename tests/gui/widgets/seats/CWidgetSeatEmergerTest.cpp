#include "gui/widgets/seats/CWidgetSeatEmerger.h"

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/CSeatRecorderNormal.h"
#include "gui/widgets/decorations/CLQEmerger.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

class CWidgetSeatEmergerTest : public WidgetTest
{
};

// The rectangle comes from the recorders alone; without a context nothing is written.
TEST_F(CWidgetSeatEmergerTest, ItsRectangleIsTheRecordersSpans)
{
    auto emerger = MakeRef<CLQEmerger>(nullptr, 1u);
    CWidgetSeatEmerger* seat = emerger->GetEmergerSeat();
    ASSERT_NE(seat, nullptr);
    CSeatRecorderNormal horizontal(true);
    CSeatRecorderNormal vertical(false);
    horizontal.Place(seat, 10, 50);
    vertical.Place(seat, 5, 20);
    ArrangeContext context;
    context.recorders.horizontal = &horizontal;
    context.recorders.vertical = &vertical;
    CGPRect rect(-1, -1, -1, -1);
    seat->GetRect(&rect, &context, nullptr, 1);
    EXPECT_EQ(rect, CGPRect(10, 5, 60, 25));

    context.recorders.vertical = nullptr;
    seat->GetRect(&rect, &context, nullptr, 1);
    EXPECT_EQ(rect, CGPRect(10, 0, 60, 0)) << "an axis without a recorder";

    CGPRect untouched(-1, -2, -3, -4);
    seat->GetRect(&untouched, nullptr, nullptr, 1);
    EXPECT_EQ(untouched, CGPRect(-1, -2, -3, -4));
    seat->GetRect(nullptr, &context, nullptr, 1);
}

// The seat's widget is the emerger's inner widget: null for a behaviour that holds a kind
// number, and once the emerger is gone while someone still holds the seat.
TEST_F(CWidgetSeatEmergerTest, ItsWidgetIsTheEmergersInnerWidget)
{
    auto leaf = MakeRef<TestWidget>();
    auto emerger = MakeRef<CLQEmerger>(leaf.Get(), 1u);
    CWidgetSeatEmerger* seat = emerger->GetEmergerSeat();
    EXPECT_EQ(seat->GetWidget(), leaf.Get());
    EXPECT_EQ(seat->GetEmerger(), emerger.Get());
    EXPECT_EQ(seat->GetOwner(), static_cast<IGPWidget2*>(emerger.Get()));
    EXPECT_EQ(leaf->GetOwner(), static_cast<IQXVObject*>(emerger.Get()))
        << "the inner widget stays the emerger's";

    auto standing = MakeRef<CLQEmerger>(static_cast<uint8_t>(4), 1u);
    EXPECT_EQ(standing->GetEmergerSeat()->GetWidget(), nullptr);

    RefPtr<CWidgetSeatEmerger> kept(seat);
    emerger.Reset();
    EXPECT_EQ(kept->GetWidget(), nullptr);
    EXPECT_EQ(kept->GetEmerger(), nullptr);
    EXPECT_EQ(kept->GetOwner(), nullptr);
}

// The special seats take the enabled byte from the inherited one (state override 2, what
// the state value 7 they set is clamped to); nothing else differs from a new seat, and the
// seat is not copied.
TEST_F(CWidgetSeatEmergerTest, StartsWithTheInheritedEnabledState)
{
    auto emerger = MakeRef<CLQEmerger>(nullptr, 1u);
    CWidgetSeatEmerger* seat = emerger->GetEmergerSeat();
    EXPECT_EQ(seat->GetStateOverride(), 2);
    EXPECT_EQ(seat->GetDisplay(), 0);
    EXPECT_EQ(seat->GetPassMode(), 0);
    EXPECT_EQ(seat->GetLayer(), 0);
    EXPECT_TRUE(seat->IsTypeOf(kSeatKind));
    EXPECT_EQ(seat->Clone(0), nullptr);
    EXPECT_EQ(seat->CloneFor(emerger.Get()), nullptr);
}

} // namespace
