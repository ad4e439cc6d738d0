/*
 * Puts text widgets into native windows and judges them both by the text they hold and by counting
 * coloured pixels in a capture. The first test stacks a static and an edit in a box and feeds the
 * edit characters by direct calls. The second posts input to the window, pumps messages so that it
 * reaches the edit, and then follows selection, undo, redo and a line break. Painters and
 * providers are locals that the widgets reach by pointer, so each test detaches the providers and
 * drops its references before it frees the widget registry.
 */
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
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
#include "gui/layouts/text/base/CLQWidgetTexter.h"
#include "gui/layouts/text/edit/CLQEdit.h"
#include "gui/layouts/text/edit/CLQEditMouser.h"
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

// The width is also the row stride used to index the capture, so the window and the pixel counters
// have to share it.
constexpr int32_t kTextWindowWidth = 200;
constexpr int32_t kTextWindowHeight = 60;

// How many dark pixels the rows [top, bottom) hold.
int DarkPixels(const std::vector<uint32_t>& pixels, int32_t top, int32_t bottom)
{
    int dark = 0;
    for (int32_t y = top; y < bottom; ++y) {
        for (int32_t x = 0; x < kTextWindowWidth; ++x) {
            const COLORREF colour = CapturedColourAt(pixels, kTextWindowWidth, x, y);
            // All three channels must be below 96, so white paper and pale glyph edges are not
            // counted; a mid grey of 128 is not dark either.
            dark += GetRValue(colour) < 96 && GetGValue(colour) < 96 && GetBValue(colour) < 96 ? 1 : 0;
        }
    }
    return dark;
}

TEST(TextWidgetsWindowTest, AStaticAndAnEditDrawTheirTextThroughTheirPainters)
{
    // Static storage keeps the address given to SetPlatform valid after the test returns.
    static CQXVPlatformWin32 platform;
    SetPlatform(&platform);
    using Static = CLQStatic<PaintingTextEngine>;
    using Edit = CLQEdit<PaintingTextEngine>;
    RefPtr<CLKLayoutBox> box = MakeRef<CLKLayoutBox>(1, 1u);
    RefPtr<Static> label = RefPtr<Static>::Adopt(new Static(0, nullptr, 1));
    label->SetText("File name");
    RefPtr<Edit> edit = RefPtr<Edit>::Adopt(new Edit(nullptr, 1));
    edit->SetText("typed");
    CWidgetKeyEvent record(nullptr, 1, nullptr, nullptr);
    record.state.enabled = 1;
    // Four separate texts follow "typed", which is how the edit comes to hold "typed text".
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
    // Insertion order decides the rows: the label takes the first and the edit the second, as the
    // pixel checks on rows 0 to 16 and 16 to 32 expect.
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

    // The providers and painters are locals, so the widgets let go of them before the scope ends.
    label->SetFirstProvider(nullptr);
    edit->SetFirstProvider(nullptr);
    // The window was built on a plain pointer to the root, so it goes before the root does.
    shown = nullptr;
    root = nullptr;
    box = nullptr;
    label = nullptr;
    edit = nullptr;
    FreeWidgetRegistry();
}

constexpr int32_t kEditWindowWidth = 300;
constexpr int32_t kEditWindowHeight = 120;

// Pixels of the edit painter's selection colour (0xFFC56A31: red 0x31, green 0x6A, blue
// 0xC5) in the rectangle.
int SelectionPixels(const std::vector<uint32_t>& pixels, int32_t left, int32_t top, int32_t right,
                    int32_t bottom)
{
    int count = 0;
    for (int32_t y = top; y < bottom; ++y) {
        for (int32_t x = left; x < right; ++x) {
            const COLORREF colour = CapturedColourAt(pixels, kEditWindowWidth, x, y);
            // A tolerance of 24 accepts red 26 to 72, green 83 to 129 and blue 174 to 220, which
            // leaves out both white paper and black text.
            count += std::abs(GetRValue(colour) - 0x31) < 24 && std::abs(GetGValue(colour) - 0x6A) < 24 &&
                             std::abs(GetBValue(colour) - 0xC5) < 24
                         ? 1
                         : 0;
        }
    }
    return count;
}

