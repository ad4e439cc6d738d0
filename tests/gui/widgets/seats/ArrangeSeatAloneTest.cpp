/*
 * Checks ArrangeSeatAlone, which places a single seat in a given rectangle using a horizontal and
 * a vertical recorder. A leaf widget in the seat logs each arrange pass as text, so one comparison
 * covers pass order, scale, missing window and parent, and rectangle. The seat's own rectangle is
 * then read back to confirm the placement. A second test passes null for each argument in turn and
 * expects the seat to stay unplaced.
 */
#include "gui/widgets/seats/ArrangeSeatAlone.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/CSeatRecorderNormal.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// A leaf that records the pass entries it ran with the context's percents, window and
// rectangle.
class PassLeaf final : public TestWidget
{
public:
    void DoHorzArrange(ArrangeContext* context, ArrangeContext* parent) override
    {
        Record("h", context, parent);
    }
    void DoVertArrange(ArrangeContext* context, ArrangeContext* parent) override
    {
        Record("v", context, parent);
    }

    std::vector<std::string> m_log;

private:
    void Record(const char* pass, ArrangeContext* context, ArrangeContext* parent)
    {
        // The " no window" mark needs both window pointers to be null; if either is set, the entry
        // lacks it and the comparison fails.
        m_log.push_back(
            std::string(pass) + " " + std::to_string(context->scale[0]) + "/" +
            std::to_string(context->scale[1]) +
            (context->windowContext == nullptr && context->gpWindow == nullptr ? " no window" : "") +
            (parent == nullptr ? " no parent" : "") + " (" + std::to_string(context->rect.left) + "," +
            std::to_string(context->rect.top) + "," + std::to_string(context->rect.right) + "," +
            std::to_string(context->rect.bottom) + ")");
    }
};

class ArrangeSeatAloneTest : public WidgetTest
{
};

TEST_F(ArrangeSeatAloneTest, RunsTheSeatsStepsInTheRectangleWithoutAWindow)
{
    auto leaf = MakeRef<PassLeaf>();
    auto owner = MakeRef<TestWidget>();
    auto seat = RefPtr<IGPWidgetSeatImpl>::Adopt(new IGPWidgetSeatImpl(owner.Get(), 1));
    seat->SetWidget(leaf.Get());
    // Both placements share these recorders, so the second also shows that the first one's spans
    // do not stick.
    CSeatRecorderNormal horizontal(true);
    CSeatRecorderNormal vertical(false);
    const CGPRect rect(0, 0, 40, 20);
    ArrangeSeatAlone(seat.Get(), &horizontal, &vertical, &rect);
    EXPECT_EQ(leaf->m_log, (std::vector<std::string>{"h 100/100 no window no parent (0,0,40,20)",
                                                     "v 100/100 no window no parent (0,0,40,20)"}));
    CGPRect placed;
    seat->GetOwnRect(&placed);
    EXPECT_EQ(placed, rect);

    // Moved elsewhere, the seat is placed again.
    leaf->m_log.clear();
    const CGPRect moved(5, 7, 25, 37);
    ArrangeSeatAlone(seat.Get(), &horizontal, &vertical, &moved);
    seat->GetOwnRect(&placed);
    EXPECT_EQ(placed, moved);
    // The log was emptied before this call, so two entries mean the passes ran again for the new
    // rectangle.
    EXPECT_EQ(leaf->m_log.size(), 2u);
    // Detaches the leaf while leaf, owner and seat are all still alive.
    seat->ClearChild();
}

TEST_F(ArrangeSeatAloneTest, NullArgumentsDoNothing)
{
    CSeatRecorderNormal horizontal(true);
    CSeatRecorderNormal vertical(false);
    const CGPRect rect(0, 0, 40, 20);
    ArrangeSeatAlone(nullptr, &horizontal, &vertical, &rect);
    auto owner = MakeRef<TestWidget>();
    auto seat = RefPtr<IGPWidgetSeatImpl>::Adopt(new IGPWidgetSeatImpl(owner.Get(), 1));
    ArrangeSeatAlone(seat.Get(), nullptr, &vertical, &rect);
    ArrangeSeatAlone(seat.Get(), &horizontal, nullptr, &rect);
    ArrangeSeatAlone(seat.Get(), &horizontal, &vertical, nullptr);
    // Starts non-empty so that the comparison fails if GetOwnRect writes nothing.
    CGPRect placed(1, 1, 1, 1);
    seat->GetOwnRect(&placed);
    EXPECT_EQ(placed, CGPRect());
}

} // namespace
