#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPActionButtonExpand.h"
#include "GP/IGPSurface.h"
#include "GP/IGPTextFontSeter.h"
#include "PaperWindow.h"
#include "WindowTestSupport.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPFont.h"
#include "common/object/MakeRef.h"
#include "common/runtime/LQPlatformHolder.h"
#include "gui/layouts/text/base/CLQWidgetTexter.h"
#include "gui/layouts/text/edit/CLQEditMouser.h"
#include "gui/layouts/text/edit/CLQRichEdit.h"
#include "gui/layouts/text/edit/CLQRichStatic.h"
#include "gui/layouts/text/rich/RichTextOperations.h"
#include "gui/painting/painters/CLQBackgroundPainterDefault.h"
#include "gui/painting/painters/CLQEditPainterDefault.h"
#include "gui/painting/painters/CLQStaticPainterDefault.h"
#include "gui/painting/support/PainterDoubles.h"
#include "gui/richtext/embedded/Sections.h"
#include "gui/richtext/lexing/CExTexterParsing.h"
#include "gui/richtext/registry/FontElementRegistrations.h"
#include "gui/widgets/decorations/CLWBackground.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/root/CLKLayoutRooter.h"
#include "parsing/xml/CBDXmlParser.h"
#include "parsing/xml/CBDXmlRobot.h"
#include "platform_win32/win32/CQXVPlatformWin32.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/support/ScreenCapture.h"
#include "platform_win32/win32/windows/CQXVWindowImpl.h"
#include "platform_win32/win32/windows/CQXVWindowManager.h"

// The rich-text widgets on the real texter in real windows on the GDI back end: a rich
// static with a bold word, a link, a right tab and a collapsed section that its button's
// event opens, and a rich edit coloured by the XML lexer as it is typed through the real
// loop. Both are read back and saved.

