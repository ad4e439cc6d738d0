// The kit's portable headers come before <windows.h>, whose GetObject macro would rename
// the value and bag operations they declare.
#include "gui/controls/support/ControlKit.h"
#include "gui/controls/support/DateTimeKit.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "BD/IBDValueList.h"
#include "GP/IGPWidgetPlacer.h"
#include "GP/IGPWindow.h"
#include "QUI/IQuiBorder.h"
#include "QUI/IQuiBuddy.h"
#include "QUI/IQuiCalendar.h"
#include "QUI/IQuiDate.h"
#include "QUI/IQuiStatic.h"
#include "QUI/IQuiWindow.h"
#include "WindowTestSupport.h"
#include "gui/controls/composite/CDTMultiEdit.h"
#include "gui/controls/composite/LibraryTextCreators.h"
#include "gui/controls/win32/ControlKitWindow.h"
#include "gui/layouts/combo/CLQCombo.h"
#include "gui/layouts/composites/CLQCalendar.h"
#include "gui/layouts/table/CTableCell.h"
#include "gui/painting/lookup/CLQPainterManager.h"
#include "gui/painting/painters/CLQBackgroundPainterDefault.h"
#include "gui/painting/painters/CLQBorderPainterDefault.h"
#include "gui/painting/painters/CLQCalendarPainterDefault.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/support/ScreenCapture.h"

// A calendar and a date control (its popup in the window's sash) in a real window over the
// recording text engine: days picked by posted clicks through the real loop.

