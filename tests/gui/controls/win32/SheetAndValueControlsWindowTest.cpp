// The kit's portable headers come before <windows.h>, whose GetObject macro would rename
// the value and bag operations they declare.
#include "BD/IBDValueList.h"
#include "gui/controls/support/ControlKit.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPWidgetPlacer.h"
#include "PaintingTextEngine.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiBorder.h"
#include "QUI/IQuiFocuser.h"
#include "QUI/IQuiMoney.h"
#include "QUI/IQuiPaper.h"
#include "QUI/IQuiProgress.h"
#include "QUI/IQuiRichBox.h"
#include "QUI/IQuiWindow.h"
#include "QUI/IQuiWordbox.h"
#include "WindowTestSupport.h"
#include "gui/controls/common/CQuiProgress.h"
#include "gui/controls/win32/ControlKitWindow.h"
#include "gui/layouts/composites/CLQMoney.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/support/ScreenCapture.h"

// A word box, a paper, a progress bar, a money field and a rich box in a real window, in a
// row, each at its width: the money field, behind a focuser that Tab focuses, takes the
// digits typed through the real loop, its caret blinking under the units.

namespace {

constexpr int32_t kHeight = 80;
constexpr int32_t kWordWidth = 50;
constexpr int32_t kPaperLeft = kWordWidth;
constexpr int32_t kPaperWidth = 80;
// The paper's frame, widened through its border control.
constexpr int16_t kPaperFrame = 3;
constexpr int32_t kPaperCorner = kPaperFrame + 24; // past the top-left corner cell
constexpr int32_t kProgressLeft = kPaperLeft + kPaperWidth;
constexpr int32_t kProgressWidth = 100;
constexpr int32_t kMoneyLeft = kProgressLeft + kProgressWidth;
constexpr int32_t kMoneyWidth = 140;
constexpr int32_t kDigitWidth = 16;
constexpr int32_t kRichLeft = kMoneyLeft + kMoneyWidth;
constexpr int32_t kRichWidth = 60;
constexpr int32_t kWidth = kRichLeft + kRichWidth;

// Pixels in the rectangle dark (text and lines on white) or light (text on the window's
// black).
size_t CountIn(const std::vector<uint32_t>& pixels, int32_t left, int32_t top, int32_t right, int32_t bottom,
               bool light)
{
    size_t count = 0;
    for (int32_t y = std::max(top, 0); y < std::min(bottom, kHeight); ++y) {
        for (int32_t x = std::max(left, 0); x < std::min(right, kWidth); ++x) {
            const COLORREF colour = CapturedColourAt(pixels, kWidth, x, y);
            const int sum = GetRValue(colour) + GetGValue(colour) + GetBValue(colour);
            if (light ? sum > 3 * 160 : sum < 3 * 96)
                ++count;
        }
    }
    return count;
}

bool IsDark(const std::vector<uint32_t>& pixels, int32_t x, int32_t y)
{
    return CountIn(pixels, x, y, x + 1, y + 1, false) == 1;
}

void Fill(IGPWidgetSeat* seat)
{
    if (auto* placer = dynamic_cast<IGPWidgetPlacer*>(seat)) {
        placer->SetHorzMode(7, 0);
        placer->SetVertMode(7, 0);
    }
}

TEST(SheetAndValueControlsWindowTest, TextFrameFillWrappedFacesAndTypedDigitsShow)
{
    UseKitPlatform();
    IQXVGui* gui = GetToolkitObject();
    {
        ControlKitWindow window(RECT{60, 60, 60 + kWidth, 60 + kHeight});
        RefPtr<IQuiControl> word = MakeKitControl("wordbox", "word");
        dynamic_cast<IQuiWordbox*>(word.Get())->SetText("OK");

        RefPtr<IQuiControl> sheet = MakeKitControl("paper", "sheet");
        RefPtr<IQuiControl> centre = MakeKitFace(0xFF0000FF);
        auto* paper = dynamic_cast<IQuiPaper*>(sheet.Get());
        paper->SetCellControl(4, centre.Get());
        paper->GetBorder()->SetEdgesHV(kPaperFrame, kPaperFrame);
        Fill(centre->GetSeat());

        RefPtr<IQuiControl> bar =
            RefPtr<IQuiControl>::Adopt(CQuiProgress<PaintingTextEngine>::Create(nullptr));
        auto* progress = dynamic_cast<IQuiProgress*>(bar.Get());
        RefPtr<IQuiControl> under = MakeKitFace(0xFFFF0000);
        progress->SetBackControl(under.Get());
        Fill(progress->GetBackSeat());
        progress->SetShowPercent(1);
        progress->SetPercent(42);

        RefPtr<IQuiControl> field = MakeKitControl("money", "amount", KitArguments({KitByte(6)}).Get());
        RefPtr<IQuiControl> focuser = RefPtr<IQuiControl>::Adopt(gui->CreateFocuser("focus"));
        auto* focus = dynamic_cast<IQuiFocuser*>(focuser.Get());
        dynamic_cast<IQuiControlY*>(focuser.Get())->SetControl(field.Get());
        Fill(field->GetSeat());
        // Fixed digit columns, white digits on the window's black.
        auto* money = dynamic_cast<IQuiMoney*>(field.Get());
        money->SetDigitArrangeType(1);
        money->SetDigitArrangeSize(kDigitWidth);
        money->GetDigits()->GetFont().SetTextColor(0xFFFFFFFF);
        money->GetDigits()->GetFont().SetTransparentBack(true);

        RefPtr<IQuiControl> rich = MakeKitControl("rich_box", "flow");
        auto* box = dynamic_cast<IQuiRichBox*>(rich.Get());
        box->SetWrap(2, 0);
        box->SetVertInterval(4);
        std::vector<RefPtr<IQuiControl>> faces;
        for (int i = 0; i < 5; ++i) {
            faces.push_back(MakeKitFace(0xFF00A000));
            // 5 + 10 + 5: three faces a row.
            dynamic_cast<IQuiControlX*>(faces.back().Get())->SetMarginsHV(5, 0);
            box->AddItem(faces.back().Get(), false);
        }

        window.Add(word.Get(), kWordWidth);
        window.Add(sheet.Get(), kPaperWidth);
        window.Add(bar.Get(), kProgressWidth);
        window.Add(focuser.Get(), kMoneyWidth);
        window.Add(rich.Get(), kRichWidth);

        std::vector<uint32_t> shown;
        // Pictures of the window taken 100 ms apart while the caret blinks, not redrawn.
        std::vector<std::vector<uint32_t>> blinking;
        bool focused = false;
        CGPRect fieldRect; // asked while the window stands
        RunStepsWhenSettled({
            [&] { window.PressKey(VK_TAB); },
            [&] {
                focused = focus->HasFocus();
                for (WPARAM digit : {'1', '2', '3'})
                    ::PostMessageW(window.Handle(), WM_CHAR, digit, 1);
            },
            [&] { blinking = CaptureWhilePumping(window.Handle(), kWidth, kHeight, 8, 100); },
            [&] {
                shown = window.Capture();
                WidgetFromControl(field.Get())->GetRectInWindow(nullptr, &fieldRect);
                window.GetQuiWindow()->Close(0);
            },
        });
        RunInLoop([&] { window.GetQuiWindow()->Close(99); }, kLoopHangStopMs);
        EXPECT_EQ(window.Show(nullptr, nullptr, true), 0);

        ASSERT_EQ(shown.size(), static_cast<size_t>(kWidth) * kHeight);
        EXPECT_TRUE(SavePngToTestResults("SheetAndValueControlsWindowTest", shown.data(), kWidth, kHeight));
        EXPECT_GT(CountIn(shown, 0, 0, kWordWidth, kHeight, true), 10u) << "the word box's text";
        // The white sheet inside the widened border; the top-left corner mark's lines face
        // the centre.
        EXPECT_TRUE(IsDark(shown, kPaperLeft + 10, 0)) << "the border";
        EXPECT_TRUE(IsDark(shown, kPaperLeft + 10, kPaperFrame - 1)) << "the border's inner line";
        EXPECT_FALSE(IsDark(shown, kPaperLeft + 10, kPaperFrame)) << "the sheet";
        EXPECT_TRUE(IsDark(shown, kPaperLeft + 10, kPaperCorner - 1)) << "the corner mark's bottom line";
        EXPECT_TRUE(IsDark(shown, kPaperLeft + kPaperCorner - 1, 10)) << "the corner mark's right line";
        EXPECT_FALSE(IsDark(shown, kPaperLeft + 10, kPaperCorner)) << "the sheet below the corner";
        EXPECT_TRUE(IsNearScreenColour(
            CapturedColourAt(shown, kWidth, kPaperLeft + kPaperWidth / 2, kHeight / 2), RGB(255, 0, 0)))
            << "the paper's centre face";
        // The bar covers the left 42 pixels of the back face, which shows to their right.
        EXPECT_FALSE(
            IsNearScreenColour(CapturedColourAt(shown, kWidth, kProgressLeft + 20, 4), RGB(0, 0, 255)))
            << "the bar's fill";
        EXPECT_TRUE(
            IsNearScreenColour(CapturedColourAt(shown, kWidth, kProgressLeft + 80, 4), RGB(0, 0, 255)))
            << "the back face beyond 42 percent";
        EXPECT_GT(CountIn(shown, kProgressLeft, 0, kProgressLeft + 42, kHeight, false), 10u)
            << "42% on the fill";
        EXPECT_TRUE(focused) << "Tab focused the money field's focuser";
        auto* digits = dynamic_cast<CLQMoney*>(WidgetFromControl(field.Get()));
        EXPECT_EQ(digits->GetText(), "123.00");
        // Ink in the cells of the five digits of 123.00, none in the sixth.
        for (int32_t position = 0; position < 6; ++position) {
            CGPRect cell;
            digits->GetWordRect(position, &cell, nullptr, 0);
            SCOPED_TRACE(testing::Message() << "position " << position << " field " << fieldRect.left << ","
                                            << fieldRect.top << " cell " << cell.left << "," << cell.top
                                            << "," << cell.right << "," << cell.bottom);
            const size_t ink =
                CountIn(shown, fieldRect.left + cell.left + 1, fieldRect.top + cell.top + 1,
                        fieldRect.left + cell.right - 1, fieldRect.top + cell.bottom - 1, true);
            if (position < 5)
                EXPECT_GT(ink, 4u);
            else
                EXPECT_EQ(ink, 0u);
        }
        // The caret stands on the units after 1, 2, 3: a bar in the digits' white under the
        // units cell, shown in some of the pictures and gone in others while it blinks.
        CGPRect units;
        digits->GetWordRect(2, &units, nullptr, 0);
        const int32_t left = fieldRect.left + units.left + 1;
        const int32_t right = fieldRect.left + units.right - 1;
        const int32_t bottom = fieldRect.top + units.bottom;
        size_t on = 0;
        for (const std::vector<uint32_t>& picture : blinking) {
            ASSERT_EQ(picture.size(), shown.size());
            const size_t lit = CountIn(picture, left, bottom - 2, right, bottom, true);
            if (lit != static_cast<size_t>(2 * (right - left))) {
                EXPECT_EQ(lit, 0u) << "the bar is whole or gone";
                continue;
            }
            if (on++ == 0) {
                EXPECT_TRUE(SavePngToTestResults("SheetAndValueControlsWindowTest-caret", picture.data(),
                                                 kWidth, kHeight));
            }
        }
        EXPECT_GT(on, 0u) << "the caret shows";
        EXPECT_LT(on, blinking.size()) << "and blinks";
        // Three faces in the first row, two in the second.
        EXPECT_TRUE(IsNearScreenColour(CapturedColourAt(shown, kWidth, kRichLeft + 10, 5), RGB(0, 160, 0)));
        EXPECT_TRUE(IsNearScreenColour(CapturedColourAt(shown, kWidth, kRichLeft + 50, 5), RGB(0, 160, 0)));
        EXPECT_TRUE(IsNearScreenColour(CapturedColourAt(shown, kWidth, kRichLeft + 30, 19), RGB(0, 160, 0)))
            << "the wrapped row";
        EXPECT_FALSE(IsNearScreenColour(CapturedColourAt(shown, kWidth, kRichLeft + 50, 19), RGB(0, 160, 0)));
    }
    FreeWidgetRegistry();
}

} // namespace
