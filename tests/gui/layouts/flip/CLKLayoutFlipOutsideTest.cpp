/*
 * Checks how the outside flip gathers the space its seats ask for on each side and insets its
 * children by it. The test flip overrides seat creation so that each seat answers reserves chosen
 * by the test. A measuring pass asks the seats and keeps the largest value per side, and a later
 * arranging pass uses those values. That is why the arranging and cloning tests measure first.
 */
#include "gui/layouts/flip/CLKLayoutFlipOutside.h"

#include <algorithm>
#include <array>
#include <new>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/layouts/support/LayoutDoubles.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/seats/CWidgetSeatFlipNode.h"

namespace {

using SideReserves = std::array<uint8_t, 4>;

// A flip seat whose widget asks for the reserves the test sets.
class ReservingFlipSeat final : public CWidgetSeatFlipNode
{
public:
    ReservingFlipSeat(IGPWidget2* owner, uint32_t count) : CWidgetSeatFlipNode(owner, count) {}

    // The tests get these values back from the flip although the answer is false, so false does
    // not mean that the array was left unfilled.
    bool GetSideReserves(uint8_t reserves[4]) override
    {
        std::copy(m_reserves.begin(), m_reserves.end(), reserves);
        return false;
    }

    // Order is left, top, right, bottom, as the expected sizes and insets below show.
    SideReserves m_reserves{0, 0, 0, 0};
};

// The outside flip over seats that ask for reserves.
class ReservingFlip final : public CLKLayoutFlipOutside
{
public:
    ReservingFlip() : CLKLayoutFlipOutside(false, 1) {}

    // Every seat of this flip comes from here, which is what makes the static_cast in AddPage
    // valid.
    IGPWidgetSeatImpl* NewSeat(bool) override { return new (std::nothrow) ReservingFlipSeat(this, 1); }
};

class CLKLayoutFlipOutsideTest : public LayoutBoxTest
{
protected:
    ReservingFlipSeat* AddPage(const std::string& name, int32_t width, int32_t height, SideReserves reserves)
    {
        auto* seat = static_cast<ReservingFlipSeat*>(flip->InsertChild(Leaf(name, width, height), false));
        seat->m_reserves = reserves;
        return seat;
    }
    SideReserves Reserves()
    {
        return {flip->GetReserve(0), flip->GetReserve(1), flip->GetReserve(2), flip->GetReserve(3)};
    }

    RefPtr<ReservingFlip> flip = MakeRef<ReservingFlip>();
};

TEST_F(CLKLayoutFlipOutsideTest, IsStackedWithNoReservesAtFirst)
{
    auto plain = MakeRef<CLKLayoutFlipOutside>(true, 1u);
    EXPECT_TRUE(plain->IsStacked());
    // Sides 4 and 255 lie past the four real ones and must answer 0 as well.
    for (uint8_t side : {0, 1, 2, 3, 4, 255})
        EXPECT_EQ(plain->GetReserve(side), 0) << int(side);
}

TEST_F(CLKLayoutFlipOutsideTest, MeasuringTakesTheLargestReserveOfEachSide)
{
    AddPage("a", 50, 20, {4, 2, 6, 0});
    AddPage("b", 30, 40, {1, 5, 0, 3});
    int32_t width = 0;
    int32_t height = 0;
    ArrangeContext context;
    ASSERT_TRUE(flip->GetContentSize(&context, &width, &height));
    // Side by side the maxima are max(4,1), max(2,5), max(6,0) and max(0,3).
    EXPECT_EQ(Reserves(), (SideReserves{4, 5, 6, 3}));
    // Each child's size grows by its own reserves; the largest wins on each axis.
    EXPECT_EQ(width, 60);
    // Page a needs 50+4+6 = 60 by 20+2+0 = 22, and page b 30+1+0 = 31 by 40+5+3 = 48, so the width
    // comes from a and the height from b.
    EXPECT_EQ(height, 48);
}

TEST_F(CLKLayoutFlipOutsideTest, EveryChildIsInsetByTheReserves)
{
    struct Case
    {
        const char* name;
        SideReserves first;
        SideReserves second;
        CGPRect firstRect;
        CGPRect secondRect;
    };
    // In the second case both pages move by the shared left 4 and top 5 but keep their own size,
    // so a ends at 4+50 = 54 and 5+20 = 25.
    const Case cases[] = {
        {"no reserves", {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 50, 20}, {0, 0, 30, 40}},
        {"the largest of each side", {4, 2, 6, 0}, {1, 5, 0, 3}, {4, 5, 54, 25}, {4, 5, 34, 45}},
    };
    const CGPRect frame{0, 0, 100, 60};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flip->RemoveAllChildren(false);
        ReservingFlipSeat* first = AddPage("a", 50, 20, c.first);
        ReservingFlipSeat* second = AddPage("b", 30, 40, c.second);
        int32_t width = 0;
        int32_t height = 0;
        ArrangeContext context;
        ASSERT_TRUE(flip->GetContentSize(&context, &width, &height));
        ArrangeWidget(flip.Get(), &frame, 0, nullptr);
        CGPRect rect;
        first->GetOwnRect(&rect);
        EXPECT_EQ(rect, c.firstRect);
        second->GetOwnRect(&rect);
        EXPECT_EQ(rect, c.secondRect);
    }
}

TEST_F(CLKLayoutFlipOutsideTest, ACloneKeepsTheReservesAndStaysAnOutsideFlip)
{
    AddPage("a", 50, 20, {4, 2, 6, 0});
    int32_t width = 0;
    int32_t height = 0;
    ArrangeContext context;
    ASSERT_TRUE(flip->GetContentSize(&context, &width, &height));
    // The dynamic_cast gives null unless the clone is still an outside flip, so the next check
    // tests its runtime type.
    auto* copy = dynamic_cast<CLKLayoutFlipOutside*>(static_cast<IQXVObject*>(flip->Clone(0)));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsStacked());
    EXPECT_EQ(copy->GetReserve(0), 4);
    EXPECT_EQ(copy->GetReserve(2), 6);
    copy->Release();
}

} // namespace
