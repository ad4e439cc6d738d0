// The kit's portable headers come before <windows.h>, whose GetObject macro would rename
// the value and bag operations they declare.
#include "gui/controls/richtext/CQuiRichEdit.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/controls/text/CQuiEdit.h"
#include "gui/controls/text/CQuiStatic.h"
#include "gui/richtext/editor/CExEditState.h"
#include "gui/richtext/elements/FontElements.h"
#include "gui/widgets/core/CWidgetKeyEvent.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QUI/IQuiEdit.h"
#include "QUI/IQuiRichEdit.h"
#include "QUI/IQuiStatic.h"
#include "WindowTestSupport.h"
#include "common/graphics/CGPFont.h"
#include "common/text/CLQString.h"
#include "gui/controls/win32/ControlKitWindow.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/support/ScreenCapture.h"

// A static, an edit and a rich edit with a bold word in a real window, in a row: "abc"
// typed into the edit, focused by a posted click, through the real loop.

namespace text_controls_window_test {

constexpr int32_t kHeight = 40;
constexpr int32_t kStaticWidth = 90;
constexpr int32_t kEditLeft = kStaticWidth;
constexpr int32_t kEditWidth = 110;
constexpr int32_t kRichLeft = kEditLeft + kEditWidth;
constexpr int32_t kRichWidth = 150;
constexpr int32_t kWidth = kRichLeft + kRichWidth;

// Pixels of the column range that differ from the colour of the range's top-left pixel:
// the ink drawn over the control's ground.
size_t InkIn(const std::vector<uint32_t>& pixels, int32_t left, int32_t right)
{
    const COLORREF ground = CapturedColourAt(pixels, kWidth, left + 1, 1);
    size_t count = 0;
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = left; x < std::min(right, kWidth); ++x)
            if (!IsNearScreenColour(CapturedColourAt(pixels, kWidth, x, y), ground))
                ++count;
    return count;
}

std::string TexterText(CExTexter* texter)
{
    CLQString text;
    const char* gathered = texter != nullptr ? texter->GetTextOf(text) : nullptr;
    return gathered != nullptr ? gathered : "";
}

TEST(TextControlsWindowTest, TextsDrawAndTypedCharactersReachTheFocusedEdit)
{
    UseKitPlatform();
    {
        ControlKitWindow window(RECT{60, 60, 60 + kWidth, 60 + kHeight});
        RefPtr<IQuiControl> label = MakeKitControl("static", "label");
        RefPtr<IQuiControl> field = MakeKitControl("edit", "field");
        RefPtr<IQuiControl> rich = MakeKitControl("rich_edit", "rich");
        auto* richEdit = dynamic_cast<IQuiRichEdit*>(rich.Get());
        ASSERT_NE(richEdit, nullptr);
        // White texts on the window's black.
        dynamic_cast<IQuiStatic*>(label.Get())->GetFont()->SetTextColor(0xFFFFFFFF);
        dynamic_cast<IQuiStatic*>(label.Get())->SetText("Label");
        dynamic_cast<IQuiEdit*>(field.Get())->GetFont()->SetTextColor(0xFFFFFFFF);
        richEdit->GetFont()->SetTextColor(0xFFFFFFFF);

        window.Add(label.Get(), kStaticWidth);
        window.Add(field.Get(), kEditWidth);
        window.Add(rich.Get(), kRichWidth);

        auto* richWidget = dynamic_cast<CLQRichEditText*>(
            dynamic_cast<CLQRichEditMouser*>(WidgetFromControl(rich.Get()))->GetEdit());
        auto* editWidget = dynamic_cast<CLQEditText*>(
            dynamic_cast<CLQEditTextMouser*>(WidgetFromControl(field.Get()))->GetEdit());
        ASSERT_NE(richWidget, nullptr);
        ASSERT_NE(editWidget, nullptr);

        std::vector<uint32_t> blank;
        std::vector<uint32_t> shown;
        bool bold = false;
        RunInLoop(
            [&] {
                blank = window.Capture();
                // The bold word, made once the window has laid the rich edit out.
                CWidgetKeyEvent record(nullptr, 1, nullptr, nullptr);
                record.state.enabled = 1;
                richWidget->OnChar("plain bold", &record);
                for (int i = 0; i < 4; ++i)
                    richWidget->OnKey(0x7f000025, 0x20, 1, &record);
                bold = richEdit->SetSelectionBold(true) == 1;
                richWidget->OnKey(0x7f000023, 0, 1, &record); // End: the word shows unselected
                window.ClickAt(kEditLeft + 20, kHeight / 2);
            },
            800);
        RunInLoop(
            [&] {
                for (WPARAM letter : {'a', 'b', 'c'})
                    ::PostMessageW(window.Handle(), WM_CHAR, letter, 1);
            },
            1200);
        RunInLoop(
            [&] {
                shown = window.Capture();
                window.GetQuiWindow()->Close(0);
            },
            1800);
        RunInLoop([&] { window.GetQuiWindow()->Close(99); }, 6000);
        EXPECT_EQ(window.Show(nullptr, nullptr, true), 0);

        ASSERT_EQ(shown.size(), static_cast<size_t>(kWidth) * kHeight);
        EXPECT_TRUE(SavePngToTestResults("TextControlsWindowTest", shown.data(), kWidth, kHeight));

        CExTexter* typed = editWidget->GetTexter();
        EXPECT_EQ(TexterText(typed), "abc") << "typed through the real loop";
        CExEditState* state = typed->GetEditState();
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->GetCaret().GetElement(), typed->GetTail()) << "the caret after the last letter";

        EXPECT_TRUE(bold);
        bool boldFound = false;
        CExTexter* richText = richWidget->GetTexter();
        for (CSGPEntity* e = richText->GetTerminator()->GetNext(); !richText->IsTerminator(e);
             e = e->GetNext())
            boldFound = boldFound || e->GetKind() == kExKindFontBold;
        EXPECT_TRUE(boldFound);
        EXPECT_EQ(TexterText(richText), "plain bold");

        EXPECT_GT(InkIn(shown, 0, kStaticWidth), 20u) << "the static's text";
        EXPECT_GT(InkIn(shown, kEditLeft, kRichLeft), InkIn(blank, kEditLeft, kRichLeft) + 20)
            << "the typed text";
        EXPECT_GT(InkIn(shown, kRichLeft, kWidth), InkIn(blank, kRichLeft, kWidth) + 40) << "the rich text";
    }
    FreeWidgetRegistry();
}

} // namespace text_controls_window_test
