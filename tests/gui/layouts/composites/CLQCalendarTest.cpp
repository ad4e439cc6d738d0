/*
 * Exercises CLQCalendar, a table of seven weekday headers and 42 day cells, together with the date
 * model it shows. The fixture puts the model on December 2023, listens both on the calendar and on
 * the top box above it, and clicks days through a scripted window. A click goes by the id on the
 * day button's inner board: an id of 0 to 41 selects that cell's day and raises codes 20 and 21,
 * while another id lets the click pass on upwards. Text factories handed to the constructor let
 * the tests read the day texts back or fix their size. The suites after the fixture need no
 * window: they fire a click directly, arrange the calendar or paint single boards.
 */
#include "gui/layouts/composites/CLQCalendar.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/layouts/behaviours/CLQButton.h"
#include "gui/layouts/support/BehaviourDoubles.h"
#include "gui/layouts/table/CTableCell.h"
#include "gui/layouts/table/CTableRow.h"
#include "gui/layouts/text/edit/CLQStatic.h"
#include "gui/painting/painters/CLQCalendarPainterDefault.h"
#include "gui/painting/support/PainterDoubles.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/support/RecordingTextEngine.h"
#include "gui/widgets/support/TestLayouts.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

using DayText = CLQStatic<RecordingTextEngine>;

// Handed to the calendar as its text factory. Weekday headers are made through it as well as days,
// which is why both can be cast to DayText.
IGPWidgetImpl* MakeDayText()
{
    return new DayText(0, nullptr, 1);
}

std::string TextOf(IGPWidgetImpl* widget)
{
    auto* text = dynamic_cast<DayText*>(widget);
    if (text == nullptr)
        return "<none>";
    std::string out;
    text->GetText(&out);
    return out;
}

// The day texts of a month page, cell 0 first: the last days of the month before, the
// month's days, then the next month's first days up to cell 41.
std::vector<std::string> PageDays(int leading, int daysBefore, int days)
{
    // With five leading days after a 30-day month the first loop runs from 30 - 5 + 1 = 26 to 30.
    // With no leading days it would start past its end and add nothing.
    std::vector<std::string> texts;
    for (int day = daysBefore - leading + 1; day <= daysBefore; ++day)
        texts.push_back(std::to_string(day));
    for (int day = 1; day <= days; ++day)
        texts.push_back(std::to_string(day));
    // Bounded by the size of the list and not by a day number: 5 + 31 texts leave room for 1 to 6,
    // and 3 + 30 leave room for 1 to 9.
    for (int day = 1; texts.size() < 42; ++day)
        texts.push_back(std::to_string(day));
    return texts;
}

// The tests show December 2023 with Friday the 1st selected: 26-30 November lead the page
// (Sunday first).
std::vector<std::string> ExpectedDays()
{
    return PageDays(5, 30, 31);
}

void ShowFirstOfDecember2023(IBDCalendar& model)
{
    model.SetYear(2023);
    model.SetMonth(12);
    model.SelectDay(1);
}

// The selected cell, or -1.
int32_t SelectedCell(IBDCalendar& model)
{
    // Stops at the first selected cell, so a second selected one would go unnoticed here.
    for (uint8_t cell = 0; cell < 42; ++cell) {
        if (model.IsSelected(cell))
            return cell;
    }
    return -1;
}

// The codes heard other than the button's own press, release and drag events.
std::vector<uint32_t> ValueCodes(const HearingEventer& eventer)
{
    // Codes 20 and 21 and kEventClick pass this filter, so a click that was not turned into a date
    // change remains visible to the tests.
    std::vector<uint32_t> codes;
    for (uint32_t code : eventer.Codes()) {
        if (code != 1 && code != 3 && code != 5 && code != 6)
            codes.push_back(code);
    }
    return codes;
}

// Asks by day row and column and not by table row, so the same expectation holds with the header
// at the top or at the bottom.
std::vector<std::string> DayTexts(CLQCalendar& calendar)
{
    std::vector<std::string> texts;
    for (int32_t i = 0; i < 42; ++i)
        texts.push_back(TextOf(calendar.GetDayWidget(i / 7, i % 7)));
    return texts;
}

const CGPRect kCalendarSeat{0, 0, 280, 196};