namespace {

constexpr int32_t kDateKitWidth = 520;
constexpr int32_t kDateKitHeight = 420;
constexpr int32_t kDateKitCalendarWidth = 280;
constexpr int32_t kDateKitDateWidth = 220;
constexpr int16_t kDateKitPopupFrame = 3;

// The centre of the widget in its window's client area, and that window.
struct DateKitSpot
{
    HWND window = nullptr;
    POINT centre{};
    CGPRect rect;
};

DateKitSpot SpotOf(IGPWidgetImpl* widget)
{
    DateKitSpot spot;
    if (widget == nullptr || widget->GetGPWindow() == nullptr)
        return spot;
    spot.window = static_cast<HWND>(widget->GetGPWindow()->GetHandle());
    widget->GetRectInWindow(nullptr, &spot.rect);
    spot.centre = POINT{(spot.rect.left + spot.rect.right) / 2, (spot.rect.top + spot.rect.bottom) / 2};
    return spot;
}

// A click at the spot; the pointer then moves on to the point, so that the widget is drawn
// without its hover state.
void PostClick(const DateKitSpot& spot, POINT after = POINT{2, 2})
{
    const LPARAM at = MAKELPARAM(spot.centre.x, spot.centre.y);
    ::PostMessageW(spot.window, WM_MOUSEMOVE, 0, at);
    ::PostMessageW(spot.window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::PostMessageW(spot.window, WM_LBUTTONUP, 0, at);
    ::PostMessageW(spot.window, WM_MOUSEMOVE, 0, MAKELPARAM(after.x, after.y));
}

IGPWidgetImpl* DayButton(IQuiControl* calendar, int32_t cell)
{
    auto* widget = dynamic_cast<CLQCalendar*>(WidgetFromControl(calendar));
    CTableCell* seat = widget != nullptr ? widget->GetDayCell(cell / 7, cell % 7) : nullptr;
    return seat != nullptr ? seat->GetWidget() : nullptr;
}

IGPWidgetImpl* WeekdayName(IQuiControl* calendar, int32_t column)
{
    auto* widget = dynamic_cast<CLQCalendar*>(WidgetFromControl(calendar));
    return widget != nullptr ? widget->GetHeaderWidget(column) : nullptr;
}

// The rectangles of the day numbers of one week in the calendar's window.
std::vector<CGPRect> WeekNumberRects(IQuiControl* calendar, int32_t week)
{
    auto* widget = dynamic_cast<CLQCalendar*>(WidgetFromControl(calendar));
    std::vector<CGPRect> rects;
    for (int32_t column = 0; widget != nullptr && column < 7; ++column) {
        CGPRect rect;
        if (IGPWidgetImpl* number = widget->GetDayWidget(week, column))
            number->GetRectInWindow(nullptr, &rect);
        rects.push_back(rect);
    }
    return rects;
}

// Whether a pixel of the band between x0 and x1 (excluded), over the rows of the rectangle,
// is as dark as the numbers' text.
bool HasInkBetween(const std::vector<uint32_t>& pixels, int32_t width, int32_t x0, int32_t x1,
                   const CGPRect& rows)
{
    for (int32_t y = rows.top; y < rows.bottom; ++y) {
        for (int32_t x = x0; x < x1; ++x) {
            const COLORREF colour = CapturedColourAt(pixels, width, x, y);
            if (GetRValue(colour) * 3 + GetGValue(colour) * 6 + GetBValue(colour) < 100 * 10)
                return true;
        }
    }
    return false;
}

// The value events among the operations heard.
std::vector<std::string> ValueOperations(const KitEventHandler& heard)
{
    std::vector<std::string> values;
    for (const std::string& operation : heard.Operations())
        if (operation.rfind("OnValue", 0) == 0)
            values.push_back(operation);
    return values;
}

// The bag of the last value-changing event heard: the calendar's, relayed after the fields
// were written.
IBDPropBag* LastChangingBag(const KitEventHandler& heard)
{
    for (auto event = heard.m_events.rbegin(); event != heard.m_events.rend(); ++event)
        if (event->operation == "OnValueChanging")
            return event->bag.Get();
    return nullptr;
}

// Weekday headers for the calendar, which leaves their texts to the application.
void NameWeekdays(IQuiControl* control)
{
    static const char* const kWeekdays[7] = {"S", "M", "T", "W", "T", "F", "S"};
    auto* calendar = dynamic_cast<IQuiCalendar*>(control);
    for (int32_t column = 0; calendar != nullptr && column < 7; ++column)
        if (auto* label = dynamic_cast<IQuiStatic*>(calendar->GetHeaderLabel(column)))
            (void)label->SetText(kWeekdays[column]);
}

void UsePainter(IGPWidgetImpl* widget, IGPPainterProvider* painter)
{
    if (CLQPainterManager* manager = widget != nullptr ? widget->GetPainterManager() : nullptr)
        manager->SetFirstProvider(painter);
}

std::vector<std::string> DateFieldTexts(IQuiControl* date)
{
    auto* combo = dynamic_cast<CLQCombo*>(WidgetFromControl(date));
    auto* fields = combo != nullptr ? dynamic_cast<CDTMultiEdit*>(combo->GetFieldWidget()) : nullptr;
    std::vector<std::string> texts;
    for (int32_t i = 0; fields != nullptr && i < fields->GetFieldCount(); ++i)
        texts.push_back(ReadWidgetText(fields->GetFieldEdit(i)));
    return texts;
}

TEST(DateControlsWindowTest, DaysPickedInACalendarAndInTheDatePopupThroughTheRealLoop)
{
    UseKitPlatform();
    {
        // Declared first so that they outlive every widget below: a painter manager releases
        // its first provider when its widget goes, which the window and the row may do last.
        CLQCalendarPainterDefault calendarPainter;
        CLQBorderPainterDefault borderPainter;
        CLQBackgroundPainterDefault backgroundPainter;
        ControlKitWindow window(RECT{60, 60, 60 + kDateKitWidth, 60 + kDateKitHeight});
        RefPtr<IQuiControl> calendar = RefPtr<IQuiControl>::Adopt(CreateLibraryCalendar(nullptr));
        RefPtr<IQuiControl> date = RefPtr<IQuiControl>::Adopt(CreateLibraryDate(nullptr));
        ASSERT_TRUE(calendar && date);
        // The date takes its own height at the top of a column, so that its popup opens below it.
        auto column = RefPtr<CLKLayoutBox>::Adopt(new CLKLayoutBox(uint8_t{1}, 1u));
        if (IGPWidgetSeatImpl* seat = column->InsertChild(WidgetFromControl(date.Get()), false))
            seat->SetHorzMode(7, 0);
        IQuiControl* columnFace = ControlFromWidget(column.Get(), true);
        // The two side by side over one ground, as on a form (the window draws none).
        RefPtr<IQuiControl> row = MakeKitBox();
        CLKLayoutBox* rowBox = KitBoxOf(row.Get());
        rowBox->SetDirection(0);
        for (const auto& [face, width] :
             {std::pair<IQuiControl*, int32_t>{calendar.Get(), kDateKitCalendarWidth},
              std::pair<IQuiControl*, int32_t>{columnFace, kDateKitDateWidth}})
            if (IGPWidgetSeatImpl* seat = rowBox->InsertChild(WidgetFromControl(face), false)) {
                seat->SetHorzMode(1, width);
                seat->SetVertMode(7, 0);
            }
        RefPtr<IQuiControl> ground = MakeKitControl("background", "");
        if (auto* buddy = dynamic_cast<IQuiBuddy*>(ground.Get()))
            buddy->SetControl(row.Get());
        if (auto* seat = dynamic_cast<IGPWidgetPlacer*>(row->GetSeat())) {
            seat->SetHorzMode(7, 0);
            seat->SetVertMode(7, 0);
        }
        window.Add(ground.Get(), kDateKitWidth);
        KitEventHandler calendarHeard;
        KitEventHandler dateHeard;
        calendar->AddEventHandler(&calendarHeard, 0, 2, false);
        date->AddEventHandler(&dateHeard, 0, 2, false);
        IQuiDate* dateControl = dynamic_cast<IQuiDate*>(date.Get());
        IQuiControl* popupCalendar = dateControl->GetCalendar();
        ASSERT_NE(popupCalendar, nullptr);
        NameWeekdays(calendar.Get());
        NameWeekdays(popupCalendar);
        // The painters the window tests hand their widgets; the texts are the library's.
        calendarPainter.GetSelectedDayBrush()->SetColor(0xFF3070E0);
        UsePainter(WidgetFromControl(calendar.Get()), &calendarPainter);
        UsePainter(WidgetFromControl(popupCalendar), &calendarPainter);
        UsePainter(WidgetFromControl(dateControl->GetPopupBorder()), &borderPainter);
        UsePainter(WidgetFromControl(dateControl->GetPopupBackground()), &backgroundPainter);
        // The popup's frame widened through its border control.
        auto* popupFrame = dynamic_cast<IQuiBorder*>(dateControl->GetPopupBorder());
        ASSERT_NE(popupFrame, nullptr);
        popupFrame->SetEdgesHV(kDateKitPopupFrame, kDateKitPopupFrame);
        // A face gives the drop button its size.
        RefPtr<IQuiControl> dropFace = MakeKitFace(0xFF2060C0);
        dateControl->SetButtonFace(dropFace.Get());

        std::vector<uint32_t> before;
        std::vector<uint32_t> picked;
        std::vector<uint32_t> popupPixels;
        std::vector<std::string> fieldsAfterPick;
        std::vector<uint32_t> filled;
        bool popupGoneAfterPick = false;
        RECT popupClient{};
        HWND popupWindow = nullptr;
        // Day cell 10 lies in the first week row, which the window shows whole.
        DateKitSpot calendarDay;
        DateKitSpot weekday;
        DateKitSpot popupDay;
        // Weeks 1 to 3 hold two-digit days in every month.
        std::vector<std::vector<CGPRect>> popupWeeks;
        RunStepsWhenSettled({
            [&] {
                before = window.Capture();
                calendarDay = SpotOf(DayButton(calendar.Get(), 10));
                // Off the day onto a weekday name, which takes no mouse.
                weekday = SpotOf(WeekdayName(calendar.Get(), 3));
                PostClick(calendarDay, weekday.centre);
            },
            [&] {
                picked = window.Capture();
                auto* combo = dynamic_cast<CLQCombo*>(WidgetFromControl(date.Get()));
                PostClick(SpotOf(combo->GetPopupWidget()));
            },
            [&] {
                popupDay = SpotOf(DayButton(popupCalendar, 24));
                popupWindow = popupDay.window;
                if (popupWindow != nullptr && popupWindow != window.Handle()) {
                    ::GetClientRect(popupWindow, &popupClient);
                    popupPixels = CaptureClient(popupWindow, popupClient.right, popupClient.bottom);
                    for (int32_t week = 1; week <= 3; ++week)
                        popupWeeks.push_back(WeekNumberRects(popupCalendar, week));
                    PostClick(popupDay);
                }
            },
            [&] {
                fieldsAfterPick = DateFieldTexts(date.Get());
                filled = window.Capture();
                popupGoneAfterPick =
                    popupWindow != nullptr && (!::IsWindow(popupWindow) || !::IsWindowVisible(popupWindow));
                // The date goes after the pick closed its popup.
                RefPtr<IGPWidgetImpl> widget(WidgetFromControl(date.Get()));
                date->RemoveEventHandler(&dateHeard);
                date = nullptr;
                dateControl->Destroy();
                window.GetQuiWindow()->Close(0);
            },
        });
        RunInLoop([&] { window.GetQuiWindow()->Close(99); }, kLoopHangStopMs);
        EXPECT_EQ(window.Show(nullptr, nullptr, true), 0);

        for (const std::vector<uint32_t>* pixels : {&before, &picked})
            ASSERT_EQ(pixels->size(), static_cast<size_t>(kDateKitWidth) * kDateKitHeight);
        EXPECT_TRUE(
            SavePngToTestResults("DateControlsWindowTest", picked.data(), kDateKitWidth, kDateKitHeight));

        // The calendar: the day drawn selected, the value events through the real loop.
        EXPECT_GT(calendarDay.rect.bottom, calendarDay.rect.top);
        // The picked day is drawn selected once the pointer has moved on (a hovered day shows
        // its hover alone); left of its number, inside the ellipse.
        const COLORREF selected = RGB(0xE0, 0x70, 0x30);
        const int32_t markX = calendarDay.centre.x - 12;
        EXPECT_FALSE(IsNearScreenColour(CapturedColourAt(before, kDateKitWidth, markX, calendarDay.centre.y),
                                        selected));
        EXPECT_GT(weekday.rect.right, weekday.rect.left) << "the weekday name is laid out";
        EXPECT_TRUE(IsNearScreenColour(CapturedColourAt(picked, kDateKitWidth, markX, calendarDay.centre.y),
                                       selected))
            << "the day lets its hover go when the pointer moves onto a weekday name";
        ASSERT_EQ(filled.size(), static_cast<size_t>(kDateKitWidth) * kDateKitHeight);
        EXPECT_TRUE(IsNearScreenColour(CapturedColourAt(filled, kDateKitWidth, markX, calendarDay.centre.y),
                                       selected))
            << "the picked day is drawn selected";
        const std::vector<std::string> valueEvents{"OnValueChanging", "OnValueChanged"};
        EXPECT_EQ(ValueOperations(calendarHeard), valueEvents);

        // The date: its drop button opened the popup window; a posted click on a day there
        // fills the fields (each written field raises its edit's pair of value events first),
        // and the calendar's pair is relayed as the date's own; then the popup closes.
        ASSERT_NE(popupWindow, nullptr) << "the popup calendar has a window";
        EXPECT_NE(popupWindow, window.Handle()) << "a popup window of its own";
        ASSERT_GT(popupClient.right * popupClient.bottom, 0);
        ASSERT_EQ(popupPixels.size(), static_cast<size_t>(popupClient.right) * popupClient.bottom);
        EXPECT_TRUE(SavePngToTestResults("DateControlsWindowTest_popup", popupPixels.data(),
                                         popupClient.right, popupClient.bottom));
        EXPECT_TRUE(SavePngToTestResults("DateControlsWindowTest_filled", filled.data(), kDateKitWidth,
                                         kDateKitHeight));
        const COLORREF frameInside =
            CapturedColourAt(popupPixels, popupClient.right, kDateKitPopupFrame - 1, popupClient.bottom / 2);
        const COLORREF pastFrame =
            CapturedColourAt(popupPixels, popupClient.right, kDateKitPopupFrame, popupClient.bottom / 2);
        EXPECT_NE(frameInside, pastFrame) << "the widened frame ends where the background starts";
        EXPECT_EQ(frameInside, CapturedColourAt(popupPixels, popupClient.right, 0, popupClient.bottom / 2))
            << "one frame colour across its width";
        EXPECT_GT(popupDay.rect.right, popupDay.rect.left) << "the popup's calendar is arranged";
        EXPECT_GT(popupDay.rect.bottom, popupDay.rect.top);
        // The popup leaves ground between the numbers of neighbouring days, and none of their
        // text is drawn there.
        ASSERT_EQ(popupWeeks.size(), 3u);
        for (const std::vector<CGPRect>& week : popupWeeks) {
            ASSERT_EQ(week.size(), 7u);
            for (size_t column = 0; column + 1 < week.size(); ++column) {
                const CGPRect& left = week[column];
                const CGPRect& right = week[column + 1];
                EXPECT_GE(right.left - left.right, 3) << "column " << column << " ends at " << left.right
                                                      << ", the next starts at " << right.left;
                EXPECT_FALSE(HasInkBetween(popupPixels, popupClient.right, left.right, right.left, left))
                    << "column " << column;
            }
        }
        std::vector<std::string> dateEvents;
        for (int32_t pair = 0; pair < 4; ++pair)
            dateEvents.insert(dateEvents.end(), valueEvents.begin(), valueEvents.end());
        EXPECT_EQ(ValueOperations(dateHeard), dateEvents);
        IBDPropBag* bag = LastChangingBag(dateHeard);
        ASSERT_NE(bag, nullptr);
        char expected[3][16];
        std::snprintf(expected[0], sizeof expected[0], "%d", bag->GetInt("y"));
        std::snprintf(expected[1], sizeof expected[1], "%02d", bag->GetInt("m"));
        std::snprintf(expected[2], sizeof expected[2], "%02d", bag->GetInt("d"));
        EXPECT_NE(bag->GetInt("d"), 0);
        EXPECT_EQ(fieldsAfterPick, (std::vector<std::string>{expected[0], expected[1], expected[2]}));
        EXPECT_TRUE(popupGoneAfterPick) << "the pick closes the popup window";

        calendar->RemoveEventHandler(&calendarHeard);
        columnFace->Destroy();
    }
    FreeWidgetRegistry();
}

} // namespace
