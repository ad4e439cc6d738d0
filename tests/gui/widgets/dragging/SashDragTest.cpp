/*
 * Checks how dragging a sash resizes a neighbouring seat and how far the sash may travel.
 * SashApply turns a dragged rectangle into a fixed seat length, and SashLimitRect pushes the
 * rectangle back into the range the seat allows. The ForWidget variants first find the neighbour
 * of the sash's own seat and then do the same work. Tests of the first two run on both axes by
 * swapping x and y, and they share a fixture row of seat, sash and following seat.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/widgets/arrange/SeatAxisRecord.h"
#include "gui/widgets/dragging/SashDrag.h"
#include "gui/widgets/support/TestSeats.h"

namespace {

// A layout whose seats know their neighbours in the order they were added.
class RowLayout final : public TestLayout
{
public:
    IGPWidgetSeatImpl* GetPrevSeat(IGPWidgetSeatImpl* seat) override { return Neighbour(seat, -1); }
    IGPWidgetSeatImpl* GetNextSeat(IGPWidgetSeatImpl* seat) override { return Neighbour(seat, 1); }

private:
    // Looks up the seat's position and moves by one step. From the sash at index 1, -1 leads to
    // index 0 and +1 to index 2. Stepping off either end, or asking for a seat this layout does
    // not hold, gives null.
    IGPWidgetSeatImpl* Neighbour(IGPWidgetSeatImpl* seat, int step)
    {
        auto at = std::find_if(m_seats.begin(), m_seats.end(),
                               [seat](const RefPtr<IGPWidgetSeatImpl>& held) { return held.Get() == seat; });
        if (at == m_seats.end())
            return nullptr;
        const auto index = (at - m_seats.begin()) + step;
        // The index is signed, so -1 is caught before it is used. The size is cast to keep the
        // comparison signed too.
        return index >= 0 && index < static_cast<long>(m_seats.size()) ? m_seats[index].Get() : nullptr;
    }
};

class SashDragTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        // [seat 10..60] [sash 60..64] [after 64..120], all 0..20 high, within minimum 20 and
        // maximum 80 on both axes.
        seat = layout->AddSeat(content.Get());
        sashSeat = layout->AddSeat(sash.Get());
        after = layout->AddSeat(other.Get());
        seat->SetOwnRect(CGPRect(10, 0, 60, 20));
        sashSeat->SetOwnRect(CGPRect(60, 0, 64, 20));
        after->SetOwnRect(CGPRect(64, 0, 120, 20));
        // The sash seat gets no bounds, since it is the neighbours that are resized.
        for (IGPWidgetSeatImpl* s : {seat, after}) {
            for (bool horizontal : {true, false}) {
                s->SetMinSize(horizontal, 20);
                s->SetMaxSize(horizontal, 80);
            }
        }
        // Large enough not to cut a result until a test sets a smaller one.
        settings.rect = CGPRect(0, 0, 200, 200);
    }
    // Takes its argument by value, so the caller's rectangle stays as it was.
    static CGPRect Transposed(CGPRect rect)
    {
        rect.Transpose();
        return rect;
    }

    RefPtr<RowLayout> layout = MakeRef<RowLayout>();
    RefPtr<TestWidget> content = MakeRef<TestWidget>();
    RefPtr<TestWidget> sash = MakeRef<TestWidget>();
    RefPtr<TestWidget> other = MakeRef<TestWidget>();
    // Borrowed pointers: the layout's m_seats holds the references, so these are valid as long as
    // the layout keeps its seats.
    IGPWidgetSeatImpl* seat = nullptr;
    IGPWidgetSeatImpl* sashSeat = nullptr;
    IGPWidgetSeatImpl* after = nullptr;
    SashSettings settings;
};

TEST_F(SashDragTest, ApplyFixesTheSeatWithinItsBounds)
{
    struct Case
    {
        const char* name;
        // Where the near edge of the sash ends up. The length is this less the seat's start of 10,
        // held between 20 and 80.
        int32_t draggedTo;
        bool arrange;
        int32_t fixed;
    };
    // From the start at 10, dragging to 105 asks for 95 and gets 80, dragging to 20 asks for 10
    // and gets 20, and -50 asks for -60 and also gets 20. Neighbouring cases need different
    // results, because the request count below relies on the length changing each time.
    constexpr Case kCases[] = {
        {"beyond the maximum", 10 + 95, true, 80},
        {"below the minimum", 10 + 10, false, 20},
        {"between", 10 + 55, false, 55},
        {"before the seat's start", -50, false, 20},
        {"at the far end of the range", INT32_MAX, false, 80},
    };
    for (bool horizontal : {true, false}) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(c.name) + (horizontal ? " horizontally" : " vertically"));
            settings.horizontal = horizontal;
            settings.requestArrange = c.arrange;
            seat->SetOwnRect(horizontal ? CGPRect(10, 0, 60, 20) : CGPRect(0, 10, 20, 60));
            // Adding the sash width of 4 to INT32_MAX would overflow, so that case uses a
            // rectangle without width.
            const CGPRect along(c.draggedTo, 0, c.draggedTo == INT32_MAX ? c.draggedTo : c.draggedTo + 4, 20);
            const CGPRect dragged = horizontal ? along : Transposed(along);
            // The counter keeps growing over the cases, so the check compares with its value
            // before the call.
            const int drops = content->m_sizeCacheDrops;
            layout->m_requests.clear();
            EXPECT_TRUE(SashApply(seat, nullptr, &dragged, settings));
            const uint8_t axis = horizontal ? 0 : 1;
            EXPECT_EQ(seat->GetArrangeType(axis), kModeFixed);
            EXPECT_EQ(seat->GetFixedValue(axis), c.fixed);
            EXPECT_EQ(content->m_sizeCacheDrops, drops + 1);
            // Each case changes the length: the seat asks for the layout's arrangement, and the
            // flag asks once more.
            EXPECT_EQ(std::count(layout->m_requests.begin(), layout->m_requests.end(), kRequestArrange),
                      c.arrange ? 2 : 1);
        }
    }
    // Without a seat the answer is false, even with the rectangle null as well.
    EXPECT_FALSE(SashApply(nullptr, nullptr, nullptr, settings));
}

TEST_F(SashDragTest, ApplyTowardsTheNextSeatMeasuresFromItsFarEdgeAndKeepsTheSettingsLength)
{
    settings.towardsNext = true;
    const CGPRect dragged(66, 0, 70, 20);
    // In this direction the length runs from the sash's far edge to the seat's far edge: 120 - 70
    // = 50.
    EXPECT_TRUE(SashApply(after, nullptr, &dragged, settings));
    EXPECT_EQ(after->GetFixedValue(0), 50);
    // A length in the settings takes precedence over the one measured from the rectangle, which is
    // the same as before.
    settings.length = 30;
    EXPECT_TRUE(SashApply(after, nullptr, &dragged, settings));
    EXPECT_EQ(after->GetFixedValue(0), 30);
}

TEST_F(SashDragTest, TheLimitKeepsTheSashWithinTheSeatsRange)
{
    struct Case
    {
        const char* name;
        CGPRect dragged;
        // When set, the edges across the drag are taken from the seat, so 5..15 becomes 0..20.
        bool keep;
        // With 0 the seat's maximum sets the end. Otherwise this is the end position itself, not a
        // length from the seat's start: 50 stops the sash at 46..50.
        int32_t length;
        // The sash keeps its width of 4 when it is pushed back: with the end at 90 it lies at
        // 86..90, and with the start at 30 at 30..34. A reversed rectangle is put in order first,
        // so 99..95 gives the same as 95..99.
        CGPRect limited;
    };
    // The seat starts at 10: the range runs from 30 to 90, or to the settings' length.
    const Case kCases[] = {
        {"beyond the end", CGPRect(95, 5, 99, 15), false, 0, CGPRect(86, 5, 90, 15)},
        {"before the start", CGPRect(0, 5, 4, 15), false, 0, CGPRect(30, 5, 34, 15)},
        {"inside", CGPRect(40, 5, 44, 15), false, 0, CGPRect(40, 5, 44, 15)},
        {"cross edges kept", CGPRect(40, 5, 44, 15), true, 0, CGPRect(40, 0, 44, 20)},
        {"the settings' end", CGPRect(60, 5, 64, 15), false, 50, CGPRect(46, 5, 50, 15)},
        {"left > right", CGPRect(99, 15, 95, 5), false, 0, CGPRect(86, 5, 90, 15)},
    };
    for (bool horizontal : {true, false}) {
        settings.horizontal = horizontal;
        seat->SetOwnRect(horizontal ? CGPRect(10, 0, 60, 20) : CGPRect(0, 10, 20, 60));
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(c.name) + (horizontal ? " horizontally" : " vertically"));
            settings.keepCrossEdges = c.keep;
            settings.length = c.length;
            CGPRect rect = horizontal ? c.dragged : Transposed(c.dragged);
            SashLimitRect(seat, nullptr, &rect, settings);
            EXPECT_EQ(rect, horizontal ? c.limited : Transposed(c.limited));
        }
    }
    // The settings' rectangle cuts the result.
    settings.horizontal = true;
    seat->SetOwnRect(CGPRect(10, 0, 60, 20));
    settings.length = 0;
    settings.keepCrossEdges = false;
    settings.rect = CGPRect(0, 0, 88, 10);
    CGPRect rect(95, 5, 99, 15);
    // The sash is first moved to 86..90 and then cut at 88 and at a bottom of 10, so it ends up
    // narrower instead of being moved further.
    SashLimitRect(seat, nullptr, &rect, settings);
    EXPECT_EQ(rect, CGPRect(86, 5, 88, 10));
    // Without a seat the rectangle is left alone.
    SashLimitRect(nullptr, nullptr, &rect, settings);
    EXPECT_EQ(rect, CGPRect(86, 5, 88, 10));
}

TEST_F(SashDragTest, TheWidgetsNeighbourInTheSameLayoutIsResized)
{
    const CGPRect dragged(10 + 95, 0, 10 + 99, 20);
    // The settings do not point towards the next seat yet, so the one before the sash is resized:
    // 105 - 10 = 95, held at 80.
    EXPECT_TRUE(SashApplyForWidget(layout.Get(), sash.Get(), nullptr, &dragged, &settings));
    EXPECT_EQ(seat->GetFixedValue(0), 80);
    EXPECT_NE(after->GetArrangeType(0), kModeFixed);
    settings.towardsNext = true;
    const CGPRect back(90, 0, 94, 20);
    // Now the seat after the sash is resized, from its far edge: 120 - 94 = 26.
    EXPECT_TRUE(SashApplyForWidget(layout.Get(), sash.Get(), nullptr, &back, &settings));
    EXPECT_EQ(after->GetFixedValue(0), 26);
    CGPRect rect(0, 5, 4, 15);
    EXPECT_TRUE(SashLimitRectForWidget(layout.Get(), sash.Get(), nullptr, &rect, &settings));
    // The start of the seat after the sash plus its minimum: 64 + 20 = 84.
    EXPECT_EQ(rect.left, 84);

    // Seated, the layout gives its cross-axis edges and, with the span flag, the end.
    RefPtr<TestLayout> parent = MakeRef<TestLayout>();
    // The layout now has a rectangle within a parent, which the next call copies into the
    // settings.
    parent->AddSeat(layout.Get())->SetOwnRect(CGPRect(0, 3, 100, 17));
    settings.measureSpans = true;
    rect = CGPRect(120, 0, 124, 20);
    EXPECT_TRUE(SashLimitRectForWidget(layout.Get(), sash.Get(), nullptr, &rect, &settings));
    // The settings are output as well as input: the cross edges 3..17 come from the layout while
    // 0..200 along the drag stays.
    EXPECT_EQ(settings.rect, CGPRect(0, 3, 200, 17));
    EXPECT_EQ(settings.length, 100);
    // The new end of 100 holds the sash at 96..100, and the settings' rectangle cuts its top and
    // bottom to 3..17.
    EXPECT_EQ(rect, CGPRect(96, 3, 100, 17));

    // No neighbour, another layout, no seat: nothing changes.
    RefPtr<RowLayout> elsewhere = MakeRef<RowLayout>();
    rect = CGPRect(1, 2, 3, 4);
    // The sash is seated in another layout than the one passed, so its neighbours do not count.
    EXPECT_FALSE(SashApplyForWidget(elsewhere.Get(), sash.Get(), nullptr, &dragged, &settings));
    EXPECT_FALSE(SashLimitRectForWidget(elsewhere.Get(), sash.Get(), nullptr, &rect, &settings));
    // The settings still point towards the next seat, and this widget sits in the last one.
    EXPECT_FALSE(SashApplyForWidget(layout.Get(), other.Get(), nullptr, &dragged, &settings));
    RefPtr<TestWidget> unseated = MakeRef<TestWidget>();
    EXPECT_FALSE(SashLimitRectForWidget(layout.Get(), unseated.Get(), nullptr, &rect, &settings));
    // Null settings are accepted here because there is no widget to work on.
    EXPECT_FALSE(SashLimitRectForWidget(nullptr, nullptr, nullptr, &rect, nullptr));
    EXPECT_EQ(rect, CGPRect(1, 2, 3, 4));
}

} // namespace
