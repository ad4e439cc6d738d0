#include "gui/layouts/text/rich/CLQRichBox.h"

#include <climits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"
#include "gui/widgets/support/TestArrange.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

class CLQRichBoxTest : public WidgetTest
{
};

TEST_F(CLQRichBoxTest, LineValuesAreZeroPastTheCount)
{
    RefPtr<CLQRichBox> box = MakeRef<CLQRichBox>();
    for (int32_t index : {0, 5, -1, INT_MIN, INT_MAX})
        EXPECT_EQ(box->GetLineValue(index), 0) << index;
    box->GetLineValues() = {7, 0xFFFF};
    EXPECT_EQ(box->GetLineValue(0), 7);
    EXPECT_EQ(box->GetLineValue(1), 0xFFFF);
    EXPECT_EQ(box->GetLineValue(2), 0);
}

TEST_F(CLQRichBoxTest, StartsWithItsOwnLayouterAndAClearedBlock)
{
    RefPtr<CLQRichBox> box = MakeRef<CLQRichBox>();
    EXPECT_NE(dynamic_cast<CLQRichBoxLayouterDefault*>(box->GetLayouter()), nullptr);
    for (int i = 0; i < CLQRichBox::kBlockWords; ++i)
        EXPECT_EQ(box->GetLayoutBlock()[i], 0u);
    EXPECT_EQ(box->GetElementStart(), -1);
    EXPECT_TRUE(box->GetElements().empty());

    box->GetLayoutBlock()[8] = 42;
    box->GetLineValues() = {3};
    RefPtr<CLQRichBox> copy = RefPtr<CLQRichBox>::Adopt(static_cast<CLQRichBox*>(box->Clone(0)));
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->GetLayouter(), box->GetLayouter()) << "each box frees its own";
    EXPECT_NE(dynamic_cast<CLQRichBoxLayouterDefault*>(copy->GetLayouter()), nullptr);
    EXPECT_EQ(copy->GetLayoutBlock()[8], 42u);
    EXPECT_EQ(copy->GetLineValue(0), 3);
}

// The box's own wrap settings reach its layouter: five children 30 x 10 measure as one
// line, two a line or lines of at most 100 px, and a clone wraps as its source.
TEST_F(CLQRichBoxTest, TheWrapSettingsReachTheLayouter)
{
    struct Case
    {
        const char* name;
        uint8_t mode;
        int32_t count;
        int16_t interval;
        int32_t width;
        int32_t height;
    };
    const Case cases[] = {
        {"one line", 0, 0, 0, 150, 10},
        {"two a line", 1, 2, 0, 60, 30},
        {"at 100 px", 2, 100, 0, 90, 20},
        {"at 100 px, 5 px between lines", 2, 100, 5, 90, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<CLQRichBox> box = MakeRef<CLQRichBox>();
        std::vector<RefPtr<SizedLeaf>> leaves;
        for (int i = 0; i < 5; ++i) {
            leaves.push_back(MakeRef<SizedLeaf>(30, 10));
            ASSERT_NE(box->InsertChild(leaves.back().Get(), false), nullptr);
        }
        box->SetWrap(c.mode, c.count);
        box->SetLineInterval(c.interval);
        ArrangeContext context;
        int32_t size[2] = {-1, -1};
        EXPECT_TRUE(box->GetContentSize(&context, &size[0], &size[1]));
        EXPECT_EQ(size[0], c.width);
        EXPECT_EQ(size[1], c.height);
        RefPtr<CLQRichBox> copy = RefPtr<CLQRichBox>::Adopt(static_cast<CLQRichBox*>(box->Clone(0)));
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->GetWrapMode(), c.mode);
        EXPECT_EQ(copy->GetWrapCount(), c.count);
        EXPECT_EQ(copy->GetLineInterval(), c.interval);
    }
}

