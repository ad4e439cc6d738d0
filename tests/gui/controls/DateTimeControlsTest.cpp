#include <climits>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BD/IBDValueList.h"
#include "GP/IGPWidgetEventer.h"
#include "GP/QuiCreateParam.h"
#include "QUI/CQuiPopupper.h"
#include "QUI/IQuiBackground.h"
#include "QUI/IQuiBorder.h"
#include "QUI/IQuiCalendar.h"
#include "QUI/IQuiDate.h"
#include "QUI/IQuiDropdown.h"
#include "QUI/IQuiTime.h"
#include "QUI/IQuiYearMonth.h"
#include "common/runtime/LQPlatformHolder.h"
#include "common/text/LQCalendar.h"
#include "common/values/CLQBDPropBag.h"
#include "common/values/CLQValue.h"
#include "gui/controls/composite/CDTMultiEdit.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/controls/support/DateTimeKit.h"
#include "gui/layouts/behaviours/CLQButton.h"
#include "gui/layouts/combo/CLQCombo.h"
#include "gui/layouts/composites/CLQCalendar.h"
#include "gui/layouts/composites/CLQYearMonth.h"
#include "gui/layouts/decorations/CLWBorder.h"
#include "gui/layouts/focus/CLQFocuser.h"
#include "gui/layouts/popups/CLQPopup.h"
#include "gui/layouts/spin/CLQSpin.h"
#include "gui/layouts/table/CTableCell.h"
#include "gui/layouts/text/edit/CLQEdit.h"
#include "gui/layouts/text/edit/CLQEditMouser.h"
#include "gui/layouts/text/edit/CLQStatic.h"
#include "gui/toolkit/content/CQuiArrangeSetting.h"
#include "gui/toolkit/content/CQuiWindowArrange.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/support/RecordingTextEngine.h"

namespace {

using KitEdit = CLQEdit<RecordingTextEngine>;
using KitStatic = CLQStatic<RecordingTextEngine>;
using KitEditMouser = CLQEditMouser<RecordingTextEngine>;
using Texts = std::vector<std::string>;

std::vector<std::string> FieldTexts(CDTMultiEdit* fields)
{
    std::vector<std::string> texts;
    for (int32_t i = 0; fields != nullptr && i < fields->GetFieldCount(); ++i)
        texts.push_back(ReadWidgetText(fields->GetFieldEdit(i)));
    return texts;
}

// The field editor of a date (in its combo) or a time (in its spin).
CDTMultiEdit* FieldsOf(IQuiControl* control)
{
    IGPWidgetImpl* widget = WidgetFromControl(control);
    if (auto* combo = dynamic_cast<CLQCombo*>(widget))
        return dynamic_cast<CDTMultiEdit*>(combo->GetFieldWidget());
    if (auto* spin = dynamic_cast<CLQSpin*>(widget))
        return dynamic_cast<CDTMultiEdit*>(spin->GetFieldWidget());
    return nullptr;
}

CQuiPopupper* DatePopupperOf(IQuiControl* date)
{
    auto* combo = dynamic_cast<CLQCombo*>(WidgetFromControl(date));
    CLQPopup* button = combo != nullptr ? combo->GetPopup() : nullptr;
    return button != nullptr ? dynamic_cast<CQuiPopupper*>(button->GetPopupService()) : nullptr;
}

// A click (event 2) raised by the widget, as a button raises it, climbing to its parents.
bool RaiseClick(IGPWidgetImpl* widget)
{
    return widget != nullptr && widget->FireEvent(widget, 2, nullptr, false);
}

// The widget a day button raises its click from (the board around the day text).
IGPWidgetImpl* DayBoard(CLQCalendar* calendar, int32_t cell)
{
    CTableCell* seat = calendar->GetDayCell(cell / 7, cell % 7);
    IGPWidgetImpl* button = seat != nullptr ? seat->GetWidget() : nullptr;
    return button != nullptr ? button->GetInnerWidget() : nullptr;
}

std::vector<int32_t> BagInts(IBDPropBag* bag, const std::vector<const char*>& names)
{
    std::vector<int32_t> values;
    for (const char* name : names)
        values.push_back(bag != nullptr ? bag->GetInt(name) : -999);
    return values;
}

// Hears the date's relayed calendar events at its widget and notes whether the date's popup was
// open at each; on the value-changed event it may run more.
class PopupWatcher final : public IGPWidgetEventer
{
public:
    uint64_t GetId() override { return 0x0DA7E0; }
    bool OnEvent(IGPWidget2*, uint32_t code, IBDPropBag*, IQXVObject**) override
    {
        if (code != kCalendarEventChanging && code != kCalendarEventChanged)
            return false; // the fields' own edits
        m_heard.push_back(std::to_string(code) +
                          (m_popupper->GetOpenPopupper() != nullptr ? " open" : " shut"));
        if (code == kCalendarEventChanged && m_onChanged)
            m_onChanged();
        return false;
    }

    RefPtr<CQuiPopupper> m_popupper;
    std::vector<std::string> m_heard;
    std::function<void()> m_onChanged;
};

class DateTimeControlsTest : public ControlKitTest
{
protected:
    void SetUp() override
    {
        ControlKitTest::SetUp();
        ASSERT_EQ(GetPlatform(), &KitClock()) << "the kit's clock must be the library's platform";
        KitClock().SetToday(2026, 3, 5);
        KitClock().m_hasDate = true;
        KitClock().m_hour = 9;
        KitClock().m_minute = 7;
        KitClock().m_second = 4;
    }

    static IQuiDate* Date(IQuiControl* control) { return dynamic_cast<IQuiDate*>(control); }
    static IQuiTime* Time(IQuiControl* control) { return dynamic_cast<IQuiTime*>(control); }
    static IQuiCalendar* Calendar(IQuiControl* control) { return dynamic_cast<IQuiCalendar*>(control); }
    static IQuiYearMonth* YearMonth(IQuiControl* control) { return dynamic_cast<IQuiYearMonth*>(control); }