// A calendar seated under the window root at (0,0)-(280,196): cells of 40 x 28.
class CLQCalendarTest : public BehaviourRootTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first because top and the window it provides are used below. The
        // date is set before the listeners are added, so neither of them hears the change of date
        // made here.
        BehaviourRootTest::SetUp();
        calendar = RefPtr<CLQCalendar>::Adopt(new CLQCalendar(&MakeDayText, 1));
        ShowFirstOfDecember2023(*calendar->GetCalendar());
        calendar->AddEventer(&heard, 0, false);
        top->AddEventer(&above, 0, false);
        Seat(calendar.Get(), kCalendarSeat);
        Start();
        Arrange();
    }
    void Arrange()
    {
        // The same rectangle as kCalendarSeat, divided evenly into seven columns of 280 / 7 = 40
        // and seven rows of 196 / 7 = 28, header row included.
        const CGPRect rect(0, 0, 280, 196);
        ArrangeWidget(calendar.Get(), &rect, 0, nullptr);
    }
    void TearDown() override
    {
        // Both listeners are fixture members registered by address, so they come off while the
        // calendar and the top box are still there, before the base fixture is torn down.
        calendar->RemoveEventer(&heard);
        top->RemoveEventer(&above);
        BehaviourRootTest::TearDown();
    }
    void ClickDay(int32_t cell)
    {
        CTableCell* seat = calendar->GetDayCell(cell / 7, cell % 7);
        // A failed ASSERT leaves only this helper, and the calling test goes on. Callers therefore
        // check the selection or the events themselves.
        ASSERT_NE(seat, nullptr);
        CGPRect rect;
        seat->GetWidget()->GetRectInWindow(nullptr, &rect);
        const CGPPoint point((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        // The release must be scripted before the press is sent. It lies on the pressed point, so
        // the gesture has no travel and ends on the same day.
        window.m_script = {TrackEnd(point.x, point.y)};
        Press(point);
    }
    IBDCalendar& Model() { return *calendar->GetCalendar(); }

    // One listener on the calendar and one above it: comparing what the two hear shows which
    // events climb out of the calendar and which stop there.
    HearingEventer heard;
    HearingEventer above;
    RefPtr<CLQCalendar> calendar;
};

// Walks the table twice: once by day cell for widgets, ids and texts, then by table row and column
// for the arrange settings, which the header row shares with the day rows.
TEST_F(CLQCalendarTest, ANewCalendarIsASevenBySevenTableOfHeadersAndNumberedDays)
{
    EXPECT_EQ(calendar->GetRowCount(), 7);
    EXPECT_EQ(calendar->GetColumnCount(), 7);
    EXPECT_TRUE(calendar->IsHeaderOnTop());
    EXPECT_NE(calendar->GetOptions() & kTableRowsFirst, 0);
    EXPECT_TRUE(Model().GetLeadShift());
    EXPECT_STREQ(calendar->GetPainterType(), "calendar");
    // The calendar answers as its own painter manager.
    EXPECT_EQ(calendar->GetPainterManager(), static_cast<CLQPainterManager*>(calendar.Get()));
    for (int32_t column = 0; column < 7; ++column) {
        EXPECT_EQ(calendar->GetHeaderCell(column), calendar->GetCell(0, column, false));
        EXPECT_NE(dynamic_cast<DayText*>(calendar->GetHeaderWidget(column)), nullptr);
    }
    const std::vector<std::string> days = ExpectedDays();
    for (int32_t i = 0; i < 42; ++i) {
        SCOPED_TRACE(i);
        CTableCell* cell = calendar->GetDayCell(i / 7, i % 7);
        // Day rows lie one table row lower while the header is on top: cell 10 is day row 1,
        // column 3, and so table cell (2, 3).
        ASSERT_EQ(cell, calendar->GetCell(i / 7 + 1, i % 7, false));
        auto* button = dynamic_cast<CLQButton*>(cell->GetWidget());
        ASSERT_NE(button, nullptr);
        IGPWidgetImpl* text = calendar->GetDayWidget(i / 7, i % 7);
        // The cell number is written at four levels: the table cell, the button, the button's
        // inner board and the text. The click handling and the clamping test below depend on these
        // ids.
        EXPECT_EQ(cell->GetWidgetId(), static_cast<uint32_t>(i));
        EXPECT_EQ(button->GetId(), static_cast<uint32_t>(i));
        EXPECT_EQ(button->GetInnerWidget()->GetId(), static_cast<uint32_t>(i));
        EXPECT_EQ(text->GetId(), static_cast<uint32_t>(i));
        EXPECT_EQ(TextOf(text), days[static_cast<size_t>(i)]);
    }
    // The table is square, so one index serves for the row seat and the column seat.
    for (int32_t row = 0; row < 7; ++row) {
        for (IGPWidgetSeatBase* seat : {static_cast<IGPWidgetSeatBase*>(calendar->GetRow(row)),
                                        static_cast<IGPWidgetSeatBase*>(calendar->GetColumn(row))}) {
            ASSERT_NE(seat, nullptr);
            EXPECT_EQ(seat->GetArrangeType(0), 7);
            EXPECT_EQ(seat->GetArrangeType(1), 7);
        }
        for (int32_t column = 0; column < 7; ++column) {
            CTableCell* cell = calendar->GetCell(row, column, false);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->GetArrangeType(0), 7);
            EXPECT_EQ(cell->GetArrangeType(1), 7);
            EXPECT_EQ(cell->GetAlign(true), 2);
            EXPECT_EQ(cell->GetAlign(false), 2);
        }
    }
}