// Counts dark pixels across the full width of the rows [top, bottom). Callers derive the rows from
// the texter's extent, which need not fit the window, so both bounds are clamped to the capture;
// an empty range gives 0. Selection blue is not ink, since its blue channel is far above 96.
int InkPixels(const std::vector<uint32_t>& pixels, int32_t top, int32_t bottom)
{
    int dark = 0;
    for (int32_t y = std::max(top, 0); y < std::min(bottom, kEditWindowHeight); ++y) {
        for (int32_t x = 0; x < kEditWindowWidth; ++x) {
            const COLORREF colour = CapturedColourAt(pixels, kEditWindowWidth, x, y);
            dark += GetRValue(colour) < 96 && GetGValue(colour) < 96 && GetBValue(colour) < 96 ? 1 : 0;
        }
    }
    return dark;
}

// A multi-line edit on the real texter in a window: keys and typed characters posted to
// the native window go through its loop, the window root and the mouser to the edit.
TEST(TextWidgetsWindowTest, AnEditOnTheTexterTakesKeysFromTheRealLoop)
{
    static CQXVPlatformWin32 platform;
    SetPlatform(&platform);
    using Edit = CLQEdit<CLQWidgetTexter>;
    using Mouser = CLQEditMouser<CLQWidgetTexter>;
    RefPtr<Edit> edit = RefPtr<Edit>::Adopt(new Edit(nullptr, 1));
    // The Return key pressed later has to add a line, so the edit must accept more than one.
    edit->SetSingleLine(false);
    RefPtr<Mouser> mouser = RefPtr<Mouser>::Adopt(new Mouser(edit.Get(), 1));
    CLQEditPainterDefault editPainter;
    LoggingProvider editProvider;
    editProvider.answer = &editPainter;
    edit->SetFirstProvider(&editProvider);
    RefPtr<CLKLayoutRooter> root =
        RefPtr<CLKLayoutRooter>::Adopt(new CLKLayoutRooter(mouser.Get(), nullptr, nullptr));

    CGPBrush paper(0xFFFFFFFF);
    RecordingOwner owner;
    // Paper goes down first because it would cover the text otherwise, and the root is arranged
    // before it draws so that the widgets have their places. The handlers capture locals by
    // reference, so the native window must be gone before the root is reset.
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
    create.width = kEditWindowWidth;
    create.height = kEditWindowHeight;
    window->Create(&create, nullptr);
    // The root gets its window and is made active before any input is posted.
    root->SetGPWindow(window);
    (void)root->SetActive(true);
    HWND handle = window->GetHwnd();
    ::ShowWindow(handle, SW_SHOWNOACTIVATE);
    ::UpdateWindow(handle);
    PumpFor(150);

    const auto textNow = [&] {
        std::string text;
        edit->GetText(&text);
        return text;
    };
    // Forces a fresh paint before reading: UpdateWindow paints the invalidated window at once, so
    // the capture shows the edit's current state and not an earlier frame.
    const auto capture = [&] {
        ::InvalidateRect(handle, nullptr, TRUE);
        ::UpdateWindow(handle);
        PumpFor(50);
        return CaptureClient(handle, kEditWindowWidth, kEditWindowHeight);
    };

    // Posting only queues the messages; the edit's text changes while PumpFor runs, so each check
    // comes after a pump.
    PostTyped(handle, "Hello");
    PumpFor(200);
    EXPECT_EQ(textNow(), "Hello");
    // Shift stays down until the pump has handled both presses, since they are still queued when
    // PostKeyPress returns. Two steps left from the end select "lo".
    HoldKey(VK_SHIFT, true);
    PostKeyPress(handle, VK_LEFT);
    PostKeyPress(handle, VK_LEFT);
    PumpFor(200);
    HoldKey(VK_SHIFT, false);
    // The "p" replaces the selected "lo", giving "Help", and the "!" then follows it.
    PostTyped(handle, "p!");
    PumpFor(200);
    EXPECT_EQ(textNow(), "Help!");
    // "p" and "!" are two typed texts, so two history entries.
    HoldKey(VK_CONTROL, true);
    PostKeyPress(handle, 'Z');
    PumpFor(200);
    EXPECT_EQ(textNow(), "Help") << "one Ctrl+Z press undoes once";
    // The second undo takes back the "p" together with the replacement it made, so "lo" returns,
    // and the capture below expects it to be selected again.
    PostKeyPress(handle, 'Z');
    PumpFor(200);
    HoldKey(VK_CONTROL, false);
    EXPECT_EQ(textNow(), "Hello");
    const std::vector<uint32_t> selected = capture();
    ASSERT_EQ(selected.size(), static_cast<size_t>(kEditWindowWidth) * kEditWindowHeight);
    EXPECT_TRUE(SavePngToTestResults("TextWidgetsWindowTest_EditSelection", selected.data(), kEditWindowWidth,
                                     kEditWindowHeight));
    int32_t extent[2] = {0, 0};
    edit->GetTexter()->GetExtent(&extent[0], &extent[1]);
    // The extent is that of "Hello" alone. The right half must hold the highlight and the left
    // third must not; the stretch between is left unchecked, as glyph widths decide where "lo"
    // begins.
    EXPECT_GT(SelectionPixels(selected, extent[0] / 2, 0, extent[0] + 2, extent[1]), 20)
        << "\"lo\" highlighted";
    EXPECT_EQ(SelectionPixels(selected, 0, 0, extent[0] / 3, kEditWindowHeight), 0) << "\"He\" is not";

    // Redo replays the same two entries in their original order: "Hello" becomes "Help", then
    // "Help!".
    HoldKey(VK_CONTROL, true);
    PostKeyPress(handle, 'Y');
    PumpFor(200);
    EXPECT_EQ(textNow(), "Help");
    PostKeyPress(handle, 'Y');
    PumpFor(200);
    HoldKey(VK_CONTROL, false);
    EXPECT_EQ(textNow(), "Help!");
    // Return arrives as a key press, not as typed text, and the edit stores the break as "\r\n".
    PostKeyPress(handle, VK_RETURN);
    PumpFor(200);
    PostTyped(handle, "x");
    PumpFor(200);
    EXPECT_EQ(textNow(), "Help!\r\nx");
    const std::vector<uint32_t> typed = capture();
    ASSERT_EQ(typed.size(), static_cast<size_t>(kEditWindowWidth) * kEditWindowHeight);
    EXPECT_TRUE(SavePngToTestResults("TextWidgetsWindowTest_EditTyped", typed.data(), kEditWindowWidth,
                                     kEditWindowHeight));
    // Measured again because the text now has two lines, so the lower half of the height is the
    // second one. With a height of 32, ink is wanted in rows 16 to 31 and none from row 36 down.
    edit->GetTexter()->GetExtent(&extent[0], &extent[1]);
    EXPECT_GT(InkPixels(typed, extent[1] / 2, extent[1]), 5) << "ink on the second line";
    EXPECT_EQ(InkPixels(typed, extent[1] + 4, kEditWindowHeight), 0) << "nothing below it";

    // The root closes while its window still exists, then the native window is destroyed and its
    // object released. Only after that are the references reset, so no paint or key handler can
    // run on a null root.
    root->Close();
    ::DestroyWindow(handle);
    CQXVWindowManager::Get()->ReleaseWindow(window);
    edit->SetFirstProvider(nullptr);
    root = nullptr;
    mouser = nullptr;
    edit = nullptr;
    FreeWidgetRegistry();
}

} // namespace