namespace rich_text_window_test {

constexpr int32_t kRichWidth = 300;
constexpr int32_t kRichHeight = 80;
constexpr uint32_t kTokenRed = 0xFF0000E0;

// The toolkit registers the font elements as it loads; this program loads no toolkit.
const FontElementRegistrations kRichWindowFontRows;

using RichStatic = CLQRichStatic<CLQWidgetTexter>;
using RichEdit = CLQRichEdit<CLQWidgetTexter>;
using RichMouser = CLQEditMouser<CLQWidgetTexter>;

// Pixels within 40 on each channel of the colour (a text colour: 0xAABBGGRR) in the rows
// [top, bottom).
int PixelsNear(const std::vector<uint32_t>& pixels, uint32_t color, int32_t top, int32_t bottom)
{
    int count = 0;
    for (int32_t y = top; y < bottom; ++y) {
        for (int32_t x = 0; x < kRichWidth; ++x) {
            const COLORREF colour = CapturedColourAt(pixels, kRichWidth, x, y);
            count += std::abs(GetRValue(colour) - static_cast<int>(color & 0xff)) < 40 &&
                             std::abs(GetGValue(colour) - static_cast<int>((color >> 8) & 0xff)) < 40 &&
                             std::abs(GetBValue(colour) - static_cast<int>((color >> 16) & 0xff)) < 40
                         ? 1
                         : 0;
        }
    }
    return count;
}

// Dark pixels in the columns [left, right) of the rows [top, bottom).
int DarkIn(const std::vector<uint32_t>& pixels, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    int dark = 0;
    for (int32_t y = top; y < bottom; ++y) {
        for (int32_t x = left; x < right; ++x) {
            const COLORREF colour = CapturedColourAt(pixels, kRichWidth, x, y);
            dark += GetRValue(colour) < 96 && GetGValue(colour) < 96 && GetBValue(colour) < 96 ? 1 : 0;
        }
    }
    return dark;
}

TEST(RichTextWindowTest, ARichStaticShowsItsMarksOnTheRealTexter)
{
    static CQXVPlatformWin32 platform;
    SetPlatform(&platform);
    RefPtr<RichStatic> shown = RefPtr<RichStatic>::Adopt(new RichStatic(nullptr));
    RichTextAppendText(shown.Get(), "plain ");
    IGPTextFontSeter* seter = RichTextGetFontSeter(shown.Get());
    ASSERT_NE(seter, nullptr);
    seter->SetBold(true);
    RichTextAppendText(shown.Get(), "bold");
    seter->EndBold();
    seter->Destroy();
    RichTextAppendText(shown.Get(), " ");
    RichTextAddHyperLink(shown.Get(), "link", 3, "x");
    RichTextAppendText(shown.Get(), "\n");
    RichTextAddTabSetting(shown.Get(), 200, 2, 0);
    RichTextAppendText(shown.Get(), "\tright");
    RichTextAddTabSettingEnd(shown.Get());
    RichTextAppendText(shown.Get(), "\nopen ");
    CExTextOpenshutExpand* button = shown->GetTexter()->AddOpenshut(shown.Get(), -1, false, 0);
    ASSERT_NE(button, nullptr);
    button->SetOpen(false);
    RichTextAppendText(shown.Get(), "HIDDEN");
    RichTextAddOpenshutEnd(shown.Get());
    CLQStaticPainterDefault painter;
    LoggingProvider provider;
    provider.answer = &painter;
    shown->SetFirstProvider(&provider);
    // The paper is part of the tree: a widget's own redraw clears its rectangle and draws
    // only the tree, never the window's paint handler, so the opened section is drawn on
    // the paper only when an opaque background holds the static.
    CLQBackgroundPainterDefault paper;
    RefPtr<CLWBackground> background = RefPtr<CLWBackground>::Adopt(new CLWBackground(shown.Get(), 1));
    background->SetFirstProvider(&paper);
    RefPtr<CLKLayoutRooter> root =
        RefPtr<CLKLayoutRooter>::Adopt(new CLKLayoutRooter(background.Get(), nullptr, nullptr));
    auto window = std::make_unique<PaperWindow>(root.Get(), kRichWidth, kRichHeight);
    const std::vector<uint32_t> pixels = window->Capture();
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kRichWidth) * kRichHeight);
    EXPECT_TRUE(SavePngToTestResults("RichTextWindowTest_Static", pixels.data(), kRichWidth, kRichHeight));

    int32_t extent[2] = {0, 0};
    shown->GetTexter()->GetExtent(&extent[0], &extent[1]);
    const int32_t row = extent[1] / 3;
    ASSERT_GT(row, 0);
    EXPECT_GT(PixelsNear(pixels, 0xFFC60062, 0, row), 5) << "the link in its colour";
    EXPECT_EQ(PixelsNear(pixels, 0xFFC60062, row, kRichHeight), 0) << "only the link";
    EXPECT_GT(DarkIn(pixels, 140, row, 200, 2 * row), 10) << "the right tab's text before its stop at 200";
    EXPECT_EQ(DarkIn(pixels, 200, row, kRichWidth, 2 * row), 0) << "nothing past the stop";
    EXPECT_LT(DarkIn(pixels, 60, 2 * row, kRichWidth, 3 * row), 5) << "the collapsed text is hidden";

    // The host's button event opens the section and asks the widget to lay out again; the
    // root's next tick arranges and redraws it, with no paint message of the window's.
    button->OnSubjectChanged(shown.Get(), IGPActionButtonExpand::kBindCode, true, 1);
    PumpFor(300);
    const std::vector<uint32_t> opened = window->Capture();
    ASSERT_EQ(opened.size(), pixels.size());
    EXPECT_TRUE(
        SavePngToTestResults("RichTextWindowTest_StaticOpened", opened.data(), kRichWidth, kRichHeight));
    EXPECT_TRUE(button->IsOpen());
    EXPECT_GT(DarkIn(opened, 60, 2 * row, kRichWidth, 3 * row), 10) << "the section's text appears";
    EXPECT_GT(DarkIn(opened, 140, row, 200, 2 * row), 10) << "the right tab's text still at its stop";
    const int above = DarkIn(pixels, 0, 0, kRichWidth, 2 * row);
    EXPECT_GT(DarkIn(opened, 0, 0, kRichWidth, 2 * row), above / 2) << "the rows above stay";
    EXPECT_LT(DarkIn(opened, 0, 0, kRichWidth, 2 * row), above * 2) << "on white paper";

    shown->SetFirstProvider(nullptr);
    window = nullptr;
    root = nullptr;
    background->SetFirstProvider(nullptr);
    background = nullptr;
    shown = nullptr;
    FreeWidgetRegistry();
}

