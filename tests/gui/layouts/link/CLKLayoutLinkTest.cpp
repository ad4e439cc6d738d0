/*
 * Checks a widget that draws a connection between two other widgets without taking any room
 * itself. On a draw the link asks its provider for a painter and passes it a bag with both widgets
 * and their rectangles in window coordinates; the spy painter copies these out for the test to
 * compare. The fixture nests the two leaves in separate branches, so correct rectangles need the
 * offsets of each level added up. The link does not keep its widgets alive: it watches them
 * through weak slots, which the last test counts.
 */
#include "gui/layouts/link/CLKLayoutLink.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BD/IBDPropBag.h"
#include "GP/PainterContext.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/fore/CLKLayoutFore.h"
#include "gui/painting/lookup/CLQPainterImpl.h"
#include "gui/painting/support/PainterDoubles.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/registry/CWidgetWeakSlots.h"
#include "gui/widgets/support/TestLayouts.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// A "link" painter that records the parameters of each draw.
class LinkSpyPainter final : public CLQPainterImpl<IGPPainter>
{
public:
    LinkSpyPainter() : CLQPainterImpl("link", "link") {}

    void Draw(IGPSurface*, const CGPRect* rect, PainterContext* context) override
    {
        ++draws;
        drawnRect = *rect;
        owner = context->widget;
        IBDPropBag* bag = context->params;
        // The bag is read during the call and its contents are kept, so the test can compare them
        // once the draw is over.
        widgets[0] = bag->GetObject("widget1");
        widgets[1] = bag->GetObject("widget2");
        (void)bag->GetRect("rect1", rects[0]);
        (void)bag->GetRect("rect2", rects[1]);
    }

    int draws = 0;
    CGPRect drawnRect;
    IGPWidget* owner = nullptr;
    IQXVObject* widgets[2] = {nullptr, nullptr};
    CGPRect rects[2];
};

// A window of fore layouts: two branches at (10, 10) and (100, 20), each holding a
// 40 x 20 leaf at (5, 5).
class CLKLayoutLinkTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        const CGPPoint corners[2] = {{10, 10}, {100, 20}};
        for (int index = 0; index < 2; ++index) {
            branches[index] = MakeRef<CLKLayoutFore>();
            leaves[index] = MakeRef<FixedLeaf>(nullptr, index == 0 ? "A" : "B", 40, 20);
            IGPWidgetSeatImpl* leafSeat = branches[index]->InsertChild(leaves[index].Get(), false);
            branches[index]->SetSeatPosition(leafSeat, 5, 5);
            IGPWidgetSeatImpl* branchSeat = top->InsertChild(branches[index].Get(), false);
            top->SetSeatRect(branchSeat, corners[index].x, corners[index].y, 80, 60);
        }
        const CGPRect area(0, 0, 300, 200);
        // The window rectangles come from this arrangement, so it has to run before a link is
        // drawn.
        ArrangeWidget(top.Get(), &area, 0, nullptr);
        provider.answer = &painter;
        link->SetFirstProvider(&provider);
    }
    void TearDown() override
    {
        // The provider is a plain member of the fixture, so the link lets go of it before the base
        // class tears down.
        link->SetFirstProvider(nullptr);
        WidgetTest::TearDown();
    }
    bool Draw()
    {
        WidgetDrawContext context;
        return link->Draw(&spy, &context);
    }

    SpySurface spy;
    LinkSpyPainter painter;
    LoggingProvider provider;
    RefPtr<CLKLayoutFore> top = MakeRef<CLKLayoutFore>();
    RefPtr<CLKLayoutFore> branches[2];
    RefPtr<FixedLeaf> leaves[2];
    RefPtr<CLKLayoutLink> link = MakeRef<CLKLayoutLink>(nullptr, nullptr);
};