    KitEventHandler handler;
};

// ---- creation ----

TEST_F(DateTimeControlsTest, EveryCreatorWithANullListMakesItsKindWithItsDefaults)
{
    struct Case
    {
        const char* kind;
        Texts fields; // the field editor's texts; empty for a kind without one
    };
    const Case cases[] = {
        {"calendar", {}},
        {"date", {"2026", "03", "05"}},
        {"time", {"09", "07"}},
        {"yearmonth", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        RefPtr<IQuiControl> control = MakeKitDateTimeControl(c.kind, "made");
        ASSERT_TRUE(control);
        EXPECT_STREQ(control->GetName(), "made");
        EXPECT_STREQ(control->GetObjectId(nullptr, 0, 0), c.kind);
        EXPECT_EQ(FieldTexts(FieldsOf(control.Get())), c.fields);
    }
    RefPtr<IQuiControl> calendar = MakeKitDateTimeControl("calendar", nullptr);
    EXPECT_TRUE(Calendar(calendar.Get())->IsHeaderOnTop());
    EXPECT_NE(Calendar(calendar.Get())->GetCalendarData(), nullptr);
    RefPtr<IQuiControl> yearMonth = MakeKitDateTimeControl("yearmonth", nullptr);
    auto* widget = dynamic_cast<CLQYearMonth*>(WidgetFromControl(yearMonth.Get()));
    ASSERT_NE(widget, nullptr);
    EXPECT_FALSE(widget->IsFull());
    EXPECT_EQ(YearMonth(yearMonth.Get())->GetYear(), 2026);
    EXPECT_EQ(YearMonth(yearMonth.Get())->GetMonth(), 3);
    EXPECT_EQ(ReadWidgetText(widget->ChildAt(widget->Children().monthEdit)), "03");
}

TEST_F(DateTimeControlsTest, APlatformAnsweringNoDateOrTimeLeavesZerosInTheFields)
{
    KitClock().m_hasDate = false;
    KitClock().m_hour = -1;
    RefPtr<IQuiControl> date = MakeKitDateTimeControl("date", nullptr);
    RefPtr<IQuiControl> time = MakeKitDateTimeControl("time", nullptr, KitArguments({KitBool(true)}).Get());
    RefPtr<IQuiControl> yearMonth = MakeKitDateTimeControl("yearmonth", nullptr);
    EXPECT_EQ(FieldTexts(FieldsOf(date.Get())), (Texts{"0", "00", "00"}));
    EXPECT_EQ(FieldTexts(FieldsOf(time.Get())), (Texts{"00", "00", "00"}));
    EXPECT_EQ(YearMonth(yearMonth.Get())->GetYear(), 0);
}

// ---- calendar ----

TEST_F(DateTimeControlsTest, SetHeaderOnTopExchangesRowsZeroAndSixOnlyWhenItChanges)
{
    RefPtr<IQuiControl> control = MakeKitDateTimeControl("calendar", nullptr);
    IQuiCalendar* calendar = Calendar(control.Get());
    auto* widget = dynamic_cast<CLQCalendar*>(WidgetFromControl(control.Get()));
    ASSERT_NE(widget, nullptr);
    std::vector<IGPWidgetImpl*> top;
    std::vector<IGPWidgetImpl*> bottom;
    for (int32_t column = 0; column < 7; ++column) {
        top.push_back(widget->GetCell(0, column, false)->GetWidget());
        bottom.push_back(widget->GetCell(6, column, false)->GetWidget());
    }
    IGPWidgetSeat* headerRow = calendar->GetHeaderRow();

    calendar->SetHeaderOnTop(true);
    EXPECT_EQ(calendar->GetHeaderRow(), headerRow);
    for (int32_t column = 0; column < 7; ++column)
        EXPECT_EQ(widget->GetCell(0, column, false)->GetWidget(), top[column]) << column;

    calendar->SetHeaderOnTop(false);
    EXPECT_FALSE(calendar->IsHeaderOnTop());
    for (int32_t column = 0; column < 7; ++column) {
        SCOPED_TRACE(column);
        EXPECT_EQ(widget->GetCell(0, column, false)->GetWidget(), bottom[column]);
        EXPECT_EQ(widget->GetCell(6, column, false)->GetWidget(), top[column]);
        EXPECT_EQ(calendar->GetHeaderCell(static_cast<uint8_t>(column)), widget->GetCell(6, column, false));
    }
    EXPECT_EQ(calendar->GetHeaderRow(), static_cast<IGPWidgetSeat*>(widget->GetRow(6)));
    // Refilled by position: day cell 0 now stands in table row 0 and shows the 22nd (the
    // kit's March 2026 starts on a Sunday, after a whole week of February).
    EXPECT_EQ(ReadWidgetText(widget->GetDayWidget(0, 0)), "22");
    EXPECT_EQ(ReadWidgetText(widget->GetDayWidget(5, 6)), "4");
}

TEST_F(DateTimeControlsTest, GetDayCellClampsTheWeekToTheSixWeekRows)
{
    RefPtr<IQuiControl> control = MakeKitDateTimeControl("calendar", nullptr);
    IQuiCalendar* calendar = Calendar(control.Get());
    auto* widget = dynamic_cast<CLQCalendar*>(WidgetFromControl(control.Get()));
    for (const bool top : {true, false}) {
        SCOPED_TRACE(top ? "header on top" : "header at the bottom");
        calendar->SetHeaderOnTop(top);
        const int32_t firstWeekRow = top ? 1 : 0;
        struct Case
        {
            uint8_t week;
            int32_t column;
            int32_t row; // table row, -1 for none
        };
        const Case cases[] = {
            {0, 0, firstWeekRow},
            {200, 0, firstWeekRow},
            {128, 3, firstWeekRow},
            {5, 6, firstWeekRow + 5},
            {6, 0, firstWeekRow + 5},
            {255, 2, firstWeekRow},
            {2, 7, -1},
            {2, -1, -1},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.week) + "," + std::to_string(c.column));
            IGPWidgetSeat* expected = c.row < 0 ? nullptr : widget->GetCell(c.row, c.column, false);
            EXPECT_EQ(calendar->GetDayCell(c.week, c.column), expected);
        }
    }
}

// The first and last day cells are tested, not the grid's corners: with the header on top
// the first row is the weekday names.
TEST_F(DateTimeControlsTest, MarkingOutsideDaysShowsInHasOutsideCellsWhereverTheHeaderIs)
{
    struct Case
    {
        const char* name;
        int month; // of 2026, the kit's today
        int marked;
    };
    const Case cases[] = {
        {"March starts on a Sunday, after a whole week of February", 3, 7 + 4},
        {"April starts on a Wednesday", 4, 3 + 9},
    };
    for (const Case& c : cases) {
        KitClock().SetToday(2026, c.month, 15);
        RefPtr<IQuiControl> control = MakeKitDateTimeControl("calendar", nullptr);
        IQuiCalendar* calendar = Calendar(control.Get());
        for (const bool top : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (top ? ", header on top" : ", header at the bottom"));
            calendar->SetHeaderOnTop(top);
            calendar->SetMarkOutside(false);
            EXPECT_FALSE(calendar->HasOutsideCells());
            calendar->SetMarkOutside(true);
            EXPECT_TRUE(calendar->HasOutsideCells());
            int marked = 0;
            for (int32_t cell = 0; cell < 42; ++cell) {
                auto* seat =
                    dynamic_cast<CTableCell*>(calendar->GetDayCell(static_cast<uint8_t>(cell / 7), cell % 7));
                ASSERT_NE(seat, nullptr);
                const bool outside = !calendar->GetCalendarData()->IsCellInMonth(static_cast<uint8_t>(cell));
                EXPECT_EQ(seat->GetDisplay(), outside ? kCalendarHiddenDay : 0) << cell;
                marked += outside ? 1 : 0;
            }
            EXPECT_EQ(marked, c.marked);
        }
    }
}

