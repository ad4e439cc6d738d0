/*
 * Draws single calendar cells into a surface that records its calls as text, and compares the text
 * with what the day's state should produce. The cell comes from the widget's id and its state from
 * a calendar double whose flags the tests set. The painter's brushes and pen are made when they
 * are first asked for, and drawing uses the optional ones only once they exist, so the order of
 * getter calls and draws matters in these tests. Text colour and weight are checked separately
 * through PrepareChild.
 */
#include "gui/painting/painters/CLQCalendarPainterDefault.h"

#include <gtest/gtest.h>

#include "BD/IBDCalendar.h"
#include "GP/PainterContext.h"
#include "GP/WidgetStateRecord.h"
#include "common/graphics/CGPFont.h"
#include "common/graphics/CGPRect.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/MakeRef.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/widgets/support/TestSeats.h"

namespace {

using Calls = SpySurface::Calls;

// A calendar whose answers a test sets for cell 9 alone; other cells answer nothing, as
// cells outside 0..41 do.
class CalendarDouble final : public CLQObjectImpl<IBDCalendar>
{
public:
    // The double is a member of the fixture, so references are not counted and Release never frees
    // it.
    void AddRef() override {}
    int Release() override { return 1; }
    uintptr_t GetUserValue() override { return 0; }
    void SetUserValue(uintptr_t) override {}
    int GetChangeCount() override { return 0; }
    void Touch() override {}
    int GetVersion() override { return 0; }
    const char* GetTypeName() override { return ""; }
    const char* GetSubName() override { return ""; }
    IBDPropBag* GetAttributes() override { return nullptr; }
    IQXVObjectIterator* CreateIterator() override { return nullptr; }

    int GetYear() override { return 2021; }
    void SetYear(int) override {}
    int GetMonth() override { return 2; }
    void SetMonth(int) override {}
    bool GetLeadShift() override { return true; }
    void SetLeadShift(bool) override {}
    uint8_t FindCell(int, int, int) override { return kNoCell; }
    bool GetCellDate(uint8_t, int*, int*, int*) override { return false; }
    void GetSelectedDate(int*, int*, int*) override {}
    int GetCellDay(uint8_t) override { return 0; }
    bool IsCellYesterday(uint8_t) override { return false; }
    bool IsCellToday(uint8_t cell) override { return cell == kCell && today; }
    bool IsCellTomorrow(uint8_t) override { return false; }
    bool IsCellBeforeToday(uint8_t cell) override { return cell == kCell && beforeToday; }
    bool IsCellInMonth(uint8_t cell) override { return cell == kCell && inMonth; }
    bool IsSelected(uint8_t cell) override { return cell == kCell && selected; }
    void SetSelected(uint8_t) override {}
    void SelectDay(int) override {}
    bool IsWorkingDay(uint8_t cell) override { return cell == kCell && working; }
    void SetWorkingDay(uint8_t, bool) override {}
    void ClearWorkingDay(uint8_t) override {}
    uint8_t GetCellByte1(uint8_t cell) override { return cell == kCell ? dayKind : 0; }
    void SetCellByte1(uint8_t, uint8_t) override {}
    uint8_t GetCellByte2(uint8_t) override { return 0; }
    void SetCellByte2(uint8_t, uint8_t) override {}
    IBDPropBag* GetCellBag(uint8_t, bool) override { return nullptr; }

    static constexpr uint8_t kCell = 9;
    uint8_t dayKind = 0;
    // The defaults describe a plain working day of the shown month, neither selected nor today. A
    // test changes just the flags it is about.
    bool inMonth = true;
    bool working = true;
    bool selected = false;
    bool today = false;
    bool beforeToday = false;
};

// The first colour in the brush text is the one set with SetColor. White is what the fill uses
// while no brush exists for the cell's day kind.
constexpr char kWhiteFill[] = "FillRect 2,3,22,23,brush(1,0,FFFFFFFF,FF000000)";
constexpr char kRedFill[] = "FillRect 2,3,22,23,brush(1,0,FF0000FF,FF000000)";

class CLQCalendarPainterDefaultTest : public WidgetTest
{
protected:
    // The painter reads the cell number from the widget's id, so this points it at the one cell
    // the double answers for.
    void SetUp() override { cellWidget->SetId(CalendarDouble::kCell); }