TEST_F(CLKLayoutLinkTest, ThePainterGetsBothWidgetsWithTheirWindowRectangles)
{
    (void)link->SetWidget1(leaves[0].Get());
    (void)link->SetWidget2(leaves[1].Get());
    EXPECT_TRUE(Draw());
    ASSERT_EQ(painter.draws, 1);
    // The casts bring the leaves to the same base pointer type that the bag answers, so that
    // identity can be compared.
    EXPECT_EQ(painter.widgets[0], static_cast<IQXVObject*>(leaves[0].Get()));
    EXPECT_EQ(painter.widgets[1], static_cast<IQXVObject*>(leaves[1].Get()));
    // Corner plus inner offset: 10 + 5 gives 15, and 15 + 40 by 15 + 20 gives the far corner (55,
    // 35). The second leaf starts at 100 + 5 and 20 + 5.
    EXPECT_EQ(painter.rects[0], CGPRect(15, 15, 55, 35));
    EXPECT_EQ(painter.rects[1], CGPRect(105, 25, 145, 45));
    // The rectangle handed to the painter is that of the first widget, not one enclosing both.
    EXPECT_EQ(painter.drawnRect, CGPRect(15, 15, 55, 35));
    EXPECT_EQ(painter.owner, static_cast<IGPWidget*>(link.Get()));
    EXPECT_EQ(provider.log, (std::vector<std::string>{"link||0"}));
}

TEST_F(CLKLayoutLinkTest, AnUnsetWidgetDrawsNothingAndTheLinkTakesNoRoom)
{
    EXPECT_FALSE(Draw());
    (void)link->SetWidget1(leaves[0].Get());
    EXPECT_FALSE(Draw());
    (void)link->SetWidget2(leaves[1].Get());
    WidgetDrawContext context;
    // Both widgets are set by now, so the null surface alone is what stops this draw.
    EXPECT_FALSE(link->Draw(nullptr, &context));
    EXPECT_EQ(painter.draws, 0);

    // Starting at -1 shows that the zeros were really written.
    int32_t width = -1;
    int32_t height = -1;
    link->MeasureSize(nullptr, &width, &height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    link->SetVisibility(0);
    // The request for 0 is not taken over; the link stays at 3.
    EXPECT_EQ(link->GetVisibility(), 3);
}

// A linked widget that goes clears the link's slot: the next draw reads nothing freed.
TEST_F(CLKLayoutLinkTest, TheLinkSurvivesItsWidgets)
{
    RefPtr<FixedLeaf> doomed = MakeRef<FixedLeaf>(nullptr, "D", 5, 5);
    (void)link->SetWidget1(doomed.Get());
    (void)link->SetWidget2(leaves[1].Get());
    // This was the only reference the test held, and the leaf goes with it even though the link
    // still pointed there. The second widget stays set, so the empty first slot alone prevents the
    // draw.
    doomed = nullptr;
    EXPECT_EQ(link->GetWidget1(), nullptr);
    EXPECT_FALSE(Draw());
    EXPECT_EQ(painter.draws, 0);

    // Relinking and the link's own end stop the watching.
    CWidgetWeakSlots* slots = GetWidgetRegistry()->GetWeakSlots(false);
    ASSERT_NE(slots, nullptr);
    EXPECT_EQ(slots->CountSlots(leaves[1].Get()), 1);
    // The setter answers the widget it replaces, and the watch moves from the old widget to the
    // new one.
    EXPECT_EQ(link->SetWidget2(leaves[0].Get()), leaves[1].Get());
    EXPECT_EQ(slots->CountSlots(leaves[1].Get()), 0);
    EXPECT_EQ(slots->CountSlots(leaves[0].Get()), 1);
    RefPtr<IGPWidgetImpl> copy = RefPtr<IGPWidgetImpl>::Adopt(static_cast<IGPWidgetImpl*>(link->Clone(1)));
    ASSERT_TRUE(copy);
    // The clone watches the widget with a slot of its own, so the count rises to 2 until the copy
    // is released.
    EXPECT_EQ(slots->CountSlots(leaves[0].Get()), 2);
    copy = nullptr;
    link->SetFirstProvider(nullptr);
    link = nullptr;
    EXPECT_EQ(slots->CountSlots(leaves[0].Get()), 0);
    // TearDown calls the link, so a new one must be in place by the end. Naming one widget twice
    // takes two slots, one for each end.
    link = MakeRef<CLKLayoutLink>(leaves[0].Get(), leaves[0].Get());
    EXPECT_EQ(slots->CountSlots(leaves[0].Get()), 2);
}

} // namespace
