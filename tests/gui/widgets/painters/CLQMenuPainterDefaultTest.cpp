/*
 * Checks which colours a menu painter picks and which calls it makes on the surface. DrawItem
 * hands the painter a state record and returns what a recording surface saw, so the tests compare
 * call text rather than pixels. The colour set follows from the position of the seat that holds
 * the widget, which is why the fixture joins the two before drawing. Opacity is asked separately
 * and depends on the colour a widget reports through ReportState.
 */
#include "gui/widgets/painters/CLQMenuPainterDefault.h"

#include <gtest/gtest.h>

#include "GP/PainterContext.h"
#include "GP/WidgetStateRecord.h"
#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQValue.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/widgets/seats/CWidgetSeatArrayNode.h"
#include "gui/widgets/support/TestSeats.h"

namespace {

using Calls = SpySurface::Calls;

// A menu item in the seat at position 3 of a layout; three colour sets, of which set 0 is
// the defaults.
class CLQMenuPainterDefaultTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        // Position 3 with three sets gives index 3 % 3 = 0. Sets 1 and 2 each get one colour of
        // their own below, so a wrong index shows in the drawn text.
        seat->SetPosition(3);
        seat->SetWidget(item.Get());
        painter.SetSetCount(3);
        painter.SetOutline(1, 0xFF111111);
        painter.SetSelectionFill(2, 0xFF222222);
    }
    // Runs before the members are destroyed, so the seat lets the item go while both still exist.
    void TearDown() override { seat->ClearChild(); }

    Calls DrawItem(uint8_t selected, uint8_t mouse, IGPWidget* widget)
    {
        WidgetStateRecord state;
        state.selected = selected;
        state.mouseState = mouse;
        PainterContext context{0, widget, &state, nullptr, nullptr};
        SpySurface spy;
        const CGPRect rect(0, 0, 40, 20);
        painter.Draw(&spy, &rect, &context);
        return spy.calls;
    }

    RefPtr<TestLayout> layout = MakeRef<TestLayout>();
    RefPtr<RecordingWidget> item = MakeRef<RecordingWidget>();
    RefPtr<CWidgetSeatArrayNode> seat = MakeRef<CWidgetSeatArrayNode>(layout.Get(), 1u);
    CLQMenuPainterDefault painter;
};