// ---- field editor ----

class FieldEditorTest : public DateTimeControlsTest
{
protected:
    void SetUp() override
    {
        DateTimeControlsTest::SetUp();
        for (auto& label : labels)
            label = RefPtr<IGPWidgetImpl>::Adopt(KitDateTimeTexts().makeLabel());
        IGPWidgetImpl* borrowed[3] = {labels[0].Get(), labels[1].Get(), labels[2].Get()};
        editor = RefPtr<CDTMultiEdit>::Adopt(new CDTMultiEdit(KitDateTimeTexts(), 3, borrowed, 1));
    }

    RefPtr<IGPWidgetImpl> labels[3];
    RefPtr<CDTMultiEdit> editor;
};

TEST_F(FieldEditorTest, TheFocusedFieldIsTheFirstHoldingTheFocusElseTheLast)
{
    // The number and the edit of the focused field, which the spin steps.
    const auto focused = [this](int32_t expected) {
        EXPECT_EQ(editor->GetFocusedField(), expected);
        int32_t field = -7;
        EXPECT_EQ(editor->GetFocusedEdit(&field), editor->GetFieldEdit(expected));
        EXPECT_EQ(field, expected);
    };
    focused(2);
    editor->GetFieldFocuser(1)->SetFocused(true);
    focused(1);
    editor->GetFieldFocuser(0)->SetFocused(true);
    focused(0);
    editor->GetFieldFocuser(0)->SetFocused(false);
    editor->GetFieldFocuser(1)->SetSuppressed(true);
    SCOPED_TRACE("a suppressed focus holds nothing");
    focused(2);
}

TEST_F(FieldEditorTest, AnEditorShortOfSeatsHasNoFocusedEdit)
{
    // The last field's chain taken away: its seats are gone.
    editor->RemoveSeat(editor->GetSeatAt(5));
    editor->RemoveSeat(editor->GetSeatAt(4));
    int32_t field = -7;
    EXPECT_EQ(editor->GetFocusedEdit(&field), nullptr);
    EXPECT_EQ(field, 2);
    editor->GetFieldFocuser(1)->SetFocused(true);
    EXPECT_EQ(editor->GetFocusedEdit(&field), editor->GetFieldEdit(1));
    EXPECT_EQ(field, 1);
}

TEST_F(FieldEditorTest, AFieldReadsItsTextAsADecimalNumber)
{
    struct Case
    {
        std::string text;
        int value;
    };
    const Case cases[] = {
        {"abc", 0},
        {"", 0},
        {"07", 7},
        {"-5", -5},
        {"99999999999", INT_MAX},
        {std::string(10240, '7'), INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 16));
        WriteWidgetText(editor->GetFieldEdit(1), c.text.c_str());
        EXPECT_EQ(ReadWidgetNumber(editor->GetFieldEdit(1)), c.value);
    }
}

TEST_F(FieldEditorTest, AFieldWritesANumberAsPrintfsDecimalFormatsWould)
{
    const int numbers[] = {0, 5, 9, 10, 59, 123, -1, -5, -10, 65535, INT_MIN, INT_MAX};
    for (const int number : numbers) {
        for (const bool twoDigits : {false, true}) {
            SCOPED_TRACE(std::to_string(number) + (twoDigits ? " two digits" : ""));
            char expected[16];
            std::snprintf(expected, sizeof expected, twoDigits ? "%02d" : "%d", number);
            WriteWidgetNumber(editor->GetFieldEdit(0), number, twoDigits);
            EXPECT_EQ(ReadWidgetText(editor->GetFieldEdit(0)), expected);
        }
    }
}

TEST_F(FieldEditorTest, TheGettersAnswerTheWidgetsOfEachFieldsChildren)
{
    ASSERT_EQ(editor->GetSeatCount(), 6);
    for (int32_t field = 0; field < 3; ++field) {
        SCOPED_TRACE(field);
        auto* focuser = dynamic_cast<CLQFocuser*>(editor->GetWidgetAt(2 * field));
        ASSERT_NE(focuser, nullptr);
        EXPECT_EQ(editor->GetFieldMouser(field), focuser->GetInnerWidget());
        EXPECT_NE(dynamic_cast<KitEditMouser*>(editor->GetFieldMouser(field)), nullptr);
        EXPECT_EQ(editor->GetFieldEdit(field), editor->GetFieldMouser(field)->GetInnerWidget());
        EXPECT_NE(dynamic_cast<KitEdit*>(editor->GetFieldEdit(field)), nullptr);
        EXPECT_EQ(editor->GetFieldLabel(field), labels[field].Get());
        EXPECT_EQ(editor->GetWidgetAt(2 * field + 1), labels[field].Get());
    }
    EXPECT_EQ(editor->GetFieldEdit(3), nullptr);
    EXPECT_EQ(editor->GetFieldLabel(-1), nullptr);
}

// ---- date ----

