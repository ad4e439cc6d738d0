#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "PaintingTextEngine.h"
#include "PaperWindow.h"
#include "WindowSwatch.h"
#include "WindowTestSupport.h"
#include "common/object/MakeRef.h"
#include "common/runtime/LQPlatformHolder.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/layouts/composites/CLQCalendar.h"
#include "gui/layouts/composites/CLQFrame.h"
#include "gui/layouts/composites/CLQMoney.h"
#include "gui/layouts/composites/CLQNotebook.h"
#include "gui/layouts/decorations/CLWBorder.h"
#include "gui/layouts/flip/CLKLayoutFlip.h"
#include "gui/layouts/group/CLKLayoutGroup.h"
#include "gui/layouts/text/edit/CLQStatic.h"
#include "gui/painting/painters/CLQBackgroundPainterDefault.h"
#include "gui/painting/painters/CLQBorderPainterDefault.h"
#include "gui/painting/painters/CLQCalendarPainterDefault.h"
#include "gui/painting/painters/CLQStaticPainterDefault.h"
#include "gui/widgets/decorations/CLWBackground.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/root/CLKLayoutRooter.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"
#include "platform_win32/win32/CQXVPlatformWin32.h"
#include "platform_win32/win32/support/PngWriter.h"

// A month calendar beside a column of a frame (a caption over a green body) and a notebook
// (two tabs over a blue and a yellow page, the second chosen), in a real platform window:
// the calendar writes its weekday headers and 42 day numbers, the frame its black border
// (the default cover painter marks the body's middle), the notebook the page of its chosen
// tab. Under them a money field shows 1234.56 in its digit cells between thin separators.
// The window is read back and saved.