TEST_F(CLQMenuPainterDefaultTest, TheFourthItemTakesTheFirstSet)
{
    struct Case
    {
        const char* name;
        uint8_t selected;
        uint8_t mouse;
        Calls expected;
    };
    // The outline ends at 39 and 19 where the fill ends at 40 and 20, so its line stays inside the
    // rectangle.
    const Case kCases[] = {
        {"neither selected nor hovered", 0, 0, {}},
        {"selected",
         1,
         0,
         {"FillRect 0,0,40,20,brush(1,0,804FDAE8,FFFFFFFF)", "DrawRect 0,0,39,19,pen(1,1,0,FF000030)"}},
        {"hovered: a gradient top to bottom (parameter 1)",
         0,
         1,
         {"FillRect 0,0,40,20,brush(2,1,804FDAE8,80006EFF)", "DrawRect 0,0,39,19,pen(1,1,0,FF000030)"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DrawItem(c.selected, c.mouse, item.Get()), c.expected);
    }
}

TEST_F(CLQMenuPainterDefaultTest, APositionPicksItsSetAndNoSeatPicksSetZero)
{
    // 5 % 3 = 2: the fill is set 2's own colour, while its outline was never set and is drawn as
    // 00000000.
    seat->SetPosition(5);
    EXPECT_EQ(DrawItem(1, 0, item.Get()), (Calls{"FillRect 0,0,40,20,brush(1,0,FF222222,FFFFFFFF)",
                                                 "DrawRect 0,0,39,19,pen(1,1,0,00000000)"}));
    seat->SetPosition(-2); // the remainder 1, not -2
    EXPECT_EQ(DrawItem(1, 0, item.Get()).back(), "DrawRect 0,0,39,19,pen(1,1,0,FF111111)");

    // Neither a widget without a seat nor a null widget has a position; both fall back to set 0,
    // known by its outline FF000030.
    auto loose = MakeRef<RecordingWidget>();
    EXPECT_EQ(DrawItem(1, 0, loose.Get()).back(), "DrawRect 0,0,39,19,pen(1,1,0,FF000030)");
    EXPECT_EQ(DrawItem(1, 0, nullptr).back(), "DrawRect 0,0,39,19,pen(1,1,0,FF000030)");
}

TEST_F(CLQMenuPainterDefaultTest, SetCountAndIndexesWrap)
{
    CLQMenuPainterDefault fresh;
    EXPECT_EQ(fresh.GetKind(), 1018);
    EXPECT_EQ(fresh.GetSetCount(), 1);
    EXPECT_EQ(fresh.GetGradientStart(0), 0x804FDAE8u);
    EXPECT_EQ(fresh.GetGradientEnd(0), 0x80006EFFu);
    EXPECT_EQ(fresh.GetSelectionFill(0), 0x804FDAE8u);
    EXPECT_EQ(fresh.GetOutline(0), 0xFF000030u);
    // The count is held to 1..8. The lower limit also keeps the index remainder from dividing by
    // zero.
    fresh.SetSetCount(0);
    EXPECT_EQ(fresh.GetSetCount(), 1);
    fresh.SetSetCount(20);
    EXPECT_EQ(fresh.GetSetCount(), 8);
    fresh.SetSetCount(-3);
    EXPECT_EQ(fresh.GetSetCount(), 1);
    // With eight sets, -1 wraps to 7 and 15 % 8 is 7 too, so one write is read through both
    // indexes. INT32_MIN is a multiple of 8 and lands on 0.
    fresh.SetSetCount(8);
    fresh.SetOutline(-1, 0xFF777777);
    EXPECT_EQ(fresh.GetOutline(7), 0xFF777777u);
    EXPECT_EQ(fresh.GetOutline(15), 0xFF777777u);
    EXPECT_EQ(fresh.GetGradientStart(INT32_MIN), fresh.GetGradientStart(0));
}

TEST_F(CLQMenuPainterDefaultTest, NotOpaqueWhenTheWidgetAnswersNothing)
{
    EXPECT_FALSE(painter.IsOpaque(item.Get()));
    EXPECT_FALSE(painter.IsOpaque(nullptr));
    // Without a context, or without a state in it, the painter must return before its first
    // surface call.
    SpySurface spy;
    const CGPRect rect(0, 0, 40, 20);
    painter.Draw(&spy, &rect, nullptr);
    PainterContext noState{0, item.Get(), nullptr, nullptr, nullptr};
    painter.Draw(&spy, &rect, &noState);
    EXPECT_TRUE(spy.calls.empty());
}

// An item that reports a colour under one kind of state.
class ColoredItem final : public RecordingWidget
{
public:
    ColoredItem(uint32_t kind, uint32_t color) : m_kind(kind), m_color(color) {}
    void ReportState(uint32_t kind, IBDValue* receiver) override
    {
        // For other kinds the receiver is left untouched, which the painter must take as no
        // colour.
        if (kind == m_kind && receiver != nullptr)
            receiver->SetColor(&m_color, ',');
    }

private:
    uint32_t m_kind;
    uint32_t m_color;
};

TEST_F(CLQMenuPainterDefaultTest, OpaqueWhenTheReportedColourHasAlpha)
{
    struct Case
    {
        const char* name;
        uint32_t kind;
        uint32_t color;
        bool expected;
    };
    // Alpha 1 is enough to count as opaque, alpha 0 is not. The last item answers only to kind 3,
    // so its full alpha must not reach the result.
    constexpr Case kCases[] = {
        {"opaque colour", 4, 0xFF102030, true},
        {"faint but not clear", 4, 0x01000000, true},
        {"clear colour", 4, 0x00FFFFFF, false},
        {"a colour of another kind", 3, 0xFF102030, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto widget = MakeRef<ColoredItem>(c.kind, c.color);
        EXPECT_EQ(painter.IsOpaque(widget.Get()), c.expected);
    }
}

} // namespace