TEST_F(CLQCalendarTest, AClickOnADaySelectsItAndRaisesTheOldAndNewDate)
{
    struct Case
    {
        int32_t cell;
        int32_t selected;
        std::vector<int32_t> dates; // old y, m, d, new y, m, d
    };
    // The cases run in order, each starting on the page the one before left. Cell 10 of December
    // is the 6th (10 - 5 + 1). Cell 2 is 28 November, which stands in cell 3 + 27 = 30 once
    // November is shown. Cell 40 of that page is 8 December (1 December being cell 33), and back
    // on the December page it stands in cell 5 + 7 = 12.
    const Case cases[] = {
        {10, 10, {2023, 12, 1, 2023, 12, 6}},
        // A day of the month before: the month moves and the day is selected in it
        // (November 2023 starts on a Wednesday, after three leading days).
        {2, 30, {2023, 12, 6, 2023, 11, 28}},
        {40, 12, {2023, 11, 28, 2023, 12, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        // Emptied for each case, because the checks below compare the complete list of codes and
        // not just the latest ones.
        heard.m_heard.clear();
        above.m_heard.clear();
        ClickDay(c.cell);
        EXPECT_EQ(SelectedCell(Model()), c.selected);
        ASSERT_EQ(ValueCodes(heard), (std::vector<uint32_t>{20, 21}));
        for (const HeardEvent& event : heard.m_heard) {
            // Press, release and similar low codes are skipped before the bag is read, since only
            // the value events are expected to carry the six date numbers.
            if (event.code < 20)
                continue;
            // The date events name the calendar as their sender, not the day button that was
            // clicked.
            EXPECT_EQ(event.sender, static_cast<IGPWidget2*>(calendar.Get()));
            const char* const names[] = {"old_y", "old_m", "old_d", "y", "m", "d"};
            for (size_t i = 0; i < 6; ++i)
                EXPECT_EQ(event.bag->GetInt(names[i]), c.dates[i]) << names[i];
        }
        // The click itself climbs no further than the calendar.
        EXPECT_EQ(ValueCodes(above), (std::vector<uint32_t>{20, 21}));
    }
}

// Mouse state 1 marks the hovered button and 0 a released one. Both cases leave cell 8, in day row
// 1 and column 1, but only the second lands on a widget that takes the hover over.
TEST_F(CLQCalendarTest, AHoveredDayLetsGoWhenThePointerMovesOffIt)
{
    const auto middle = [](IGPWidgetImpl* widget) {
        CGPRect rect;
        widget->GetRectInWindow(nullptr, &rect);
        return CGPPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    };
    const auto dayButton = [this](int32_t cell) {
        return dynamic_cast<CLQButton*>(calendar->GetDayCell(cell / 7, cell % 7)->GetWidget());
    };
    struct Case
    {
        const char* name;
        IGPWidgetImpl* target;
        // The window's mouser after the move: the day the pointer reached, or none.
        CLQButton* mouser;
    };
    const Case cases[] = {
        // The weekday names take no mouse: the hover used to stay on the day, hiding its
        // selection.
        {"onto a weekday name", calendar->GetHeaderCell(2)->GetWidget(), nullptr},
        {"onto another day", dayButton(9), dayButton(9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLQButton* hovered = dayButton(8);
        ASSERT_NE(hovered, nullptr);
        // Hovering cell 8 again at the start of each case makes the cases independent: the one
        // before has left the pointer somewhere else.
        MoveTo(middle(hovered));
        ASSERT_EQ(hovered->GetMouseState(), 1);
        ASSERT_EQ(Context()->currentMouser, static_cast<IGPWidgetImpl*>(hovered));
        MoveTo(middle(c.target));
        EXPECT_EQ(hovered->GetMouseState(), 0);
        // With no mouser expected the cast keeps the null pointer, so this one comparison covers
        // both cases.
        EXPECT_EQ(Context()->currentMouser, static_cast<IGPWidgetImpl*>(c.mouser));
        if (c.mouser != nullptr) {
            EXPECT_EQ(c.mouser->GetMouseState(), 1);
        }
    }
}

TEST_F(CLQCalendarTest, AMonthChangeRefillsEveryDayText)
{
    for (int32_t i = 0; i < 42; ++i)
        calendar->GetDayWidget(i / 7, i % 7)->AcceptState(0, nullptr);
    // Overwrites the first and last cells with a text no page contains. A refill that skipped
    // either end would leave its "x" behind and fail the full comparison below.
    static_cast<DayText*>(calendar->GetDayWidget(0, 0))->SetText("x");
    static_cast<DayText*>(calendar->GetDayWidget(5, 6))->SetText("x");
    // Cell 3 of the December page is 29 November, so this click changes the month as well as the
    // day.
    ClickDay(3);
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
    calendar->GetCalendar()->GetSelectedDate(&year, &month, &day);
    EXPECT_EQ(month, 11);
    EXPECT_EQ(day, 29);
    // November 2023 has three leading days from a 31-day October, so the page runs 29 to 31, 1 to
    // 30, then 1 to 9.
    EXPECT_EQ(DayTexts(*calendar), PageDays(3, 31, 30));
}

TEST_F(CLQCalendarTest, HidingOtherMonthsSetsTheirDisplayStateAndKeepsTheirPlaces)
{
    CGPRect before;
    calendar->GetDayCell(0, 0)->GetOwnRect(&before);
    EXPECT_FALSE(calendar->IsHidingOtherMonths());
    // Hiding, showing and hiding again proves the state can be undone, and ends with the days
    // hidden so that the arrange after the loop runs in that state.
    for (bool hide : {true, false, true}) {
        SCOPED_TRACE(hide);
        calendar->SetHideOtherMonths(hide);
        EXPECT_EQ(calendar->IsHidingOtherMonths(), hide);
        for (int32_t i = 0; i < 42; ++i) {
            // December fills cells 5 to 35: five leading days come before it and 42 - 36 = 6 days
            // of January follow.
            const bool other = i <= 4 || i >= 36;
            // The condition groups as (hide && other) ? 2 : 0, so days of the shown month keep
            // display 0 whether hiding is on or off.
            EXPECT_EQ(calendar->GetDayCell(i / 7, i % 7)->GetDisplay(), hide && other ? 2 : 0) << i;
        }
    }
    Arrange();
    CGPRect after;
    calendar->GetDayCell(0, 0)->GetOwnRect(&after);
    // Cell 0 is one of the hidden days. Its unchanged rectangle shows that display 2 still
    // reserves the place, so the month's own days do not slide.
    EXPECT_EQ(after, before);
    // A refill keeps the choice.
    ClickDay(12);
    EXPECT_TRUE(calendar->IsHidingOtherMonths());
}

TEST_F(CLQCalendarTest, TheHeaderMovesToTheBottomAndBackKeepingTheDayTexts)
{
    IGPWidgetImpl* header0 = calendar->GetHeaderWidget(0);
    // Table row 6 holds the last day row while the header is on top, so this is the button of day
    // cell 5 * 7 + 3 = 38.
    IGPWidgetImpl* lastRowButton = calendar->GetCell(6, 3, false)->GetWidget();
    CTableRow* row0 = calendar->GetRow(0);
    // The value 11 serves as a mark on the row's seat, to be found again in row 6 after the move.
    row0->SetMinSize(false, 11);
    calendar->SetHeaderOnTop(false);
    EXPECT_FALSE(calendar->IsHeaderOnTop());
    EXPECT_EQ(calendar->GetOptions() & kTableRowsFirst, 0);
    EXPECT_EQ(calendar->GetCell(6, 0, false)->GetWidget(), header0);
    EXPECT_EQ(calendar->GetHeaderWidget(0), header0);
    EXPECT_EQ(calendar->GetHeaderCell(0), calendar->GetCell(6, 0, false));
    // Rows 0 and 6 trade places instead of the days moving up by one row. The old last day row now
    // comes first, so ids and texts have to be written again for the page to read in order.
    EXPECT_EQ(calendar->GetCell(0, 3, false)->GetWidget(), lastRowButton);
    // The row seats changed places with their settings.
    EXPECT_EQ(calendar->GetRow(6)->GetMinSize(1), 11);
    EXPECT_EQ(DayTexts(*calendar), ExpectedDays());
    for (int32_t i = 0; i < 42; ++i)
        EXPECT_EQ(calendar->GetDayCell(i / 7, i % 7), calendar->GetCell(i / 7, i % 7, false));
    // Day row 0 is table row 0 now: a click there still selects by the ids written.
    ClickDay(8);
    EXPECT_EQ(SelectedCell(Model()), 8);
    calendar->SetHeaderOnTop(true);
    EXPECT_EQ(calendar->GetHeaderWidget(0), header0);
    EXPECT_EQ(DayTexts(*calendar), ExpectedDays());
}

// Rows and columns are treated differently when out of range: a bad row still gives a day, a bad
// column gives null.
TEST_F(CLQCalendarTest, DayRowsOutsideTheSixAreClampedAndColumnsOutsideAnswerNull)
{
    struct Case
    {
        int32_t row;
        int32_t column;
        int32_t cell; // -1: null
    };
    // The expected cells match a row cut to a signed byte and then clamped to 0 to 5. 200 becomes
    // -56 and 0x80 becomes -128, both giving row 0, while 99 stays positive and gives row 5, so
    // column 6 is cell 5 * 7 + 6 = 41.
    const Case cases[] = {
        {6, 0, 35}, {200, 0, 0}, {0x80, 2, 2}, {-1, 1, 1}, {99, 6, 41}, {3, 7, -1}, {3, -1, -1},
    };
    for (bool top : {true, false}) {
        // The same table is run for both header places, since day rows are counted without the
        // header and must give the same ids either way.
        calendar->SetHeaderOnTop(top);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column) + (top ? " top" : " bottom"));
            IGPWidgetImpl* text = calendar->GetDayWidget(c.row, c.column);
            if (c.cell < 0) {
                EXPECT_EQ(text, nullptr);
                EXPECT_EQ(calendar->GetDayCell(c.row, c.column), nullptr);
                continue;
            }
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->GetId(), static_cast<uint32_t>(c.cell));
            EXPECT_EQ(calendar->GetDayCell(c.row, c.column)->GetWidgetId(), static_cast<uint32_t>(c.cell));
        }
    }
    EXPECT_EQ(calendar->GetHeaderWidget(7), nullptr);
    EXPECT_EQ(calendar->GetHeaderCell(-1), nullptr);
}

