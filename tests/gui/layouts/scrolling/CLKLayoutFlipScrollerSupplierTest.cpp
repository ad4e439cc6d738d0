/*
 * Tests a flip that acts as a scroller by passing calls on to the scroller of its current child,
 * and passing that child's changes back to its own observers. The fixture fills the flip with two
 * scrollers and a plain leaf and attaches a watcher that logs each notification as text. Each test
 * arranges the flip before it scrolls or changes the child, because the scrollers get their ranges
 * from arrangement.
 */
#include "gui/layouts/scrolling/CLKLayoutFlipScrollerSupplier.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/layouts/scrolling/CLMMoveScroller.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/arrange/SeatAxisRecord.h"
#include "gui/widgets/scrolling/IGPScrollControllerImpl.h"
#include "gui/widgets/support/RootDoubles.h"
#include "gui/widgets/support/TestLayouts.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// Records what a scroller tells it, as text.
class SupplierWatcher final : public IGPScrollControllerImpl
{
public:
    void OnRangeChanged(IGPScroller*, ArrangeContext*, int32_t axis, int32_t oldRange,
                        int32_t newRange) override
    {
        told.push_back("range " + std::to_string(axis) + " " + std::to_string(oldRange) + ">" +
                       std::to_string(newRange));
    }
    void OnPositionChanged(IGPScroller*, int32_t axis, float oldPosition, float newPosition, bool) override
    {
        // Positions are cut to whole numbers to keep the text simple, so 120.0 is logged as 120.
        told.push_back("position " + std::to_string(axis) + " " +
                       std::to_string(static_cast<int>(oldPosition)) + ">" +
                       std::to_string(static_cast<int>(newPosition)));
    }
    void SyncPosition(const void*, int32_t axis, float position, int32_t range) override
    {
        told.push_back("sync " + std::to_string(axis) + " " + std::to_string(static_cast<int>(position)) +
                       " of " + std::to_string(range));
    }

    std::vector<std::string> told;
};

// Content of a fixed need.
class SuppliedContent final : public FixedLeaf
{
public:
    SuppliedContent(int32_t width, int32_t height) : FixedLeaf(nullptr, "content", width, height)
    {
        m_hookAnswer[0] = width;
        m_hookAnswer[1] = height;
    }
};

// A flip of two scrollers (content 400 x 300 and 200 x 500 in 100 x 100) and a plain leaf.
class CLKLayoutFlipScrollerSupplierTest : public WidgetTest
{
protected:
    CLKLayoutFlipScrollerSupplierTest()
    {
        top->m_context.gpWindow = &window; // a flip changes its child only in a window
        top->Adopt(flip.Get());
        // A range is the content's size less the 100 x 100 area: 300 and 200 for the first
        // scroller, 100 and 400 for the second.
        for (const auto& size : {std::pair{400, 300}, std::pair{200, 500}}) {
            RefPtr<CLMMoveScroller> scroller = MakeRef<CLMMoveScroller>(uint8_t{1}, 1u);
            // With smoothing off a scroll lands at once, so the tests can read the position right
            // after the call.
            scroller->SetSmooth(0);
            scroller->SetInnerWidget(MakeRef<SuppliedContent>(size.first, size.second).Get());
            if (IGPWidgetSeatImpl* seat = flip->InsertChild(scroller.Get(), false))
                seat->SetBothModes(kModeFill, 0);
            scrollers.push_back(scroller);
        }
        (void)flip->InsertChild(MakeRef<FixedLeaf>(nullptr, "plain", 10, 10).Get(), false);
        flip->AddObserver(&watcher);
    }
    ~CLKLayoutFlipScrollerSupplierTest() override { top->Drop(flip.Get()); }
    void Arrange()
    {
        const CGPRect area(0, 0, 100, 100);
        ArrangeWidget(flip.Get(), &area, 0, nullptr);
    }

    // The flip holds the watcher's address and the top's context holds the window's. Both are
    // declared ahead of the widgets and so are destroyed after them.
    SupplierWatcher watcher;
    RootWindow window;
    RefPtr<TestTop> top = MakeRef<TestTop>();
    RefPtr<CLKLayoutFlipScrollerSupplier> flip = MakeRef<CLKLayoutFlipScrollerSupplier>();
    std::vector<RefPtr<CLMMoveScroller>> scrollers;
};