// A column at the width holding a rich box of five children 30 x 10 (its width filling the
// column) and a 10 x 5 marker under it.
struct RichColumn
{
    RichColumn(uint8_t mode, int32_t count)
    {
        boxSeat = column->InsertChild(box.Get(), false);
        boxSeat->SetHorzMode(7, 0);
        markerSeat = column->InsertChild(marker.Get(), false);
        for (int i = 0; i < 5; ++i) {
            leaves.push_back(MakeRef<SizedLeaf>(30, 10));
            seats.push_back(box->InsertChild(leaves.back().Get(), false));
        }
        box->SetWrap(mode, count);
    }
    void Arrange(int32_t width)
    {
        const CGPRect rect(0, 0, width, 200);
        ArrangeWidget(column.Get(), &rect, 0, nullptr);
    }
    CGPRect RectOf(IGPWidgetSeatImpl* seat)
    {
        CGPRect rect;
        seat->GetOwnRect(&rect);
        return rect;
    }
    // The children's measures since the last call.
    int TakeMeasures()
    {
        int measures = 0;
        for (const RefPtr<SizedLeaf>& leaf : leaves)
            measures += std::exchange(leaf->m_measures, 0);
        return measures;
    }

    RefPtr<CLKLayoutBox> column = MakeRef<CLKLayoutBox>(uint8_t{1}, 1u);
    RefPtr<CLQRichBox> box = MakeRef<CLQRichBox>();
    RefPtr<SizedLeaf> marker = MakeRef<SizedLeaf>(10, 5);
    std::vector<RefPtr<SizedLeaf>> leaves;
    IGPWidgetSeatImpl* boxSeat = nullptr;
    IGPWidgetSeatImpl* markerSeat = nullptr;
    std::vector<IGPWidgetSeatImpl*> seats;
};

// A box that wraps at the width it is given ("size" and "autofit_size" without a count)
// takes the height of its lines in a column arranged at that width, the marker under it
// starting where its lines end; so does one given a new width.
TEST_F(CLQRichBoxTest, ABoxWrappingAtItsWidthTakesTheHeightOfItsLines)
{
    struct Case
    {
        const char* name;
        uint8_t mode;
        int32_t width;
        int32_t height;
        CGPRect fourth; // the fourth child's rectangle in the box
    };
    const Case cases[] = {
        {"size at 100", 2, 100, 20, CGPRect(0, 10, 30, 20)},
        {"size at 50", 2, 50, 50, CGPRect(0, 30, 30, 40)},
        {"size at 200: one line", 2, 200, 10, CGPRect(90, 0, 120, 10)},
        {"autofit_size at 100", 3, 100, 20, CGPRect(0, 10, 30, 20)},
        {"autofit_size at 50", 3, 50, 50, CGPRect(0, 30, 30, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const int32_t before : {0, 70}) {
            SCOPED_TRACE(before != 0 ? "after an arrangement at 70" : "first arrangement");
            RichColumn rich(c.mode, 0);
            if (before != 0)
                rich.Arrange(before);
            rich.Arrange(c.width);
            EXPECT_EQ(rich.RectOf(rich.boxSeat).Height(), c.height);
            EXPECT_EQ(rich.RectOf(rich.markerSeat).top, c.height) << "the marker under the lines";
            EXPECT_EQ(rich.RectOf(rich.seats[3]), c.fourth);
        }
    }
}

// Arranged again at the same width, a box wrapping at its width measures its children as
// often as one of the same mode wrapping at a count of pixels: it builds no lines the
// count does not.
TEST_F(CLQRichBoxTest, ArrangingAgainAtTheSameWidthBuildsNoExtraLines)
{
    for (const uint8_t mode : {uint8_t{2}, uint8_t{3}}) {
        SCOPED_TRACE(int{mode});
        RichColumn atWidth(mode, 0);
        RichColumn atCount(mode, 100);
        for (RichColumn* rich : {&atWidth, &atCount}) {
            rich->Arrange(100);
            (void)rich->TakeMeasures();
            rich->Arrange(100);
        }
        EXPECT_EQ(atWidth.RectOf(atWidth.boxSeat).Height(), 20);
        EXPECT_EQ(atWidth.TakeMeasures(), atCount.TakeMeasures());
    }
}

} // namespace