    Calls DrawCell(uint8_t mouse)
    {
        WidgetStateRecord state;
        state.mouseState = mouse;
        PainterContext context{0, cellWidget.Get(), &state, static_cast<IBDCalendar*>(&calendar), nullptr};
        // A new surface per call means the result holds this draw alone. The painter is shared, so
        // brushes requested earlier in a test still affect later draws.
        SpySurface spy;
        const CGPRect rect(2, 3, 22, 23);
        painter.Draw(&spy, &rect, &context);
        return spy.calls;
    }
    // Gives the cell a day kind and also creates that kind's brush. Changing the kind alone would
    // leave the fill white.
    void RedDayKind(uint8_t kind)
    {
        calendar.dayKind = kind;
        painter.GetDayKindBrush(kind, true)->SetColor(0xFF0000FF);
    }

    RefPtr<RecordingWidget> cellWidget = MakeRef<RecordingWidget>();
    CalendarDouble calendar;
    CLQCalendarPainterDefault painter;
};

TEST_F(CLQCalendarPainterDefaultTest, ADisabledPainterDrawsNothingAndIsNotOpaque)
{
    EXPECT_EQ(painter.GetKind(), 1020);
    // The answers while enabled are checked first, since they show that the empty results below
    // come from disabling the painter.
    EXPECT_TRUE(painter.IsOpaque(nullptr));
    painter.SetEnabled(false);
    EXPECT_FALSE(painter.IsOpaque(nullptr));
    EXPECT_EQ(DrawCell(0), Calls{});
    EXPECT_EQ(DrawCell(1), Calls{});
}

TEST_F(CLQCalendarPainterDefaultTest, DayKindAndHover)
{
    EXPECT_EQ(DrawCell(0), Calls{kWhiteFill});
    RedDayKind(5);
    EXPECT_EQ(DrawCell(0), Calls{kRedFill});
    // The hover ellipse is drawn over the fill, in the same rectangle, without any brush having
    // been requested for it.
    EXPECT_EQ(DrawCell(1), (Calls{kRedFill, "FillEllipse 2,3,22,23,brush(1,0,FFFFFFFF,FF000000)"}));
    // A hovered selected cell that is today gets nothing more.
    calendar.selected = calendar.today = true;
    // Called for their side effect: the selected-day brush and the today pen now exist, so their
    // absence from the drawing is due to the hover and not to missing objects.
    painter.GetSelectedDayBrush();
    painter.GetTodayPen();
    EXPECT_EQ(DrawCell(1).size(), 2u);
}

// The selected cell that is today, as the day objects are requested one by one.
TEST_F(CLQCalendarPainterDefaultTest, SelectedTodayUsesOnlyRequestedObjects)
{
    calendar.selected = calendar.today = true;
    EXPECT_EQ(DrawCell(0), Calls{kWhiteFill});
    // While there is no brush for a selected today, the selected-day brush stands in for it.
    painter.GetSelectedDayBrush()->SetColor(0xFF00FF00);
    EXPECT_EQ(DrawCell(0), (Calls{kWhiteFill, "FillEllipse 2,3,22,23,brush(1,0,FF00FF00,FF000000)"}));
    // Asking for this brush is enough to make it replace the selected-day one, in its initial
    // colour 0xFF000000.
    CGPBrush* todayBrush = painter.GetSelectedTodayBrush();
    EXPECT_EQ(todayBrush->GetColor(), 0xFF000000u);
    EXPECT_EQ(DrawCell(0), (Calls{kWhiteFill, "FillEllipse 2,3,22,23,brush(1,0,FF000000,FF000000)"}));
    // The pen's outline comes last, on top of the filled ellipse.
    painter.GetTodayPen()->color = 0xFF123456;
    EXPECT_EQ(DrawCell(0), (Calls{kWhiteFill, "FillEllipse 2,3,22,23,brush(1,0,FF000000,FF000000)",
                                  "DrawEllipse 2,3,22,23,pen(1,1,0,FF123456)"}));
    // Not today: the selected-day brush, no pen.
    calendar.today = false;
    EXPECT_EQ(DrawCell(0), (Calls{kWhiteFill, "FillEllipse 2,3,22,23,brush(1,0,FF00FF00,FF000000)"}));
}

TEST_F(CLQCalendarPainterDefaultTest, PrepareChildColoursTheDayNumber)
{
    struct Case
    {
        const char* name;
        bool inMonth;
        bool working;
        bool beforeToday;
        uint32_t color;
        bool bold;
    };
    // A day outside the month is grey although it counts as working, so the month decides before
    // the working flag. A day before today keeps its working-day colour and becomes bold.
    constexpr Case kCases[] = {
        {"working day", true, true, false, 0xFF000000, false},
        {"free day", true, false, false, 0xFF0000FA, false},
        {"other month", false, true, false, 0xFF98AC98, false},
        {"before today", true, true, true, 0xFF000000, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        calendar.inMonth = c.inMonth;
        calendar.working = c.working;
        calendar.beforeToday = c.beforeToday;
        // A new font per case keeps the colour and weight of one case from showing up in the next.
        CGPFont font;
        painter.PrepareChild(cellWidget.Get(), &font, static_cast<IBDCalendar*>(&calendar));
        EXPECT_EQ(font.GetTextColor(), c.color);
        EXPECT_EQ(font.IsBold(), c.bold);
    }
}

TEST_F(CLQCalendarPainterDefaultTest, DayKindBrushesAreMadeOnRequestAndKept)
{
    // With false the getter only looks and answers null if there is no brush yet. With true it
    // makes one when needed.
    EXPECT_EQ(painter.GetDayKindBrush(5, false), nullptr);
    CGPBrush* made = painter.GetDayKindBrush(5, true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetColor(), 0xFF000000u);
    EXPECT_EQ(painter.GetDayKindBrush(5, true), made);
    EXPECT_EQ(painter.GetDayKindBrush(5, false), made);
    // Many kinds in any order keep their brushes where they were.
    for (int kind = 255; kind >= 0; kind -= 3)
        painter.GetDayKindBrush(static_cast<uint8_t>(kind), true)->SetColor(static_cast<uint32_t>(kind));
    // The loop runs over the 86 multiples of 3 from 255 down to 0. Kind 5 is not among them, so
    // its brush must still be at the same address after all those insertions. Callers may
    // therefore keep the pointer.
    EXPECT_EQ(painter.GetDayKindBrush(5, false), made);
    // Kind 6 was made in the loop and took its own number as colour, while 7 was never requested
    // with true.
    EXPECT_EQ(painter.GetDayKindBrush(6, false)->GetColor(), 6u);
    EXPECT_EQ(painter.GetDayKindBrush(7, false), nullptr);
}

// Cells -1 and 42, no calendar, no widget: nothing but the styled fill.
TEST_F(CLQCalendarPainterDefaultTest, CellsOutsideTheGridAndMissingParts)
{
    // A draw without a calendar or widget uses day kind 0, so a red brush for that kind makes the
    // fallback visible.
    RedDayKind(0);
    calendar.dayKind = 0;
    // 0xFFFFFFFF is -1 as a signed number and 42 is one past the last cell. Both get the text
    // colour of a day in another month.
    for (uint32_t id : {0xFFFFFFFFu, 42u}) {
        cellWidget->SetId(id);
        CGPFont font;
        painter.PrepareChild(cellWidget.Get(), &font, static_cast<IBDCalendar*>(&calendar));
        EXPECT_EQ(font.GetTextColor(), 0xFF98AC98u);
    }
    SpySurface spy;
    const CGPRect rect(2, 3, 22, 23);
    // Neither an empty context nor a null one stops the fill, so two red fills are expected at the
    // end.
    PainterContext empty{0, nullptr, nullptr, nullptr, nullptr};
    painter.Draw(&spy, &rect, &empty);
    painter.Draw(&spy, &rect, nullptr);
    // These calls have no expectation of their own: PrepareChild must accept a null font, and a
    // font without widget or calendar.
    painter.PrepareChild(nullptr, nullptr, nullptr);
    CGPFont font;
    painter.PrepareChild(nullptr, &font, nullptr);
    EXPECT_EQ(spy.calls, (Calls{kRedFill, kRedFill}));
}

} // namespace