TEST_F(CLQCalendarTest, AClickFromAWidgetThatNamesNoDaySelectsNothing)
{
    // 42 is the first number past the last cell, and 1000 lies far outside.
    for (uint32_t id : {42u, 1000u}) {
        SCOPED_TRACE(id);
        heard.m_heard.clear();
        above.m_heard.clear();
        // Cell (1, 1) is cell 8, the one clicked below. Only the board's id is changed; the cell
        // and the button keep theirs, so the outcome shows that the board's id decides.
        IGPWidgetImpl* board = calendar->GetDayCell(1, 1)->GetWidget()->GetInnerWidget();
        board->SetId(id);
        ClickDay(8);
        // The selection stays on 1 December in cell 5. The click is not swallowed either: it is
        // heard on the calendar and above it, with no date event.
        EXPECT_EQ(SelectedCell(Model()), 5);
        EXPECT_EQ(ValueCodes(heard), (std::vector<uint32_t>{kEventClick}));
        EXPECT_EQ(ValueCodes(above), (std::vector<uint32_t>{kEventClick}));
        // Puts the real id back so that the next round again starts from a proper cell.
        board->SetId(8);
    }
}

// The redraw is asked between the two value events.
TEST(CLQCalendarEventsTest, ADeferredRedrawIsAskedBetweenTwentyAndTwentyOne)
{
    auto top = MakeRef<TestTop>();
    auto calendar = RefPtr<CLQCalendar>::Adopt(new CLQCalendar(&MakeDayText, 1));
    top->Adopt(calendar.Get());
    std::vector<std::string> order;
    HearingEventer heard;
    // Each event first collects the redraw requests that reached the top since the event before,
    // then notes its own code. A request made between the two value events therefore lands between
    // "20" and "21" in the list.
    heard.m_onEvent = [&](uint32_t code, IBDPropBag*) {
        for (const TestTop::Reached& reached : top->m_reached) {
            if (reached.code == kRequestRedraw)
                order.push_back("redraw " + std::to_string(reached.argument));
        }
        top->m_reached.clear();
        order.push_back(std::to_string(code));
    };
    calendar->AddEventer(&heard, 0, false);
    IGPWidgetImpl* board = calendar->GetDayCell(2, 0)->GetWidget()->GetInnerWidget();
    // Drops whatever building and adopting the calendar sent up, so that only requests caused by
    // the click are counted.
    top->m_reached.clear();
    // Fired straight from the board, which takes the path of a click without a window or pointer.
    // The true result says that the event was handled.
    EXPECT_TRUE(board->FireEvent(board, kEventClick, nullptr, false));
    EXPECT_EQ(order, (std::vector<std::string>{"20", "redraw 1", "21"}));
    calendar->RemoveEventer(&heard);
    top->Drop(calendar.Get());
}

} // namespace

