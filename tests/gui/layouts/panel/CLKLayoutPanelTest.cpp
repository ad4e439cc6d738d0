/*
 * Checks how a panel layout places its children, by a rectangle set on the seat or by the leaf's
 * own size, adjusted by rules pushed on the seat. The fixture inserts leaves, arranges the panel
 * in a fixed 200 x 100 area and reads the seat rectangles back; a pushed rule shows there once the
 * panel is arranged again. Seats of another panel, copies of a panel and the ownership of its
 * layouter are covered too.
 */
#include "gui/layouts/panel/CLKLayoutPanel.h"

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/layouts/panel/CWidgetSeatPanelNodeUserPtr.h"
#include "gui/layouts/support/LayoutDoubles.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/layouters/CLQPanelLayouterDefault.h"
#include "gui/widgets/support/TestArrange.h"

namespace {

const CGPRect kPanelArea{0, 0, 200, 100};

class CLKLayoutPanelTest : public WidgetTest
{
protected:
    IGPWidgetSeatImpl* Add(const char* name, int32_t width, int32_t height, bool userPointer = false)
    {
        leaves.push_back(MakeRef<DrawnLeaf>(&drawn, name, width, height));
        return panel->InsertChild(leaves.back().Get(), userPointer);
    }
    void Arrange() { ArrangeWidget(panel.Get(), &kPanelArea, 0, nullptr); }

    // Declared first so that it is destroyed last: the leaves are given a pointer to this log.
    DrawLog drawn;
    RefPtr<CLKLayoutPanel> panel = MakeRef<CLKLayoutPanel>(1u);
    std::vector<RefPtr<DrawnLeaf>> leaves;
};

TEST_F(CLKLayoutPanelTest, ChildrenStandAtTheirRectanglesOrTheirCornerWithTheirSize)
{
    IGPWidgetSeatImpl* set = Add("A", 40, 20);
    IGPWidgetSeatImpl* measured = Add("B", 30, 12);
    panel->SetSeatRect(set, CGPRect(10, 10, 70, 50));
    // The set rectangle wins over the leaf's 30 x 12, even though it is only 1 x 1.
    panel->SetSeatRect(measured, CGPRect(100, 5, 101, 6));
    // A seat without a set rectangle stands at its corner (the origin) with its size.
    IGPWidgetSeatImpl* free = Add("C", 25, 15);
    Arrange();
    EXPECT_EQ(RectOf(set), CGPRect(10, 10, 70, 50));
    EXPECT_EQ(RectOf(measured), CGPRect(100, 5, 101, 6));
    EXPECT_EQ(RectOf(free), CGPRect(0, 0, 25, 15));
    int32_t width = 0;
    int32_t height = 0;
    // The size reaches to the farthest right and bottom edges, which may come from different
    // seats: 101 from B and 50 from A.
    panel->MeasureSize(nullptr, &width, &height);
    EXPECT_EQ(width, 101);
    EXPECT_EQ(height, 50);

    // A rule pushed on a seat is applied by the layouter: right = panel width - 20.
    panel->AddSeatRule(free, 2, 20);
    Arrange();
    // Only the right edge moves, to 200 - 20 = 180; the height stays the leaf's 15.
    EXPECT_EQ(RectOf(free), CGPRect(0, 0, 180, 15));
    // The newest rule comes first; the left edge follows it.
    panel->AddSeatRule(free, 0, 150);
    Arrange();
    EXPECT_EQ(RectOf(free), CGPRect(150, 0, 180, 15));
    CGPRect stored;
    EXPECT_TRUE(panel->GetSeatRect(set, &stored));
    EXPECT_EQ(stored, CGPRect(10, 10, 70, 50));

    SpySurface spy;
    WidgetDrawContext context;
    context.clip = kPanelArea;
    context.rect = kPanelArea;
    (void)panel->DrawInRect(&spy, &kPanelArea, &context);
    EXPECT_EQ(drawn, (DrawLog{"A", "B", "C"}));
}

TEST_F(CLKLayoutPanelTest, BadSeatsAndUserPointerSeats)
{
    RefPtr<CLKLayoutPanel> other = MakeRef<CLKLayoutPanel>(1u);
    RefPtr<DrawnLeaf> stranger = MakeRef<DrawnLeaf>(&drawn, "X", 5, 5);
    IGPWidgetSeatImpl* foreign = other->InsertChild(stranger.Get(), false);
    for (IGPWidgetSeatImpl* bad : {static_cast<IGPWidgetSeatImpl*>(nullptr), foreign}) {
        panel->AddSeatRule(bad, 0, 1);
        panel->SetSeatRect(bad, CGPRect(1, 1, 2, 2));
        CGPRect untouched(7, 7, 7, 7);
        EXPECT_FALSE(panel->GetSeatRect(bad, &untouched));
        EXPECT_EQ(untouched, CGPRect(7, 7, 7, 7));
    }
    // The rule pushed through the wrong panel must not have landed on the other panel's seat.
    EXPECT_EQ(static_cast<CWidgetSeatPanelNode*>(foreign)->GetRuleCount(), 0);

    auto* seat = dynamic_cast<CWidgetSeatPanelNodeUserPtr*>(Add("A", 10, 10, true));
    ASSERT_NE(seat, nullptr);
    seat->SetUserValue(5);
    EXPECT_EQ(seat->GetUserValue(), 5u);
    // Unknown rule kinds are kept and ignored by the layouter.
    for (int kind = 0; kind < 256; ++kind)
        panel->AddSeatRule(seat, static_cast<uint8_t>(kind), 0xFFFF);
    // Each push adds an entry, so the 256 kinds give 256 rules.
    EXPECT_EQ(seat->GetRuleCount(), 256);
    Arrange();
    RefPtr<IGPWidgetImpl> copy = RefPtr<IGPWidgetImpl>::Adopt(static_cast<IGPWidgetImpl*>(panel->Clone(1)));
    ASSERT_TRUE(copy);
    auto* copied =
        dynamic_cast<CWidgetSeatPanelNodeUserPtr*>(static_cast<CLKLayoutPanel*>(copy.Get())->GetFirstSeat());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetRuleCount(), 256);
    EXPECT_EQ(copied->GetUserValue(), 5u);
    uint8_t kind = 0;
    uint16_t value = 0;
    EXPECT_TRUE(copied->GetAnchor(0, &kind, &value));
    // Index 0 is the newest rule, so the copy must keep the order: kind 255 was pushed last.
    EXPECT_EQ(kind, 255);
    EXPECT_FALSE(copied->GetAnchor(256, &kind, &value));
    EXPECT_FALSE(copied->GetAnchor(-1, &kind, &value));
}

TEST_F(CLKLayoutPanelTest, ALayouterHandedInIsNeverFreed)
{
    IGPLayouterPanel* made = panel->GetLayouter();
    panel->SetLayouter(made);
    EXPECT_TRUE(panel->OwnsLayouter());
    CLQPanelLayouterDefault outside;
    panel->SetLayouter(&outside);
    EXPECT_FALSE(panel->OwnsLayouter());
    // The layouter lives on the stack and ends before the fixture's panel does, so the panel has
    // to let go of it here.
    panel->SetLayouter(nullptr);
}

} // namespace