TEST_F(CLKLayoutFlipScrollerSupplierTest, QueriesAnswerTheCurrentChildsScroller)
{
    Arrange();
    // The flip offers itself as the scroller, while GetCurrentScroller gives the child's own.
    EXPECT_EQ(flip->GetSuppliedScroller(), static_cast<IGPScroller*>(flip.Get()));
    EXPECT_EQ(flip->GetCurrentScroller(), scrollers[0]->GetScroller());
    EXPECT_EQ(watcher.told, (std::vector<std::string>{"range 0 0>300", "range 1 0>200"}))
        << "the current child's changes are passed on";
    flip->ScrollTo(nullptr, 0, 120.0f, false);
    EXPECT_FLOAT_EQ(scrollers[0]->GetPosition(0), 120.0f);
    EXPECT_EQ(watcher.told.back(), "position 0 0>120");
    // From 0 the child can move only 200 on this axis, so 50 of the 250 asked for comes back.
    EXPECT_FLOAT_EQ(flip->ScrollBy(nullptr, 1, 250.0f, false), 50.0f) << "the child's leftover";
    EXPECT_FLOAT_EQ(flip->GetPosition(1), 200.0f);
    EXPECT_EQ(flip->GetRange(0), 300);
    EXPECT_TRUE(flip->HasRange(1));
    // Position 120 in a range of 300.
    EXPECT_FLOAT_EQ(flip->GetFraction(0), 0.4f);

    // Another child's scroller is not passed on.
    watcher.told.clear();
    scrollers[1]->ScrollTo(nullptr, 1, 10.0f, false);
    EXPECT_TRUE(watcher.told.empty());
}

// Each change of child sends one sync per axis with the new child's position and range. The second
// scroller has not been arranged at that point, so it reports 0 of 0, and its real ranges follow
// with the next Arrange.
TEST_F(CLKLayoutFlipScrollerSupplierTest, AChangeTellsTheNewChildsPositionsAndRanges)
{
    Arrange();
    flip->ScrollTo(nullptr, 0, 120.0f, false);
    watcher.told.clear();
    (void)flip->SetCurrent(1, true);
    Arrange();
    EXPECT_EQ(watcher.told,
              (std::vector<std::string>{"sync 0 0 of 0", "sync 1 0 of 0", "range 0 0>100", "range 1 0>400"}))
        << "told at the change, then the new child's first arrangement";
    watcher.told.clear();
    (void)flip->SetCurrent(2, true);
    EXPECT_EQ(watcher.told, (std::vector<std::string>{"sync 0 0 of 0", "sync 1 0 of 0"}));
    EXPECT_EQ(flip->GetCurrentScroller(), nullptr);
    // The starting values here and in seat below differ from the expected answers, which proves
    // that the flip writes its outputs even without a scroller.
    float across = -1.0f;
    float down = -1.0f;
    flip->SplitStep(16, &across, &down);
    EXPECT_FLOAT_EQ(across, 0.0f);
    EXPECT_FLOAT_EQ(down, 0.0f);
    EXPECT_FLOAT_EQ(flip->ScrollBy(nullptr, 0, 10.0f, false), 0.0f) << "no scroller, nothing moves";
    EXPECT_EQ(flip->GetRange(0), 0);
    EXPECT_FALSE(flip->HasRange(0));
    int32_t seat = 7;
    EXPECT_EQ(flip->GetScrolledWidget(&seat, false), nullptr);
    EXPECT_EQ(seat, -1);
    // The first scroller kept its position and ranges while it was not current, so the sync gives
    // 120 of 300 without another arrangement.
    watcher.told.clear();
    (void)flip->SetCurrent(0, true);
    EXPECT_EQ(watcher.told, (std::vector<std::string>{"sync 0 120 of 300", "sync 1 0 of 200"}));
}

TEST_F(CLKLayoutFlipScrollerSupplierTest, ASubscriberLeavingFirstIsForgotten)
{
    {
        SupplierWatcher brief;
        brief.AddScroller(true, flip.Get());
    } // removes itself from the flip as it goes
    // Arranging and changing the child both notify the observers, so an entry left behind by brief
    // would be called after its destruction. The fixture's watcher must still be told.
    Arrange();
    (void)flip->SetCurrent(1, true);
    EXPECT_FALSE(watcher.told.empty());
}

} // namespace