TEST_F(DateTimeControlsTest, SetDateWritesTheLocalDateOrZerosWhenTheTimeCannotBeConverted)
{
    RefPtr<IQuiControl> control = MakeKitDateTimeControl("date", nullptr);
    IQuiDate* date = Date(control.Get());
    const int64_t leapDay = DateTimeToTime(2024, 2, 29, 12, 0, 0, false);
    struct Case
    {
        int64_t time;
        Texts fields;
    };
    const Case cases[] = {
        {leapDay, {"2024", "02", "29"}},
        {INT64_MIN, {"0", "00", "00"}},
        {INT64_MAX, {"0", "00", "00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        date->SetDate(c.time);
        EXPECT_EQ(FieldTexts(FieldsOf(control.Get())), c.fields);
    }
}

TEST_F(DateTimeControlsTest, GetDateIsTheLocalTimeOfTheFieldsDayAtOneSecondPastMidnight)
{
    RefPtr<IQuiControl> control = MakeKitDateTimeControl("date", nullptr);
    IQuiDate* date = Date(control.Get());
    date->SetYear(2024);
    date->SetMonth(7);
    date->SetDay(9);
    EXPECT_EQ(FieldTexts(FieldsOf(control.Get())), (Texts{"2024", "07", "09"}));
    const int64_t time = date->GetDate();
    EXPECT_EQ(time, DateTimeToTime(2024, 7, 9, 0, 0, 1, false));
    int year = 0;
    int month = 0;
    int day = 0;
    ASSERT_TRUE(TimeToDate(time - 1, &year, &month, &day, false));
    EXPECT_EQ((std::vector<int>{year, month, day}), (std::vector<int>{2024, 7, 9}));
    ASSERT_TRUE(TimeToDate(time - 2, &year, &month, &day, false));
    EXPECT_EQ(day, 8) << "one second earlier is the day before";
}

TEST_F(DateTimeControlsTest, TheValueOfADateIsItsTimeAsAnUnsigned64BitNumber)
{
    RefPtr<IQuiControl> control = MakeKitDateTimeControl("date", nullptr);
    IQuiDate* date = Date(control.Get());
    auto value = RefPtr<CLQValue>::Adopt(new CLQValue("", CLQValue::Flag::Clear));
    control->GetValue(value.Get());
    EXPECT_EQ(value->GetUInt64(), static_cast<uint64_t>(date->GetDate()));
    EXPECT_EQ(value->GetUInt64(), static_cast<uint64_t>(DateTimeToTime(2026, 3, 5, 0, 0, 1, false)));

    const uint64_t later = static_cast<uint64_t>(DateTimeToTime(2031, 11, 30, 8, 0, 0, false));
    value->SetUInt64(&later);
    control->SetValue(value.Get());
    EXPECT_EQ(FieldTexts(FieldsOf(control.Get())), (Texts{"2031", "11", "30"}));
    control->GetValue(nullptr);
    control->SetValue(nullptr);
    EXPECT_EQ(date->GetDay(), 30);
}

TEST_F(DateTimeControlsTest, TheDateSettersWriteEveryByteAndTheGettersSurviveAnyText)
{
    RefPtr<IQuiControl> control = MakeKitDateTimeControl("date", nullptr);
    IQuiDate* date = Date(control.Get());
    struct Case
    {
        uint16_t year;
        uint8_t month;
        uint8_t day;
        Texts fields;
    };
    const Case cases[] = {
        {0, 0, 0, {"0", "00", "00"}},
        {65535, 255, 255, {"65535", "255", "255"}},
        {2026, 12, 31, {"2026", "12", "31"}},
    };
    for (const Case& c : cases) {
        date->SetYear(c.year);
        date->SetMonth(c.month);
        date->SetDay(c.day);
        EXPECT_EQ(FieldTexts(FieldsOf(control.Get())), c.fields);
        EXPECT_EQ(date->GetYear(), c.year);
        EXPECT_EQ(date->GetMonth(), c.month);
        EXPECT_EQ(date->GetDay(), c.day);
        (void)date->GetDate();
    }
    CDTMultiEdit* fields = FieldsOf(control.Get());
    for (const std::string& text : {std::string(10240, '9'), std::string("-5"), std::string("99999999999")}) {
        for (int32_t field = 0; field < 3; ++field)
            WriteWidgetText(fields->GetFieldEdit(field), text.c_str());
        (void)date->GetYear();
        (void)date->GetMonth();
        (void)date->GetDay();
        (void)date->GetDate();
    }
    WriteWidgetText(fields->GetFieldEdit(0), "abc");
    EXPECT_EQ(date->GetYear(), 0);
}

TEST_F(DateTimeControlsTest, ADayPickedInThePopupCalendarFillsTheFieldsAndIsRelayed)
{
    RefPtr<IQuiControl> control = MakeKitDateTimeControl("date", "when");
    IQuiDate* date = Date(control.Get());
    control->AddEventHandler(&handler, 0x0DA7E, 2, false);
    auto* calendar = dynamic_cast<CLQCalendar*>(WidgetFromControl(date->GetCalendar()));
    ASSERT_NE(calendar, nullptr);

    // Cell 40 is the 3rd of the month after the kit's March 2026.
    EXPECT_TRUE(RaiseClick(DayBoard(calendar, 40)));
    EXPECT_EQ(FieldTexts(FieldsOf(control.Get())), (Texts{"2026", "04", "03"}));
    ASSERT_EQ(handler.Operations(), (std::vector<std::string>{"OnValueChanging", "OnValueChanged"}));
    for (const KitEvent& event : handler.m_events) {
        SCOPED_TRACE(event.operation);
        EXPECT_EQ(event.sender, control.Get());
        EXPECT_EQ(event.context, 0x0DA7Eu);
        EXPECT_EQ(BagInts(event.bag.Get(), {"old_y", "old_m", "old_d", "y", "m", "d"}),
                  (std::vector<int32_t>{2026, 3, 5, 2026, 4, 3}));
    }

    // The control hears only its own calendar.
    auto* eventer = dynamic_cast<IGPWidgetEventer*>(OuterFromInterface(control.Get()));
    ASSERT_NE(eventer, nullptr);
    auto stranger = RefPtr<IGPWidgetImpl>::Adopt(new CLQButton(nullptr, 1));
    auto bag = RefPtr<CLQBDPropBag>::Adopt(new CLQBDPropBag(CaseFold::On));
    const int32_t year = 1999;
    bag->SetInt("y", &year);
    EXPECT_FALSE(eventer->OnEvent(stranger.Get(), kCalendarEventChanging, bag.Get(), nullptr));
    EXPECT_EQ(date->GetMonth(), 4);
    EXPECT_EQ(handler.m_events.size(), 2u);
}

// A day picked in the open popup fills the fields, the pair of events is relayed with the
// popup still open, then the popup closes; a pick with no popup open opens nothing; a
// handler that destroys the date on the changed event leaves the popup closed by the
// destruction and nothing touched after it.
TEST_F(DateTimeControlsTest, ADayPickedInTheOpenPopupClosesItAfterTheEvents)
{
    struct Case
    {
        const char* name;
        bool open;
        bool destroyOnChanged;
        Texts heard;
    };
    const Case cases[] = {
        {"open", true, false, {"20 open", "21 open"}},
        {"not open", false, false, {"20 shut", "21 shut"}},
        {"destroyed by a handler", true, true, {"20 open", "21 open"}},
    };
    int32_t top = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IQuiControl> control = MakeKitDateTimeControl("date", nullptr);
        IQuiDate* date = Date(control.Get());
        auto* calendar = dynamic_cast<CLQCalendar*>(WidgetFromControl(date->GetCalendar()));
        auto* combo = dynamic_cast<CLQCombo*>(WidgetFromControl(control.Get()));
        ASSERT_NE(calendar, nullptr);
        ASSERT_NE(combo, nullptr);
        RefPtr<IGPWidgetImpl> keptCombo(combo);
        PopupWatcher watcher;
        watcher.m_popupper = DatePopupperOf(control.Get());
        if (c.destroyOnChanged)
            watcher.m_onChanged = [&] {
                IQuiControl* doomed = control.Get();
                control = nullptr;
                doomed->Destroy();
            };
        combo->AddEventer(&watcher, 0, false);
        RefPtr<IQuiControl> face = MakeKitFace(0xFF00FF00);
        date->SetButtonFace(face.Get());
        // Each case's date below the last: the root keeps every seated one.
        Seat(control.Get(), CGPRect{0, top, 200, top + 24});
        top += 30;
        Redraw();
        if (c.open) {
            EXPECT_TRUE(Click(KitCentreOf(combo->GetPopup())));
            ASSERT_NE(watcher.m_popupper->GetOpenPopupper(), nullptr);
        }

        // Cell 40 is the 3rd of the month after the kit's March 2026.
        EXPECT_TRUE(RaiseClick(DayBoard(calendar, 40)));
        EXPECT_EQ(watcher.m_heard, c.heard);
        EXPECT_EQ(watcher.m_popupper->GetOpenPopupper(), nullptr);
        if (!c.destroyOnChanged) {
            EXPECT_EQ(FieldTexts(FieldsOf(control.Get())), (Texts{"2026", "04", "03"}));
        }
        combo->RemoveEventer(&watcher);
    }
}

TEST_F(DateTimeControlsTest, PopupGettersAnswerOneNamedControlEachUntilTheBodyIsReplaced)
{
    RefPtr<IQuiControl> control = MakeKitDateTimeControl("date", nullptr);
    IQuiDate* date = Date(control.Get());
    struct Case
    {
        const char* name;
        IQuiControl* (IQuiDate::*getter)();
    };
    const Case cases[] = {
        {"popuper", &IQuiDate::GetDropdown},
        {"calendar", &IQuiDate::GetCalendar},
        {"ym", &IQuiDate::GetYearMonth},
        {"border", &IQuiDate::GetPopupBorder},
        {"background", &IQuiDate::GetPopupBackground},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IQuiControl* first = (date->*c.getter)();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ((date->*c.getter)(), first);
        EXPECT_STREQ(first->GetName(), c.name);
    }
    EXPECT_STREQ(date->GetDropdown()->GetObjectId(nullptr, 0, 0), "dropdown");
    EXPECT_STREQ(date->GetPopupBorder()->GetObjectId(nullptr, 0, 0), "border");
    EXPECT_STREQ(date->GetPopupBackground()->GetObjectId(nullptr, 0, 0), "background");
    EXPECT_NE(dynamic_cast<IQuiCalendar*>(date->GetCalendar()), nullptr);
    EXPECT_NE(dynamic_cast<IQuiYearMonth*>(date->GetYearMonth()), nullptr);
    EXPECT_EQ(date->GetEditSeat(),
              static_cast<IGPWidgetSeat*>(
                  dynamic_cast<CLQCombo*>(WidgetFromControl(control.Get()))->GetFirstSeat()));

    RefPtr<IQuiControl> body = MakeKitFace(0xFF0000FF);
    DatePopupperOf(control.Get())->SetBodyControl(body.Get(), true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.getter != &IQuiDate::GetDropdown) {
            EXPECT_EQ((date->*c.getter)(), nullptr);
        }
    }
    EXPECT_NE(date->GetDropdown(), nullptr);
}