namespace {

// Texts of a fixed 12 x 8, so that their place in a cell shows.
IGPWidgetImpl* MakeFixedText()
{
    return new FixedLeaf(nullptr, "day", 12, 8);
}

} // namespace

// Each day's board fills its cell (the painter colours the whole cell) and holds the day
// text in the middle; cells are 40 x 28 in a 280 x 196 calendar.
TEST(CLQCalendarLayoutTest, EachDayFillsItsCellWithItsTextInTheMiddle)
{
    auto calendar = RefPtr<CLQCalendar>::Adopt(new CLQCalendar(&MakeFixedText, 1));
    const CGPRect rect(0, 0, 280, 196);
    ArrangeWidget(calendar.Get(), &rect, 0, nullptr);
    struct Case
    {
        int32_t cell;
        CGPRect board;
    };
    // A board's left is column * 40 and its top (day row + 1) * 28, the header row taking the
    // first 28. Cell 10, in day row 1 and column 3, starts at (120, 56).
    const Case cases[] = {
        {0, CGPRect(0, 28, 40, 56)},
        {10, CGPRect(120, 56, 160, 84)},
        {41, CGPRect(240, 168, 280, 196)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        IGPWidgetImpl* board = calendar->GetDayCell(c.cell / 7, c.cell % 7)->GetWidget()->GetInnerWidget();
        CGPRect boardRect;
        board->GetRectInWindow(nullptr, &boardRect);
        EXPECT_EQ(boardRect, c.board);
        CGPRect textRect;
        calendar->GetDayWidget(c.cell / 7, c.cell % 7)->GetRectInWindow(nullptr, &textRect);
        // Centring leaves (40 - 12) / 2 = 14 on the left and (28 - 8) / 2 = 10 on top. Adding the
        // text's own size gives 26 and 18 for the far edges.
        EXPECT_EQ(textRect,
                  CGPRect(c.board.left + 14, c.board.top + 10, c.board.left + 26, c.board.top + 18));
    }
}

// The day boards draw with the calendar's month grid as the painter's item, so the
// selected day gets its ellipse and the other days none.
TEST(CLQCalendarLayoutTest, TheSelectedDayIsPaintedFromTheCalendarsMonth)
{
    auto calendar = RefPtr<CLQCalendar>::Adopt(new CLQCalendar(&MakeFixedText, 1));
    ShowFirstOfDecember2023(*calendar->GetCalendar());
    CLQCalendarPainterDefault painter;
    painter.GetSelectedDayBrush()->SetColor(0xFF3070E0);
    LoggingProvider provider;
    provider.answer = &painter;
    calendar->SetFirstProvider(&provider);
    // 1 December 2023 is cell 5 (26-30 November lead the page).
    for (const int32_t cell : {5, 6, 0}) {
        SCOPED_TRACE(cell);
        IGPWidgetImpl* board = calendar->GetDayCell(cell / 7, cell % 7)->GetWidget()->GetInnerWidget();
        WidgetDrawContext context;
        context.clip = CGPRect(0, 0, 40, 28);
        const CGPRect rect(0, 0, 40, 28);
        SpySurface spy;
        // Each board is drawn alone at the origin in the size of one cell, so an ellipse found
        // here belongs to this day and not to a neighbour.
        board->OnDrawChildren(&spy, &rect, &context);
        int ellipses = 0;
        for (const std::string& call : spy.calls)
            ellipses += call.rfind("FillEllipse", 0) == 0 ? 1 : 0;
        EXPECT_EQ(ellipses, cell == 5 ? 1 : 0);
    }
    // The provider and the painter are locals declared after the calendar and so are destroyed
    // before it. Clearing the provider keeps the calendar from holding a pointer to a dead object.
    calendar->SetFirstProvider(nullptr);
}
