#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPSurface.h"
#include "PaintingTextEngine.h"
#include "PaperWindow.h"
#include "WindowTestSupport.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPFont.h"
#include "common/object/MakeRef.h"
#include "common/runtime/LQPlatformHolder.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/layouts/text/edit/CLQEdit.h"
#include "gui/layouts/text/edit/CLQStatic.h"
#include "gui/painting/painters/CLQEditPainterDefault.h"
#include "gui/painting/painters/CLQStaticPainterDefault.h"
#include "gui/painting/support/PainterDoubles.h"
#include "gui/widgets/core/CWidgetKeyEvent.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/root/CLKLayoutRooter.h"
#include "gui/widgets/support/RecordingTextEngine.h"
#include "platform_win32/win32/CQXVPlatformWin32.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/windows/CQXVWindowImpl.h"
#include "platform_win32/win32/windows/CQXVWindowManager.h"

// A static text and an edit in a real platform window, drawn through the default "static"
// and "edit" painters: the painters call the widgets' text drawers, and the engine stand-in
// draws its text with the surface's own text output. The window is read back and saved.

namespace {

constexpr int32_t kTextWindowWidth = 200;
constexpr int32_t kTextWindowHeight = 60;

// How many dark pixels the rows [top, bottom) hold.
int DarkPixels(const std::vector<uint32_t>& pixels, int32_t top, int32_t bottom)
{
    int dark = 0;
    for (int32_t y = top; y < bottom; ++y) {
        for (int32_t x = 0; x < kTextWindowWidth; ++x) {
            const COLORREF colour = CapturedColourAt(pixels, kTextWindowWidth, x, y);
            dark += GetRValue(colour) < 96 && GetGValue(colour) < 96 && GetBValue(colour) < 96 ? 1 : 0;
        }
    }
    return dark;
}

TEST(TextWidgetsWindowTest, AStaticAndAnEditDrawTheirTextThroughTheirPainters)
{
    static CQXVPlatformWin32 platform;
    SetPlatform(&platform);
    using Static = CLQStatic<PaintingTextEngine>;
    using Edit = CLQEdit<PaintingTextEngine>;
    RefPtr<CLKLayoutBox> box = MakeRef<CLKLayoutBox>(1, 1u);
    RefPtr<Static> label = RefPtr<Static>::Adopt(new Static(0, nullptr, 1));
    label->SetPrefixCharacter('&');
    label->SetText("&File name");
    RefPtr<Edit> edit = RefPtr<Edit>::Adopt(new Edit(nullptr, 1));
    edit->SetText("typed");
    CWidgetKeyEvent record(nullptr, 1, nullptr, nullptr);
    record.state.enabled = 1;
    for (const char* typed : {" t", "e", "x", "t"})
        EXPECT_TRUE(edit->OnChar(typed, &record));
    CLQStaticPainterDefault staticPainter;
    CLQEditPainterDefault editPainter;
    LoggingProvider staticProvider;
    staticProvider.answer = &staticPainter;
    LoggingProvider editProvider;
    editProvider.answer = &editPainter;
    label->SetFirstProvider(&staticProvider);
    edit->SetFirstProvider(&editProvider);
    box->InsertChild(label.Get(), false);
    box->InsertChild(edit.Get(), false);
    RefPtr<CLKLayoutRooter> root =
        RefPtr<CLKLayoutRooter>::Adopt(new CLKLayoutRooter(box.Get(), nullptr, nullptr));

    // The widgets draw no background of their own: the text stands on white paper.
    auto shown = std::make_unique<PaperWindow>(root.Get(), kTextWindowWidth, kTextWindowHeight);
    const std::vector<uint32_t> pixels = shown->Capture();
    ASSERT_FALSE(pixels.empty());
    EXPECT_TRUE(
        SavePngToTestResults("TextWidgetsWindowTest", pixels.data(), kTextWindowWidth, kTextWindowHeight));

    EXPECT_EQ(label->GetTexter()->m_text, "File name");
    EXPECT_EQ(edit->GetTexter()->m_text, "typed text");
    EXPECT_GT(DarkPixels(pixels, 0, 16), 20) << "the static's text in the first row";
    EXPECT_GT(DarkPixels(pixels, 16, 32), 20) << "the edit's text in the second row";
    EXPECT_EQ(DarkPixels(pixels, 40, kTextWindowHeight), 0) << "nothing below them";

    label->SetFirstProvider(nullptr);
    edit->SetFirstProvider(nullptr);
    shown = nullptr;
    root = nullptr;
    box = nullptr;
    label = nullptr;
    edit = nullptr;
    FreeWidgetRegistry();
}

} // namespace
