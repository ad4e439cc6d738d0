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
#include "gui/layouts/combo/CLQCombo.h"
#include "gui/layouts/popups/CLQPopup.h"
#include "gui/layouts/text/edit/CLQStatic.h"
#include "gui/layouts/toolbar/CLQToolbar.h"
#include "gui/painting/painters/CLQStaticPainterDefault.h"
#include "gui/painting/support/PainterDoubles.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/root/CLKLayoutRooter.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"
#include "platform_win32/win32/CQXVPlatformWin32.h"
#include "platform_win32/win32/support/PngWriter.h"

// A toolbar too narrow for its tools above a combo box, in a real platform window: the
// toolbar shows the tools that fit and its overflow button after them, the combo its text
// stretched beside its drop button. The window is read back and saved.

namespace {

constexpr int32_t kBarWindowWidth = 200;
constexpr int32_t kBarWindowHeight = 60;
constexpr int32_t kToolWidth = 30;
constexpr int32_t kToolCount = 8;

// The tools' colours: red, green, blue and yellow, twice.
constexpr uint32_t kToolColours[] = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFF00FFFF};

TEST(CLQToolbarComboWindowTest, AToolbarShowsItsOverflowButtonAboveACombo)
{
    static CQXVPlatformWin32 platform;
    SetPlatform(&platform);
    using ComboText = CLQStatic<PaintingTextEngine>;
    RefPtr<CLKLayoutBox> column = MakeRef<CLKLayoutBox>(uint8_t{1}, 1u);
    column->SetSpacing(8);

    // Eight 30-px tools in 200 px: six fit beside the 10-px overflow button (magenta).
    RefPtr<CLQToolbar> toolbar = RefPtr<CLQToolbar>::Adopt(new CLQToolbar());
    toolbar->GetOverflowButton()->SetInnerWidget(MakeRef<WindowSwatch>(0xFFFF00FF).Get());
    for (int index = 0; index < kToolCount; ++index) {
        IGPWidgetSeatImpl* tool =
            toolbar->InsertChild(MakeRef<WindowSwatch>(kToolColours[index % 4]).Get(), false);
        tool->SetHorzMode(1, kToolWidth - 2);
        tool->SetVertMode(1, 20);
    }
    toolbar->SetSpacing(2);
    // The button stands as high as the tools.
    toolbar->GetOverflowSeat()->SetVertMode(7, 0);
    IGPWidgetSeatImpl* barSeat = column->InsertChild(toolbar.Get(), false);
    barSeat->SetHorzMode(7, 0);
    barSeat->SetVertMode(1, 20);

    // The combo's text on white paper and its drop button (dark grey).
    RefPtr<ComboText> text = RefPtr<ComboText>::Adopt(new ComboText(0, nullptr, 1));
    text->SetText("Paris");
    CLQStaticPainterDefault staticPainter;
    LoggingProvider staticProvider;
    staticProvider.answer = &staticPainter;
    text->SetFirstProvider(&staticProvider);
    RefPtr<CLQCombo> combo = RefPtr<CLQCombo>::Adopt(new CLQCombo(text.Get(), 1));
    IGPWidgetSeatImpl* buttonSeat = combo->GetLastSeat();
    combo->GetPopup()->SetInnerWidget(MakeRef<WindowSwatch>(0xFF404040).Get());
    buttonSeat->SetHorzMode(1, 16);
    IGPWidgetSeatImpl* comboSeat = column->InsertChild(combo.Get(), false);
    comboSeat->SetHorzMode(7, 0);
    comboSeat->SetVertMode(1, 20);
    RefPtr<CLKLayoutRooter> root =
        RefPtr<CLKLayoutRooter>::Adopt(new CLKLayoutRooter(column.Get(), nullptr, nullptr));

    auto shown = std::make_unique<PaperWindow>(root.Get(), kBarWindowWidth, kBarWindowHeight);
    const std::vector<uint32_t> pixels = shown->Capture();
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kBarWindowWidth) * kBarWindowHeight);
    EXPECT_TRUE(
        SavePngToTestResults("CLQToolbarComboWindowTest", pixels.data(), kBarWindowWidth, kBarWindowHeight));

    // Six tools of 28 px with 2 px between them, then the button.
    EXPECT_EQ(CapturedColourAt(pixels, kBarWindowWidth, 5, 10), RGB(255, 0, 0)) << "the first tool";
    EXPECT_EQ(CapturedColourAt(pixels, kBarWindowWidth, 155, 10), RGB(0, 255, 0)) << "the sixth tool";
    EXPECT_EQ(CapturedColourAt(pixels, kBarWindowWidth, 185, 10), RGB(255, 0, 255)) << "the overflow button";
    EXPECT_EQ(CapturedColourAt(pixels, kBarWindowWidth, 197, 10), RGB(255, 255, 255)) << "nothing after it";
    EXPECT_TRUE(toolbar->IsOut());
    // The combo: its drop button at the right end, the text on the paper before it.
    EXPECT_EQ(CapturedColourAt(pixels, kBarWindowWidth, 192, 38), RGB(0x40, 0x40, 0x40)) << "the drop button";
    EXPECT_EQ(CapturedColourAt(pixels, kBarWindowWidth, 180, 38), RGB(255, 255, 255)) << "the field's paper";
    EXPECT_EQ(text->GetTexter()->m_text, "Paris");
    // The text's ink stands in the field's left part, and nowhere else on its row.
    const auto inked = [&](int32_t left, int32_t right) {
        size_t count = 0;
        for (size_t at = 28 * kBarWindowWidth; at < 48 * kBarWindowWidth; ++at) {
            const int32_t x = static_cast<int32_t>(at % kBarWindowWidth);
            count += x >= left && x < right && (pixels[at] & 0xFFFFFF) != 0xFFFFFF ? 1 : 0;
        }
        return count;
    };
    EXPECT_GT(inked(0, 60), 20u) << "the combo's text";
    EXPECT_EQ(inked(60, 184), 0u) << "the rest of the field";

    text->SetFirstProvider(nullptr);
    shown = nullptr;
    root = nullptr;
    column = nullptr;
    toolbar = nullptr;
    combo = nullptr;
    text = nullptr;
    FreeWidgetRegistry();
}

} // namespace