// A rich edit made with a colouring object over the XML lexer: the tag typed through the
// real loop is drawn in its tokens' colour.
TEST(RichTextWindowTest, TypedXmlIsColouredAsItIsTyped)
{
    static CQXVPlatformWin32 platform;
    SetPlatform(&platform);
    static CBDXmlRobot robot;
    RefPtr<CExTexterParsing> parsing =
        RefPtr<CExTexterParsing>::Adopt(new CExTexterParsing(new CBDXmlParser(nullptr, &robot, nullptr), 1));
    for (int32_t token : {CBDXmlRobot::kLtag, CBDXmlRobot::kName, CBDXmlRobot::kRtag})
        parsing->GetTokenFont(token, true)->SetTextColor(kTokenRed);
    RefPtr<RichEdit> edit = RefPtr<RichEdit>::Adopt(new RichEdit(parsing.Get()));
    RefPtr<RichMouser> mouser = RefPtr<RichMouser>::Adopt(new RichMouser(edit.Get(), 1));
    CLQEditPainterDefault painter;
    LoggingProvider provider;
    provider.answer = &painter;
    edit->SetFirstProvider(&provider);
    RefPtr<CLKLayoutRooter> root =
        RefPtr<CLKLayoutRooter>::Adopt(new CLKLayoutRooter(mouser.Get(), nullptr, nullptr));

    CGPBrush paper(0xFFFFFFFF);
    RecordingOwner owner;
    owner.onPaint = [&](IGPWindow* window, uintptr_t, const CGPRect& area) {
        IGPSurface* surface = window->GetSurface();
        surface->FillRect(area.left, area.top, area.right, area.bottom, &paper);
        root->Arrange(surface, &area);
        root->Draw(surface, &area);
    };
    owner.onKey = [&](IGPWindow* window, uint32_t code, uint32_t modifiers, int state) {
        return root->OnKey(window, code, modifiers, static_cast<uint32_t>(state));
    };
    owner.onText = [&](IGPWindow* window, const char* text) { return root->OnKey2(window, text); };
    CQXVWindowImpl* window = MakeWindow(&owner, kSurfaceGdi);
    tagQuiCreateParam create;
    create.kind = tagQuiCreateParam::kPopup;
    create.left = 60;
    create.top = 60;
    create.width = kRichWidth;
    create.height = kRichHeight;
    window->Create(&create, nullptr);
    root->SetGPWindow(window);
    (void)root->SetActive(true);
    HWND handle = window->GetHwnd();
    ::ShowWindow(handle, SW_SHOWNOACTIVATE);
    ::UpdateWindow(handle);
    PumpFor(150);
    const auto capture = [&] {
        ::InvalidateRect(handle, nullptr, TRUE);
        ::UpdateWindow(handle);
        PumpFor(50);
        return CaptureClient(handle, kRichWidth, kRichHeight);
    };

    PostTyped(handle, "12 ");
    PumpFor(200);
    EXPECT_EQ(PixelsNear(capture(), kTokenRed, 0, kRichHeight), 0) << "character data is not coloured";
    PostTyped(handle, "<b>");
    PumpFor(200);
    std::string text;
    edit->GetText(&text);
    EXPECT_EQ(text, "12 <b>");
    const std::vector<uint32_t> typed = capture();
    ASSERT_EQ(typed.size(), static_cast<size_t>(kRichWidth) * kRichHeight);
    EXPECT_TRUE(
        SavePngToTestResults("RichTextWindowTest_ColouredEdit", typed.data(), kRichWidth, kRichHeight));
    EXPECT_GT(PixelsNear(typed, kTokenRed, 0, kRichHeight), 10) << "the typed tag in its tokens' colour";

    // A text set whole is coloured as typed text is: its tags, not its character data.
    edit->SetText("<list kind='a'>\n<item>12</item>\n</list>");
    PumpFor(200);
    edit->GetText(&text);
    EXPECT_EQ(text, "<list kind='a'>\n<item>12</item>\n</list>");
    const std::vector<uint32_t> set = capture();
    ASSERT_EQ(set.size(), static_cast<size_t>(kRichWidth) * kRichHeight);
    EXPECT_TRUE(
        SavePngToTestResults("RichTextWindowTest_ColouredSetText", set.data(), kRichWidth, kRichHeight));
    EXPECT_GT(PixelsNear(set, kTokenRed, 0, kRichHeight), 3 * PixelsNear(typed, kTokenRed, 0, kRichHeight))
        << "the six tags' names and brackets in their tokens' colour";

    root->Close();
    ::DestroyWindow(handle);
    CQXVWindowManager::Get()->ReleaseWindow(window);
    edit->SetFirstProvider(nullptr);
    root = nullptr;
    mouser = nullptr;
    edit = nullptr;
    FreeWidgetRegistry();
}

} // namespace rich_text_window_test
