// The kit's portable headers come before <windows.h>, whose GetObject macro would rename
// the value and bag operations they declare.
#include "gui/controls/support/ControlKit.h"
#include "gui/controls/support/DateTimeKit.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BD/IBDValueList.h"
#include "GP/IGPWindow.h"
#include "QUI/IQuiCalendar.h"
#include "QUI/IQuiDate.h"
#include "QUI/IQuiWindow.h"
#include "WindowTestSupport.h"
#include "gui/controls/composite/CDTMultiEdit.h"
#include "gui/controls/win32/ControlKitWindow.h"
#include "gui/layouts/combo/CLQCombo.h"
#include "gui/layouts/composites/CLQCalendar.h"
#include "gui/layouts/table/CTableCell.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/support/ScreenCapture.h"

// A calendar and a date control (its popup in the window's sash) in a real window over the
// recording text engine: days picked by posted clicks through the real loop.

namespace {

constexpr int32_t kKitWidth = 520;
constexpr int32_t kKitHeight = 420;
constexpr int32_t kCalendarWidth = 280;
constexpr int32_t kDateWidth = 220;

// The centre of the widget in its window's client area, and that window.
struct WidgetSpot
{
    HWND window = nullptr;
    POINT centre{};
    CGPRect rect;
};

WidgetSpot SpotOf(IGPWidgetImpl* widget)
{
    WidgetSpot spot;
    if (widget == nullptr || widget->GetGPWindow() == nullptr)
        return spot;
    spot.window = static_cast<HWND>(widget->GetGPWindow()->GetHandle());
    widget->GetRectInWindow(nullptr, &spot.rect);
    spot.centre = POINT{(spot.rect.left + spot.rect.right) / 2, (spot.rect.top + spot.rect.bottom) / 2};
    return spot;
}

void PostClick(const WidgetSpot& spot)
{
    const LPARAM at = MAKELPARAM(spot.centre.x, spot.centre.y);
    ::PostMessageW(spot.window, WM_MOUSEMOVE, 0, at);
    ::PostMessageW(spot.window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::PostMessageW(spot.window, WM_LBUTTONUP, 0, at);
}

IGPWidgetImpl* DayButton(IQuiControl* calendar, int32_t cell)
{
    auto* widget = dynamic_cast<CLQCalendar*>(WidgetFromControl(calendar));
    CTableCell* seat = widget != nullptr ? widget->GetDayCell(cell / 7, cell % 7) : nullptr;
    return seat != nullptr ? seat->GetWidget() : nullptr;
}

// How many pixels of the rectangle differ between two captures of the window.
int ChangedPixels(const std::vector<uint32_t>& before, const std::vector<uint32_t>& after,
                  const CGPRect& rect)
{
    int changed = 0;
    for (int32_t y = rect.top; y < rect.bottom && y < kKitHeight; ++y)
        for (int32_t x = rect.left; x < rect.right && x < kKitWidth; ++x)
            changed += before[y * kKitWidth + x] != after[y * kKitWidth + x] ? 1 : 0;
    return changed;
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
        ControlKitWindow window(RECT{60, 60, 60 + kKitWidth, 60 + kKitHeight});
        RefPtr<IQuiControl> calendar = MakeKitDateTimeControl("calendar", "month");
        RefPtr<IQuiControl> date =
            MakeKitDateTimeControl("date", "when", KitArguments({KitBool(true)}).Get());
        ASSERT_TRUE(calendar && date);
        // The date takes its own height at the top of a column, so that its popup opens below it.
        auto column = RefPtr<CLKLayoutBox>::Adopt(new CLKLayoutBox(uint8_t{1}, 1u));
        if (IGPWidgetSeatImpl* seat = column->InsertChild(WidgetFromControl(date.Get()), false))
            seat->SetHorzMode(7, 0);
        IQuiControl* columnFace = ControlFromWidget(column.Get(), true);
        window.Add(calendar.Get(), kCalendarWidth);
        window.Add(columnFace, kDateWidth);
        KitEventHandler calendarHeard;
        KitEventHandler dateHeard;
        calendar->AddEventHandler(&calendarHeard, 0, 2, false);
        date->AddEventHandler(&dateHeard, 0, 2, false);
        IQuiDate* dateControl = dynamic_cast<IQuiDate*>(date.Get());
        IQuiControl* popupCalendar = dateControl->GetCalendar();
        ASSERT_NE(popupCalendar, nullptr);

        std::vector<uint32_t> before;
        std::vector<uint32_t> picked;
        std::vector<uint32_t> popupShown;
        std::vector<uint32_t> after;
        CGPRect dayRect;
        bool popupInWindow = false;
        bool popupGone = false;
        RunInLoop(
            [&] {
                before = window.Capture();
                const WidgetSpot day = SpotOf(DayButton(calendar.Get(), 17));
                dayRect = day.rect;
                PostClick(day);
            },
            800);
        RunInLoop(
            [&] {
                picked = window.Capture();
                auto* combo = dynamic_cast<CLQCombo*>(WidgetFromControl(date.Get()));
                PostClick(SpotOf(combo->GetPopupWidget()));
            },
            1300);
        RunInLoop(
            [&] {
                const WidgetSpot day = SpotOf(DayButton(popupCalendar, 24));
                popupInWindow = day.window != nullptr;
                popupShown = window.Capture();
                PostClick(day);
            },
            1900);
        RunInLoop(
            [&] {
                popupGone = SpotOf(DayButton(popupCalendar, 24)).window == nullptr;
                after = window.Capture();
                window.GetQuiWindow()->Close(0);
            },
            2500);
        RunInLoop([&] { window.GetQuiWindow()->Close(99); }, 6000);
        EXPECT_EQ(window.Show(nullptr, nullptr, true), 0);

        for (const std::vector<uint32_t>* pixels : {&before, &picked, &popupShown, &after})
            ASSERT_EQ(pixels->size(), static_cast<size_t>(kKitWidth) * kKitHeight);
        EXPECT_TRUE(SavePngToTestResults("DateControlsWindowTest", popupShown.data(), kKitWidth, kKitHeight));
        EXPECT_TRUE(
            SavePngToTestResults("DateControlsWindowTest_after", after.data(), kKitWidth, kKitHeight));

        // The calendar: the day drawn selected, the value events through the real loop.
        EXPECT_GT(ChangedPixels(before, picked, dayRect), 0) << "the picked day is drawn selected";
        const std::vector<std::string> valueEvents{"OnValueChanging", "OnValueChanged"};
        std::vector<std::string> calendarValues;
        for (const std::string& operation : calendarHeard.Operations())
            if (operation.rfind("OnValue", 0) == 0)
                calendarValues.push_back(operation);
        EXPECT_EQ(calendarValues, valueEvents);
        ASSERT_FALSE(calendarHeard.m_events.empty());

        // The date: the popup open in the window, then the picked day in the fields.
        EXPECT_TRUE(popupInWindow) << "the popup calendar was on screen";
        EXPECT_EQ(dateHeard.Operations(), valueEvents);
        ASSERT_EQ(dateHeard.m_events.size(), 2u);
        IBDPropBag* bag = dateHeard.m_events[0].bag.Get();
        ASSERT_NE(bag, nullptr);
        char expected[3][16];
        std::snprintf(expected[0], sizeof expected[0], "%d", bag->GetInt("y"));
        std::snprintf(expected[1], sizeof expected[1], "%02d", bag->GetInt("m"));
        std::snprintf(expected[2], sizeof expected[2], "%02d", bag->GetInt("d"));
        EXPECT_EQ(DateFieldTexts(date.Get()),
                  (std::vector<std::string>{expected[0], expected[1], expected[2]}));
        EXPECT_TRUE(popupGone) << "the popup closed after the pick";

        calendar->RemoveEventHandler(&calendarHeard);
        date->RemoveEventHandler(&dateHeard);
        columnFace->Destroy();
    }
    FreeWidgetRegistry();
}

} // namespace