// The drop button and the popup's frame are the dropdown, border and background kinds over
// the date's own widgets: their operations reach those widgets.
TEST_F(DateTimeControlsTest, PopupPartsAreTheirKindsOverTheDatesWidgets)
{
    RefPtr<IQuiControl> control = MakeKitDateTimeControl("date", nullptr);
    IQuiDate* date = Date(control.Get());
    auto* dropdown = dynamic_cast<IQuiDropdown*>(date->GetDropdown());
    ASSERT_NE(dropdown, nullptr);
    CQuiPopupper* popupper = DatePopupperOf(control.Get());
    EXPECT_EQ(dropdown->GetPopupper(), static_cast<IQuiPopupper*>(popupper)) << "the date's own popupper";
    EXPECT_FALSE(dropdown->ClosePopup()) << "nothing open";
    RefPtr<IQuiControl> face = MakeKitFace(0xFF00FF00);
    date->SetButtonFace(face.Get());
    Seat(control.Get(), CGPRect{0, 0, 200, 24});
    Redraw();
    auto* button = dynamic_cast<CLQCombo*>(WidgetFromControl(control.Get()))->GetPopup();
    EXPECT_TRUE(Click(KitCentreOf(button)));
    ASSERT_NE(popupper->GetOpenPopupper(), nullptr) << "the drop button opened it";
    EXPECT_TRUE(dropdown->ClosePopup()) << "closed through the dropdown";
    EXPECT_EQ(popupper->GetOpenPopupper(), nullptr);
    EXPECT_FALSE(dropdown->ClosePopup());

    auto* border = dynamic_cast<IQuiBorder*>(date->GetPopupBorder());
    ASSERT_NE(border, nullptr);
    auto* frame = dynamic_cast<CLWBorder*>(popupper->GetInitialBody());
    ASSERT_NE(frame, nullptr);
    border->SetEdges(1, 2, 3, 4);
    const CGPEdge edges = frame->GetEdges();
    EXPECT_EQ((std::vector<int32_t>{edges.left, edges.top, edges.right, edges.bottom}),
              (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(border->GetPainterManager(), frame->GetPainterManager());

    auto* background = dynamic_cast<IQuiBackground*>(date->GetPopupBackground());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(WidgetFromControl(background), frame->GetWrappedWidget());
    EXPECT_EQ(background->GetPainterManager(), frame->GetWrappedWidget()->GetPainterManager());
}

// The popup window takes the size its date's arrangement computes from the body's measure.
// There the calendar is at least as large as the body measured it, and the numbers of
// neighbouring days stand apart: a day button measures its number alone.
TEST_F(DateTimeControlsTest, ThePopupAtItsArrangedSizeKeepsTheDayNumbersApart)
{
    constexpr int32_t kLeastGround = 3;
    RefPtr<IQuiControl> control = MakeKitDateTimeControl("date", nullptr);
    IQuiDate* date = Date(control.Get());
    IQuiControl* border = date->GetPopupBorder();
    auto* calendar = dynamic_cast<CLQCalendar*>(WidgetFromControl(date->GetCalendar()));
    ASSERT_NE(border, nullptr);
    ASSERT_NE(calendar, nullptr);
    // Seated once so that its texts are measured on the window's surface.
    ASSERT_NE(Seat(border, CGPRect{0, 0, 600, 600}), nullptr);
    Redraw();
    IGPWidgetImpl* body = WidgetFromControl(border);
    body->DropSizeCache(false);
    int32_t preferred[2] = {0, 0};
    body->MeasureSize(nullptr, &preferred[0], &preferred[1]);
    int32_t measured[2] = {0, 0};
    calendar->GetCachedSize(&measured[0], &measured[1], false);
    ASSERT_GT(measured[0], 0);
    CQuiWindowArrange arrange;
    arrange.CopyFrom(*dynamic_cast<CQuiArrangeSetting*>(DatePopupperOf(control.Get())->GetArrangeSetting()));
    tagQuiCreateParam record;
    const CGPRect screen(0, 0, 1280, 1024);
    arrange.ComputeWindowRect(&screen, preferred[0], preferred[1], &record);
    top->RemoveChild(body);
    ASSERT_NE(Seat(border, CGPRect{0, 0, record.width, record.height}), nullptr);
    Redraw();

    CGPRect arranged;
    calendar->GetRectInWindow(nullptr, &arranged);
    EXPECT_GE(arranged.Width(), measured[0]);
    EXPECT_GE(arranged.Height(), measured[1]);
    for (int32_t week = 0; week < 6; ++week) {
        for (int32_t column = 0; column + 1 < 7; ++column) {
            IGPWidgetImpl* day[2] = {calendar->GetDayWidget(week, column),
                                     calendar->GetDayWidget(week, column + 1)};
            CGPRect rect[2];
            day[0]->GetRectInWindow(nullptr, &rect[0]);
            day[1]->GetRectInWindow(nullptr, &rect[1]);
            EXPECT_GE(rect[1].left - rect[0].right, kLeastGround)
                << "week " << week << ": \"" << ReadWidgetText(day[0]) << "\" ends at " << rect[0].right
                << ", \"" << ReadWidgetText(day[1]) << "\" starts at " << rect[1].left;
        }
    }
}

// The popup's calendar fills the width its seat gives: measured again after it was seated,
// it answers the width its days and weekday names need, not the width it filled, so that a
// popup sized from its body's measure keeps its size from one opening to the next.
TEST_F(DateTimeControlsTest, ThePopupCalendarMeasuredAfterASeatAnswersItsOwnWidth)
{
    RefPtr<IQuiControl> control = MakeKitDateTimeControl("date", nullptr);
    IQuiDate* date = Date(control.Get());
    IQuiControl* border = date->GetPopupBorder();
    auto* calendar = dynamic_cast<CLQCalendar*>(WidgetFromControl(date->GetCalendar()));
    ASSERT_NE(border, nullptr);
    ASSERT_NE(calendar, nullptr);
    IGPWidgetImpl* body = WidgetFromControl(border);
    constexpr int32_t kSeatWidths[] = {600, 400, 600};
    std::vector<int32_t> measured;
    for (int32_t width : kSeatWidths) {
        SCOPED_TRACE(width);
        ASSERT_NE(Seat(border, CGPRect{0, 0, width, 400}), nullptr);
        Redraw();
        CGPRect seated;
        calendar->GetRectInWindow(nullptr, &seated);
        EXPECT_GT(seated.Width(), width / 2) << "the calendar fills the popup's width";
        calendar->DropSizeCache(false);
        int32_t size[2] = {0, 0};
        calendar->MeasureSize(nullptr, &size[0], &size[1]);
        measured.push_back(size[0]);
        top->RemoveChild(body);
    }
    EXPECT_GT(measured[0], 0);
    EXPECT_LT(measured[0], 200) << "seven short weekday names and day numbers";
    EXPECT_EQ(measured[1], measured[0]);
    EXPECT_EQ(measured[2], measured[0]);
}

TEST_F(DateTimeControlsTest, TheButtonFaceIsTheDropButtonsInnerWidget)
{
    RefPtr<IQuiControl> control = MakeKitDateTimeControl("date", nullptr);
    IQuiDate* date = Date(control.Get());
    EXPECT_EQ(date->GetButtonFace(), nullptr);
    RefPtr<IQuiControl> face = MakeKitFace(0xFF00FF00);
    date->SetButtonFace(face.Get());
    EXPECT_EQ(date->GetButtonFace(), face.Get());
    EXPECT_EQ(date->GetButtonSeat(),
              static_cast<IGPWidgetSeat*>(
                  dynamic_cast<CLQCombo*>(WidgetFromControl(control.Get()))->GetLastSeat()));
}

// Under LeakSanitizer and AddressSanitizer: every date, its popup parts and the controls
// handed out for them go with the last reference or with Destroy, the popup body replaced
// or not.
TEST_F(DateTimeControlsTest, AThousandDatesMadeOpenedAndDestroyedLeaveNothingBehind)
{
    for (int i = 0; i < 1000; ++i) {
        RefPtr<IQuiControl> control =
            MakeKitDateTimeControl("date", nullptr, KitArguments({KitBool(i % 4 == 1)}).Get());
        ASSERT_TRUE(control);
        IQuiDate* date = Date(control.Get());
        (void)date->GetCalendar();
        (void)date->GetYearMonth();
        (void)date->GetDropdown();
        (void)date->GetPopupBorder();
        CQuiPopupper* popupper = DatePopupperOf(control.Get());
        ASSERT_NE(popupper, nullptr);
        (void)popupper->Popup(nullptr, control.Get());
        if (i % 3 == 2) {
            RefPtr<IQuiControl> body = MakeKitFace(0xFF0000FF);
            popupper->SetBodyControl(body.Get(), true);
        }
        if (i % 2 == 0) {
            RefPtr<IGPWidgetImpl> widget(WidgetFromControl(control.Get()));
            control = nullptr;
            date->Destroy();
        }
    }
}

// ---- time ----

TEST_F(DateTimeControlsTest, CreateTimeMakesTwoOrThreeFieldsAtThePlatformsTimeOfDay)
{
    struct Case
    {
        std::vector<RefPtr<IBDValue>> arguments;
        Texts fields;
        bool seconds;
    };
    const Case cases[] = {
        {{}, {"09", "07"}, false},
        {{KitBool(false)}, {"09", "07"}, false},
        {{KitBool(true)}, {"09", "07", "04"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.size());
        RefPtr<IBDValueList> arguments =
            c.arguments.empty() ? RefPtr<IBDValueList>() : KitArguments(c.arguments);
        RefPtr<IQuiControl> control = MakeKitDateTimeControl("time", nullptr, arguments.Get());
        ASSERT_TRUE(control);
        EXPECT_EQ(FieldTexts(FieldsOf(control.Get())), c.fields);
        EXPECT_EQ(Time(control.Get())->GetSecond(), c.seconds ? 4 : 0);
        EXPECT_EQ(Time(control.Get())->GetSecondEdit(), nullptr);
    }
}

TEST_F(DateTimeControlsTest, TheTimeSettersClampToTheFieldsRange)
{
    RefPtr<IQuiControl> control =
        MakeKitDateTimeControl("time", nullptr, KitArguments({KitBool(true)}).Get());
    IQuiTime* time = Time(control.Get());
    struct Case
    {
        int32_t hour;
        int32_t minute;
        int32_t second;
        Texts fields;
    };
    const Case cases[] = {
        {30, -1, 60, {"23", "00", "59"}},
        {-200, 75, -1, {"00", "59", "00"}},
        {INT32_MIN, INT32_MAX, 5, {"00", "59", "05"}},
        {23, 0, 59, {"23", "00", "59"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hour);
        time->SetHour(c.hour);
        time->SetMinute(c.minute);
        time->SetSecond(c.second);
        EXPECT_EQ(FieldTexts(FieldsOf(control.Get())), c.fields);
    }
    EXPECT_EQ(time->GetHour(), 23);
    EXPECT_EQ(time->GetSecond(), 59);
}

// The spin's buttons step the focused field through the control, with wrap-around; a text
// at or above the limit steps from limit - 1.
TEST_F(DateTimeControlsTest, TheSpinStepsTheFocusedFieldWithWrapAround)
{
    struct Case
    {
        const char* what;
        Texts before;
        int32_t focused; // -1: none
        bool up;
        Texts after;
    };
    const Case cases[] = {
        {"hour down from 00", {"00", "10", "20"}, 0, false, {"23", "10", "20"}},
        {"minute up from 59", {"05", "59", "20"}, 1, true, {"05", "00", "20"}},
        {"hour up from 99", {"99", "10", "20"}, 0, true, {"00", "10", "20"}},
        {"hour down from 99", {"99", "10", "20"}, 0, false, {"22", "10", "20"}},
        {"minute down from abc", {"05", "abc", "20"}, 1, false, {"05", "59", "20"}},
        {"minute up from -5", {"05", "-5", "20"}, 1, true, {"05", "01", "20"}},
        {"no focus steps the second", {"05", "10", "59"}, -1, true, {"05", "10", "00"}},
        {"second down", {"05", "10", "30"}, 2, false, {"05", "10", "29"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RefPtr<IQuiControl> control =
            MakeKitDateTimeControl("time", nullptr, KitArguments({KitBool(true)}).Get());
        CDTMultiEdit* fields = FieldsOf(control.Get());
        for (int32_t i = 0; i < 3; ++i)
            WriteWidgetText(fields->GetFieldEdit(i), c.before[i].c_str());
        if (c.focused >= 0)
            fields->GetFieldFocuser(c.focused)->SetFocused(true);
        dynamic_cast<CLQSpin*>(WidgetFromControl(control.Get()))->Step(c.up);
        EXPECT_EQ(FieldTexts(fields), c.after);
    }
    RefPtr<IQuiControl> twoFields = MakeKitDateTimeControl("time", nullptr);
    WriteWidgetText(FieldsOf(twoFields.Get())->GetFieldEdit(1), "59");
    dynamic_cast<CLQSpin*>(WidgetFromControl(twoFields.Get()))->Step(true);
    EXPECT_EQ(FieldTexts(FieldsOf(twoFields.Get())), (Texts{"09", "00"}))
        << "without seconds the minute is last";
}

TEST_F(DateTimeControlsTest, TheSpinButtonsAreNamedButtonControlsMadeOnce)
{
    RefPtr<IQuiControl> control = MakeKitDateTimeControl("time", nullptr);
    IQuiTime* time = Time(control.Get());
    auto* spin = dynamic_cast<CLQSpin*>(WidgetFromControl(control.Get()));
    IQuiControl* up = time->GetUpButton();
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(time->GetUpButton(), up);
    EXPECT_STREQ(up->GetName(), "up_button");
    EXPECT_STREQ(up->GetObjectId(nullptr, 0, 0), "");
    EXPECT_EQ(WidgetFromControl(up), spin->GetUpButton());
    IQuiControl* down = time->GetDownButton();
    ASSERT_NE(down, nullptr);
    EXPECT_NE(down, up);
    EXPECT_STREQ(down->GetName(), "down_button");
    EXPECT_EQ(WidgetFromControl(down), spin->GetDownButton());
    EXPECT_EQ(time->GetUpButtonSeat(), static_cast<IGPWidgetSeat*>(spin->GetUpSeat()));
    EXPECT_EQ(time->GetDownButtonSeat(), static_cast<IGPWidgetSeat*>(spin->GetDownSeat()));
    EXPECT_EQ(time->GetButtonsSeat(), static_cast<IGPWidgetSeat*>(spin->GetLastSeat()));
}

TEST_F(DateTimeControlsTest, ADestroyedTimeIsNoLongerTheSpinsListener)
{
    RefPtr<IQuiControl> control = MakeKitDateTimeControl("time", nullptr);
    RefPtr<CLQSpin> spin(dynamic_cast<CLQSpin*>(WidgetFromControl(control.Get())));
    control = nullptr;
    Time(ControlFromWidget(spin.Get(), false))->Destroy();
    spin->Step(true); // would reach freed memory under AddressSanitizer
    EXPECT_EQ(ControlFromWidget(spin.Get(), false), nullptr);
}

// ---- year-month ----

TEST_F(DateTimeControlsTest, TheYearMonthLaysOutItsChildrenFullOrCompact)
{
    enum Kind
    {
        Button,
        Edit,
        Label
    };
    struct Case
    {
        bool full;
        std::vector<Kind> children;
    };
    const Case cases[] = {
        {true, {Button, Edit, Label, Button, Button, Button, Edit, Label, Button}},
        {false, {Button, Edit, Label, Edit, Label, Button, Button}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.full ? "full" : "compact");
        RefPtr<IQuiControl> control =
            MakeKitDateTimeControl("yearmonth", nullptr, KitArguments({KitBool(c.full)}).Get());
        auto* widget = dynamic_cast<CLQYearMonth*>(WidgetFromControl(control.Get()));
        ASSERT_NE(widget, nullptr);
        ASSERT_EQ(widget->GetSeatCount(), static_cast<int32_t>(c.children.size()));
        for (size_t i = 0; i < c.children.size(); ++i) {
            IGPWidgetImpl* child = widget->GetWidgetAt(static_cast<int32_t>(i));
            const bool matches = c.children[i] == Button ? dynamic_cast<CLQButton*>(child) != nullptr
                                 : c.children[i] == Edit ? dynamic_cast<KitEdit*>(child) != nullptr
                                                         : dynamic_cast<KitStatic*>(child) != nullptr;
            EXPECT_TRUE(matches) << "child " << i;
        }
        EXPECT_EQ(widget->ChildAt(widget->Children().yearEdit), widget->GetWidgetAt(1));
        EXPECT_EQ(dynamic_cast<KitEdit*>(widget->GetWidgetAt(1))->GetWidthInChars(), 4);
        EXPECT_EQ(dynamic_cast<KitEdit*>(widget->ChildAt(widget->Children().monthEdit))->GetWidthInChars(),
                  2);
        IQuiYearMonth* yearMonth = YearMonth(control.Get());
        IQuiControl* yearBack = yearMonth->GetYearButton(true);
        if (c.full) {
            ASSERT_NE(yearBack, nullptr);
            EXPECT_STREQ(yearBack->GetName(), "year_button");
            EXPECT_EQ(WidgetFromControl(yearBack), widget->GetWidgetAt(0));
            EXPECT_EQ(WidgetFromControl(yearMonth->GetYearButton(false)), widget->GetWidgetAt(3));
        } else {
            EXPECT_EQ(yearBack, nullptr);
            EXPECT_EQ(yearMonth->GetYearButton(false), nullptr);
        }
        IQuiControl* today = yearMonth->GetTodayButton();
        ASSERT_NE(today, nullptr);
        EXPECT_EQ(yearMonth->GetTodayButton(), today);
        EXPECT_STREQ(today->GetName(), "today_button");
        EXPECT_STREQ(yearMonth->GetMonthButton(true)->GetName(), "month_button");
        EXPECT_EQ(WidgetFromControl(yearMonth->GetMonthButton(false)), widget->GetWidgetAt(c.full ? 8 : 5));
    }
}

TEST_F(DateTimeControlsTest, YearMonthClicksStepTheValueAndRaiseTwentyThenTwentyOne)
{
    enum Sender
    {
        YearBack,
        YearForward,
        MonthBack,
        MonthForward,
        Today,
        YearEdit,
        MonthLabel
    };
    struct Case
    {
        const char* what;
        Texts before; // year, month
        Sender sender;
        Texts after;
        std::vector<int32_t> bag; // old_y, old_m, y, m, d; empty for no event
    };
    const Case cases[] = {
        {"month back over the year", {"2020", "01"}, MonthBack, {"2019", "12"}, {2020, 1, 2019, 12, 0}},
        {"month forward over the year", {"2020", "12"}, MonthForward, {"2021", "01"}, {2020, 12, 2021, 1, 0}},
        {"month forward", {"2020", "05"}, MonthForward, {"2020", "06"}, {2020, 5, 2020, 6, 0}},
        {"year back", {"2020", "05"}, YearBack, {"2019", "05"}, {2020, 5, 2019, 5, 0}},
        {"year back at 0", {"0", "05"}, YearBack, {"0", "05"}, {}},
        {"year forward at 65535", {"65535", "05"}, YearForward, {"65535", "05"}, {}},
        {"month back at 0-01", {"0", "01"}, MonthBack, {"0", "01"}, {}},
        {"month forward at 65535-12", {"65535", "12"}, MonthForward, {"65535", "12"}, {}},
        {"today", {"1999", "07"}, Today, {"2026", "03"}, {1999, 7, 2026, 3, 5}},
        {"today on today", {"2026", "03"}, Today, {"2026", "03"}, {}},
        {"the year edit", {"2020", "05"}, YearEdit, {"2020", "05"}, {}},
        {"a label", {"2020", "05"}, MonthLabel, {"2020", "05"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RefPtr<IQuiControl> control =
            MakeKitDateTimeControl("yearmonth", nullptr, KitArguments({KitBool(true)}).Get());
        auto* widget = dynamic_cast<CLQYearMonth*>(WidgetFromControl(control.Get()));
        const YearMonthChildren& at = widget->Children();
        const int32_t positions[] = {at.yearBack, at.yearForward, at.monthBack, at.monthForward,
                                     at.today,    at.yearEdit,    at.monthLabel};
        WriteWidgetText(widget->ChildAt(at.yearEdit), c.before[0].c_str());
        WriteWidgetText(widget->ChildAt(at.monthEdit), c.before[1].c_str());
        KitEventHandler heard;
        control->AddEventHandler(&heard, 0, 2, false);

        EXPECT_TRUE(RaiseClick(widget->ChildAt(positions[c.sender]))) << "every click is taken";
        EXPECT_EQ(ReadWidgetText(widget->ChildAt(at.yearEdit)), c.after[0]);
        EXPECT_EQ(ReadWidgetText(widget->ChildAt(at.monthEdit)), c.after[1]);
        if (c.bag.empty()) {
            EXPECT_TRUE(heard.m_events.empty());
        } else {
            ASSERT_EQ(heard.Operations(), (std::vector<std::string>{"OnValueChanging", "OnValueChanged"}));
            for (const KitEvent& event : heard.m_events)
                EXPECT_EQ(BagInts(event.bag.Get(), {"old_y", "old_m", "y", "m", "d"}), c.bag)
                    << event.operation;
        }
        control->RemoveEventHandler(&heard);
    }
}

TEST_F(DateTimeControlsTest, TheYearMonthSettersWriteWithoutRangeCheck)
{
    RefPtr<IQuiControl> control = MakeKitDateTimeControl("yearmonth", nullptr);
    IQuiYearMonth* yearMonth = YearMonth(control.Get());
    auto* widget = dynamic_cast<CLQYearMonth*>(WidgetFromControl(control.Get()));
    struct Case
    {
        uint16_t year;
        uint8_t month;
        Texts texts;
    };
    const Case cases[] = {{0, 0, {"0", "00"}}, {65535, 255, {"65535", "255"}}, {2026, 7, {"2026", "07"}}};
    for (const Case& c : cases) {
        yearMonth->SetYear(c.year);
        yearMonth->SetMonth(c.month);
        EXPECT_EQ(ReadWidgetText(widget->ChildAt(widget->Children().yearEdit)), c.texts[0]);
        EXPECT_EQ(ReadWidgetText(widget->ChildAt(widget->Children().monthEdit)), c.texts[1]);
        EXPECT_EQ(yearMonth->GetYear(), c.year);
        EXPECT_EQ(yearMonth->GetMonth(), c.month);
    }
}

} // namespace
