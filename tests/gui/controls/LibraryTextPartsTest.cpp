/*
 * Makes library controls by kind name, asks them for the controls of their text parts, and checks
 * that those parts stand over the widgets the owner itself uses. The two helpers read a part's
 * text from its widget instead of its interface, so a value written through the owner can be
 * compared with what the field really holds, and a text set on a part can be read back through the
 * owner. The later tests cover an edit that is wrapped where it stands and a text placed in a
 * table cell.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "QUI/IQuiCalendar.h"
#include "QUI/IQuiCombo.h"
#include "QUI/IQuiDate.h"
#include "QUI/IQuiEdit.h"
#include "QUI/IQuiModular.h"
#include "QUI/IQuiProgress.h"
#include "QUI/IQuiStatic.h"
#include "QUI/IQuiTable.h"
#include "QUI/IQuiTime.h"
#include "QUI/IQuiYearMonth.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/controls/text/CQuiEdit.h"
#include "gui/controls/text/CQuiStatic.h"
#include "gui/layouts/composites/CLQYearMonth.h"
#include "gui/layouts/composites/DateTimeTexts.h"
#include "gui/layouts/table/CLKLayoutTable.h"
#include "gui/toolkit/controls/ControlLinks.h"

// The kinds whose texts the library's engine draws, made by the library, and the "static"
// and "edit" controls their getters hand out.
namespace library_text_parts_test {

// Reads through the widget: it must be a CLQEditTextMouser, and the text comes from the edit
// inside it. When the cast fails the marker text comes back, so a comparison fails with a readable
// value.
std::string EditPartText(IQuiControl* control)
{
    auto* mouser = dynamic_cast<CLQEditTextMouser*>(WidgetFromControl(control));
    return mouser != nullptr ? ReadWidgetText(mouser->GetEdit()) : "(no edit)";
}

std::string StaticPartText(IQuiControl* control)
{
    // The marker stays in place unless the cast below succeeds and GetText writes over it.
    std::string text = "(no static)";
    if (auto* widget = dynamic_cast<CLQStaticText*>(WidgetFromControl(control)))
        widget->GetText(&text);
    return text;
}

class LibraryTextPartsTest : public ControlKitTest
{
};

TEST_F(LibraryTextPartsTest, TheLibraryMakesEveryKindOverItsOwnEngine)
{
    const KitKindRow kinds[] = {
        {"calendar", "CreateCalendar", KitAnswers<IQuiCalendar>},
        {"date", "CreateDate", KitAnswers<IQuiDate>},
        {"time", "CreateTime", KitAnswers<IQuiTime>},
        {"yearmonth", "CreateYearMonth", KitAnswers<IQuiYearMonth>},
        {"combo", "CreateCombo", KitAnswers<IQuiCombo>},
        {"progress", "CreateProgress", KitAnswers<IQuiProgress>},
        {"modular", "CreateModular", KitAnswers<IQuiModular>},
    };
    ExpectKindsMadeWithANullList(kinds);
}

// One getter to try: the kind of control to make, the call and the expected answer. With a null
// name the loop stops after the null check, so the edit flag of such a row is never read.
struct PartRow
{
    const char* kind;
    const char* getter;
    // Takes the base interface, so getters of different interfaces fit into one table.
    std::function<IQuiControl*(IQuiControl*)> get;
    const char* name; // null: the getter answers null
    bool edit;
};

// Turns a getter without arguments into the call a PartRow needs. The result of KitAs is used
// unchecked, so a row must pair the getter with a kind that answers Interface. Getters with
// arguments, such as GetDayLabel(1, 3), are written as lambdas in the table instead.
template <typename Interface>
std::function<IQuiControl*(IQuiControl*)> Part(IQuiControl* (Interface::*getter)())
{
    return [getter](IQuiControl* control) { return (KitAs<Interface>(control)->*getter)(); };
}

// Each getter keeps its contract and answers a control of its kind.
TEST_F(LibraryTextPartsTest, EachTextPartGetterMakesOneNamedControl)
{
    // The time's two seconds rows expect null because the loop makes the control without
    // arguments; the next test passes true and gets both parts.
    const PartRow rows[] = {
        {"progress", "GetTextControl", Part(&IQuiProgress::GetTextControl), "text", false},
        {"combo", "GetTextControl", Part(&IQuiCombo::GetTextControl), "text", false},
        {"calendar", "GetHeaderLabel",
         [](IQuiControl* c) { return KitAs<IQuiCalendar>(c)->GetHeaderLabel(2); }, "static", false},
        {"calendar", "GetDayLabel", [](IQuiControl* c) { return KitAs<IQuiCalendar>(c)->GetDayLabel(1, 3); },
         "static", false},
        {"calendar", "GetHeaderLabel(-1)",
         [](IQuiControl* c) { return KitAs<IQuiCalendar>(c)->GetHeaderLabel(-1); }, nullptr, false},
        {"date", "GetYearEdit", Part(&IQuiDate::GetYearEdit), "year_edit", true},
        {"date", "GetYearLabel", Part(&IQuiDate::GetYearLabel), "year_static", false},
        {"date", "GetMonthEdit", Part(&IQuiDate::GetMonthEdit), "month_edit", true},
        {"date", "GetMonthLabel", Part(&IQuiDate::GetMonthLabel), "month_static", false},
        {"date", "GetDayEdit", Part(&IQuiDate::GetDayEdit), "day_edit", true},
        {"date", "GetDayLabel", Part(&IQuiDate::GetDayLabel), "day_static", false},
        {"time", "GetHourEdit", Part(&IQuiTime::GetHourEdit), "hour_edit", true},
        {"time", "GetHourStatic", Part(&IQuiTime::GetHourStatic), "hour_static", false},
        {"time", "GetMinuteEdit", Part(&IQuiTime::GetMinuteEdit), "minute_edit", true},
        {"time", "GetMinuteStatic", Part(&IQuiTime::GetMinuteStatic), "minute_static", false},
        {"time", "GetSecondEdit", Part(&IQuiTime::GetSecondEdit), nullptr, true},
        {"time", "GetSecondStatic", Part(&IQuiTime::GetSecondStatic), nullptr, false},
        {"yearmonth", "GetYearStatic", Part(&IQuiYearMonth::GetYearStatic), "year_static", false},
        {"yearmonth", "GetMonthStatic", Part(&IQuiYearMonth::GetMonthStatic), "month_static", false},
        {"yearmonth", "GetYearEdit", Part(&IQuiYearMonth::GetYearEdit), "year_edit", true},
        {"yearmonth", "GetMonthEdit", Part(&IQuiYearMonth::GetMonthEdit), "month_edit", true},
    };
    for (const PartRow& row : rows) {
        SCOPED_TRACE(std::string(row.kind) + "::" + row.getter);
        // A new control for each row, so no part made for an earlier row can affect this one.
        RefPtr<IQuiControl> control = MakeKitControl(row.kind, "k");
        ASSERT_NE(control.Get(), nullptr);
        IQuiControl* part = row.get(control.Get());
        if (row.name == nullptr) {
            EXPECT_EQ(part, nullptr);
            continue;
        }
        // The getter has already run once for part, so getting the same pointer here shows that a
        // repeated call makes no second control.
        ASSERT_EQ(ExpectSubControlGetter([&] { return row.get(control.Get()); }, row.name), part);
        EXPECT_EQ(KitKindOf(part), row.edit ? "edit" : "static");
        if (row.edit)
            EXPECT_NE(KitAs<IQuiEdit>(part), nullptr);
        else
            EXPECT_NE(KitAs<IQuiStatic>(part), nullptr);
    }
}

// The time with seconds has their controls; the date's edit reads what the field holds.
TEST_F(LibraryTextPartsTest, FieldControlsFrontTheFieldsThemselves)
{
    // The single true argument asks for the seconds; without it both seconds getters answer null,
    // as the table above expects.
    RefPtr<IQuiControl> control = MakeKitControl("time", "t", KitArguments({KitBool(true)}).Get());
    auto* time = KitAs<IQuiTime>(control);
    ASSERT_NE(time, nullptr);
    ASSERT_NE(time->GetSecondEdit(), nullptr);
    EXPECT_STREQ(time->GetSecondStatic()->GetName(), "second_static");
    time->SetSecond(42);
    EXPECT_EQ(EditPartText(time->GetSecondEdit()), "42");

    RefPtr<IQuiControl> dateControl = MakeKitControl("date", "d");
    auto* date = KitAs<IQuiDate>(dateControl);
    // The month is written as a number and read as text: 7 becomes "07", padded to two digits. The
    // day below goes the other way, from the text "19" to the number 19.
    date->SetMonth(7);
    EXPECT_EQ(EditPartText(date->GetMonthEdit()), "07");
    (void)KitAs<IQuiEdit>(date->GetDayEdit())->SetText("19");
    EXPECT_EQ(date->GetDay(), 19);
}

// The year-month's edit controls front an edit mouse behaviour put around each edit in its
// own seat: the box keeps its children, and the year-month and the control read and write
// the same edit.
TEST_F(LibraryTextPartsTest, TheYearMonthsEditControlsFrontItsEditsInPlace)
{
    // Both forms are tried, since the child positions come from the widget and need not be the
    // same in each.
    for (bool full : {true, false}) {
        SCOPED_TRACE(full ? "full" : "compact");
        RefPtr<IQuiControl> control = MakeKitControl("yearmonth", "ym", KitArguments({KitBool(full)}).Get());
        auto* yearMonth = KitAs<IQuiYearMonth>(control);
        ASSERT_NE(yearMonth, nullptr);
        auto* widget = dynamic_cast<CLQYearMonth*>(WidgetFromControl(control.Get()));
        ASSERT_NE(widget, nullptr);
        // The seat count, the edit and its seat are noted before GetYearEdit is called. That call
        // puts the behaviour around the edit, and afterwards the old arrangement can no longer be
        // read from the widget.
        const int32_t seats = widget->GetSeatCount();
        const YearMonthChildren& at = widget->Children();
        IGPWidgetImpl* yearEdit = widget->ChildAt(at.yearEdit);
        IGPWidgetSeatImpl* yearSeat = yearEdit->GetSeat(false);

        // This call does the wrapping. The child position that gave the edit before must now give
        // the behaviour, with the seat and the number of seats unchanged.
        IQuiControl* year = yearMonth->GetYearEdit();
        ASSERT_NE(year, nullptr);
        auto* mouser = dynamic_cast<CLQEditTextMouser*>(WidgetFromControl(year));
        ASSERT_NE(mouser, nullptr) << "the control's widget is an edit mouse behaviour";
        EXPECT_EQ(mouser->GetEdit(), yearEdit) << "around the year-month's own edit";
        EXPECT_EQ(widget->ChildAt(at.yearEdit), mouser);
        EXPECT_EQ(mouser->GetSeat(false), yearSeat) << "in the edit's seat";
        EXPECT_EQ(widget->GetSeatCount(), seats);
        EXPECT_EQ(KitCountOf(yearEdit), 1) << "the behaviour holds the edit alone";

        // Values cross in both directions: SetYear(2031) shows in the part's edit, and the part's
        // text "1999" is read back as the year 1999. The month does the same, with 3 shown as
        // "03".
        yearMonth->SetYear(2031);
        EXPECT_EQ(EditPartText(year), "2031");
        (void)KitAs<IQuiEdit>(year)->SetText("1999");
        EXPECT_EQ(yearMonth->GetYear(), 1999);
        IQuiControl* month = yearMonth->GetMonthEdit();
        ASSERT_NE(month, nullptr);
        (void)KitAs<IQuiEdit>(month)->SetText("09");
        EXPECT_EQ(yearMonth->GetMonth(), 9);
        yearMonth->SetMonth(3);
        EXPECT_EQ(EditPartText(month), "03");
        EXPECT_EQ(yearMonth->GetYearEdit(), year) << "made once";
    }
}

// Laid out, the behaviour takes the edit's place and size.
TEST_F(LibraryTextPartsTest, AWrappedYearMonthEditKeepsItsPlace)
{
    RefPtr<IQuiControl> control = MakeKitControl("yearmonth", "ym", KitArguments({KitBool(true)}).Get());
    auto* widget = dynamic_cast<CLQYearMonth*>(WidgetFromControl(control.Get()));
    ASSERT_NE(widget, nullptr);
    // The rectangle can be measured once the control is seated and a redraw has laid it out.
    Seat(control.Get(), CGPRect(0, 0, 400, 30));
    Redraw();
    IGPWidgetImpl* edit = widget->ChildAt(widget->Children().yearEdit);
    CGPRect before;
    edit->GetSeat(false)->GetRectInWindow(nullptr, &before);
    // Guards the comparison at the end, which two empty rectangles would also pass.
    ASSERT_GT(before.Width(), 0);

    IQuiControl* year = KitAs<IQuiYearMonth>(control)->GetYearEdit();
    ASSERT_NE(year, nullptr);
    // Lays the box out again with the behaviour in place before its rectangle is taken.
    Redraw();
    CGPRect wrapped;
    WidgetFromControl(year)->GetSeat(false)->GetRectInWindow(nullptr, &wrapped);
    EXPECT_EQ(wrapped, before) << "the behaviour stands where the edit stood, at the edit's size";
}

TEST_F(LibraryTextPartsTest, TableCellTextIsAStaticWithThePrefixInTheCell)
{
    RefPtr<IQuiControl> made = MakeKitControl("table", "t", KitArguments({KitInt(2), KitInt(2)}).Get());
    auto* table = KitAs<IQuiTable>(made);
    ASSERT_NE(table, nullptr);
    // A face goes into the cell first, so the cell has a seat when SetCellText is called and the
    // text has something to replace.
    RefPtr<IQuiControl> face = MakeKitFace(0xff00ff00);
    dynamic_cast<CLKLayoutTable*>(WidgetFromControl(made.Get()))
        ->SetCellWidget(0, 0, WidgetFromControl(face.Get()));
    ASSERT_NE(table->GetCellSeat(0, 0), nullptr);
    IQuiControl* cell = table->SetCellText(0, 0, "x");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(table->GetControl(0, 0), cell);
    EXPECT_EQ(StaticPartText(cell), "x");
    auto* widget = dynamic_cast<CLQStaticText*>(WidgetFromControl(cell));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->GetPrefixCharacter(), '&');
    EXPECT_EQ(KitKindOf(cell), "static");

    IQuiControl* again = table->SetCellText(0, 0, "y");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, cell) << "a new static takes the cell";
    EXPECT_EQ(table->GetControl(0, 0), again);
    // Row 5 lies outside the two rows, so no static is made and null comes back; negative indexes
    // with a null text end the same way.
    EXPECT_EQ(table->SetCellText(5, 0, "no seat"), nullptr);
    EXPECT_EQ(table->SetCellText(-1, -1, nullptr), nullptr);
}

} // namespace library_text_parts_test