namespace {

using WindowText = CLQStatic<PaintingTextEngine>;

constexpr int32_t kCompositeWindowWidth = 480;
// The calendar's row; the money field's strip lies under it.
constexpr int32_t kCompositeRowHeight = 220;
constexpr int32_t kMoneyTop = kCompositeRowHeight + 8;
constexpr int32_t kMoneyHeight = 28;
constexpr int32_t kCompositeWindowHeight = kMoneyTop + kMoneyHeight;
constexpr int32_t kMoneyWidth = 200;
constexpr int32_t kCalendarWidth = 240;

IGPWidgetImpl* MakeWindowText()
{
    return new WindowText(0, nullptr, 1);
}

RefPtr<WindowText> MakeCaption(const char* text, CLQStaticPainterDefault* painter)
{
    RefPtr<WindowText> caption = RefPtr<WindowText>::Adopt(new WindowText(0, nullptr, 1));
    caption->SetText(text);
    caption->SetFirstProvider(painter);
    return caption;
}

// The pixels of the rectangle that are not white.
size_t InkedIn(const std::vector<uint32_t>& pixels, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    size_t count = 0;
    for (int32_t y = top; y < bottom; ++y) {
        for (int32_t x = left; x < right; ++x)
            count +=
                (pixels[static_cast<size_t>(y) * kCompositeWindowWidth + x] & 0xFFFFFF) != 0xFFFFFF ? 1 : 0;
    }
    return count;
}

TEST(CompositeWidgetsWindowTest, ACalendarBesideAFrameAndANotebook)
{
    static CQXVPlatformWin32 platform;
    SetPlatform(&platform);
    CLQStaticPainterDefault staticPainter;
    CLQCalendarPainterDefault calendarPainter;
    CLQBorderPainterDefault borderPainter;
    CLQBackgroundPainterDefault backgroundPainter;
    RefPtr<CLKLayoutBox> outer = MakeRef<CLKLayoutBox>(uint8_t{1}, 1u);
    outer->SetSpacing(8);
    RefPtr<CLKLayoutBox> row = MakeRef<CLKLayoutBox>(uint8_t{0}, 1u);
    row->SetSpacing(8);
    IGPWidgetSeatImpl* rowSeat = outer->InsertChild(row.Get(), false);
    rowSeat->SetHorzMode(7, 0);
    rowSeat->SetVertMode(1, kCompositeRowHeight);

    // The calendar: weekday headers over the stand-in month.
    RefPtr<CLQCalendar> calendar = RefPtr<CLQCalendar>::Adopt(new CLQCalendar(&MakeWindowText, 1));
    calendar->SetFirstProvider(&calendarPainter);
    const char* const weekdays[7] = {"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"};
    for (int32_t column = 0; column < 7; ++column) {
        auto* header = static_cast<WindowText*>(calendar->GetHeaderWidget(column));
        header->SetText(weekdays[column]);
        header->SetFirstProvider(&staticPainter);
    }
    for (int32_t cell = 0; cell < 42; ++cell)
        static_cast<WindowText*>(calendar->GetDayWidget(cell / 7, cell % 7))
            ->SetFirstProvider(&staticPainter);
    IGPWidgetSeatImpl* calendarSeat = row->InsertChild(calendar.Get(), false);
    calendarSeat->SetHorzMode(1, kCalendarWidth);
    calendarSeat->SetVertMode(7, 0);

    RefPtr<CLKLayoutBox> column = MakeRef<CLKLayoutBox>(uint8_t{1}, 1u);
    column->SetSpacing(8);
    IGPWidgetSeatImpl* columnSeat = row->InsertChild(column.Get(), false);
    columnSeat->SetHorzMode(7, 0);
    columnSeat->SetVertMode(7, 0);

    // The frame: a caption over a green body inside its black border.
    RefPtr<CLQFrame> frame = RefPtr<CLQFrame>::Adopt(new CLQFrame(1));
    frame->GetBorder()->SetFirstProvider(&borderPainter);
    frame->GetBackground()->SetFirstProvider(&backgroundPainter);
    RefPtr<WindowText> caption = MakeCaption("Frame", &staticPainter);
    frame->SetCaptionWidget(caption.Get());
    frame->GetCaptionSeat()->SetVertMode(1, 16);
    frame->SetBodyWidget(MakeRef<WindowSwatch>(0xFF00C000).Get());
    IGPWidgetSeatImpl* frameSeat = column->InsertChild(frame.Get(), false);
    frameSeat->SetHorzMode(7, 0);
    frameSeat->SetVertMode(1, 90);

    // The notebook: two tabs over a blue and a yellow page; the second tab chosen.
    RefPtr<CLQNotebook> notebook = RefPtr<CLQNotebook>::Adopt(new CLQNotebook(false, false, 1));
    RefPtr<WindowText> tabOne = MakeCaption("One", &staticPainter);
    RefPtr<WindowText> tabTwo = MakeCaption("Two", &staticPainter);
    (void)notebook->AddPage(tabOne.Get(), MakeRef<WindowSwatch>(0xFFFF0000).Get(), false);
    IGPWidgetSeatImpl* second =
        notebook->AddPage(tabTwo.Get(), MakeRef<WindowSwatch>(0xFF00FFFF).Get(), false);
    notebook->GetTabs()->ChooseSeat(second);
    // Each page fills the pages.
    for (int32_t page = 0; page < 2; ++page) {
        notebook->GetPages()->GetSeatAt(page)->SetHorzMode(7, 0);
        notebook->GetPages()->GetSeatAt(page)->SetVertMode(7, 0);
    }
    notebook->GetTabsSeat()->SetVertMode(1, 16);
    IGPWidgetSeatImpl* notebookSeat = column->InsertChild(notebook.Get(), false);
    notebookSeat->SetHorzMode(7, 0);
    notebookSeat->SetVertMode(7, 0);

    // The money field: ten positions, 1234.56 typed in.
    RefPtr<CLQMoney> money = RefPtr<CLQMoney>::Adopt(new CLQMoney(10, 0, 1));
    money->SetDigitMinWidth(14);
    for (const char* typed : {"1", "2", "3", "4", ".", "5", "6"})
        (void)money->OnChar(typed, nullptr);
    IGPWidgetSeatImpl* moneySeat = outer->InsertChild(money.Get(), false);
    moneySeat->SetHorzMode(1, kMoneyWidth);
    moneySeat->SetVertMode(1, kMoneyHeight);

    RefPtr<CLKLayoutRooter> root =
        RefPtr<CLKLayoutRooter>::Adopt(new CLKLayoutRooter(outer.Get(), nullptr, nullptr));
    auto shown = std::make_unique<PaperWindow>(root.Get(), kCompositeWindowWidth, kCompositeWindowHeight);
    const std::vector<uint32_t> pixels = shown->Capture();
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kCompositeWindowWidth) * kCompositeWindowHeight);
    EXPECT_TRUE(SavePngToTestResults("CompositeWidgetsWindowTest", pixels.data(), kCompositeWindowWidth,
                                     kCompositeWindowHeight));

    // The calendar's seven rows share its height: ink in the header row and in the first and
    // last day rows.
    const int32_t rowHeight = kCompositeRowHeight / 7;
    EXPECT_GT(InkedIn(pixels, 0, 0, kCalendarWidth, rowHeight), 20u) << "the weekday headers";
    EXPECT_GT(InkedIn(pixels, 0, rowHeight, kCalendarWidth, 2 * rowHeight), 20u) << "the first week";
    EXPECT_GT(InkedIn(pixels, 0, 6 * rowHeight, kCalendarWidth, kCompositeRowHeight), 20u) << "the last week";
    // The frame's border in black at its top left, its green body inside.
    const int32_t frameLeft = kCalendarWidth + 8;
    EXPECT_EQ(CapturedColourAt(pixels, kCompositeWindowWidth, frameLeft + 1, 1), RGB(0, 0, 0))
        << "the border";
    EXPECT_EQ(CapturedColourAt(pixels, kCompositeWindowWidth, frameLeft + 20, 75), RGB(0, 0xC0, 0))
        << "the body";
    // The cover shows only the area box: no painter marks over the body.
    size_t offBody = 0;
    for (int32_t y = 24; y < 84; ++y) {
        for (int32_t x = frameLeft + 6; x < kCompositeWindowWidth - 6; ++x)
            offBody += CapturedColourAt(pixels, kCompositeWindowWidth, x, y) != RGB(0, 0xC0, 0) ? 1 : 0;
    }
    EXPECT_EQ(offBody, 0u) << "pixels over the body that are not the body's green";
    EXPECT_GT(InkedIn(pixels, frameLeft + 3, 3, frameLeft + 100, 19), 10u) << "the caption";
    // The notebook shows the chosen second page (yellow), not the first (blue).
    EXPECT_EQ(CapturedColourAt(pixels, kCompositeWindowWidth, frameLeft + 60, 180), RGB(255, 255, 0))
        << "the chosen page";
    EXPECT_EQ(notebook->GetIndex(), 1);
    // The money field: ink in the cells of its six digits (the last four positions of ten,
    // 15 px each with the separators, the decimal point's 2 px), none in the empty ones.
    EXPECT_EQ(money->GetText(), "1234.56");
    for (int32_t position = 0; position < 9; ++position) {
        CGPRect cell;
        money->GetWordRect(position, &cell, nullptr, 0);
        const size_t ink = InkedIn(pixels, cell.left + 1, kMoneyTop + cell.top + 1, cell.right - 1,
                                   kMoneyTop + cell.bottom - 1);
        if (position < 6)
            EXPECT_GT(ink, 4u) << "digit " << position;
        else
            EXPECT_EQ(ink, 0u) << "empty position " << position;
    }

    for (int32_t column = 0; column < 7; ++column)
        static_cast<WindowText*>(calendar->GetHeaderWidget(column))->SetFirstProvider(nullptr);
    for (int32_t cell = 0; cell < 42; ++cell)
        static_cast<WindowText*>(calendar->GetDayWidget(cell / 7, cell % 7))->SetFirstProvider(nullptr);
    for (WindowText* text : {caption.Get(), tabOne.Get(), tabTwo.Get()})
        text->SetFirstProvider(nullptr);
    calendar->SetFirstProvider(nullptr);
    frame->GetBorder()->SetFirstProvider(nullptr);
    frame->GetBackground()->SetFirstProvider(nullptr);
    shown = nullptr;
    root = nullptr;
    outer = nullptr;
    money = nullptr;
    row = nullptr;
    column = nullptr;
    calendar = nullptr;
    frame = nullptr;
    notebook = nullptr;
    FreeWidgetRegistry();
}

} // namespace
