#include <windows.h>

#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPSurface.h"
#include "WindowTestSupport.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "common/runtime/LQPlatformHolder.h"
#include "gui/painting/support/FillPainter.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/decorations/CLQFlash.h"
#include "gui/widgets/decorations/WidgetCaretCursor.h"
#include "gui/widgets/pieces/CWidgetPieceManager.h"
#include "platform_win32/win32/CQXVPlatformWin32.h"
#include "platform_win32/win32/windows/CQXVWindowImpl.h"
#include "platform_win32/win32/windows/CQXVWindowManager.h"

// A caret blinking in a widget of a real window: its ticks draw and erase it in a drawing
// piece straight on the window's surface, and what the window shows is read back from its
// device context.

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// The editing widget: the top of its tree, answering the window's context.
class EditorWidget final : public IGPWidgetImpl
{
public:
    explicit EditorWidget(WindowWidgetContext* context) : IGPWidgetImpl(1), m_context(context) {}

    IQXVObject* Clone(uint32_t) override { return nullptr; }
    WindowWidgetContext* GetWindowContext() override { return m_context; }

private:
    WindowWidgetContext* m_context; // the test's
};

// The window's client pixels of the rectangle as the screen shows them.
std::vector<COLORREF> ReadBack(HWND window, const CGPRect& rect)
{
    std::vector<COLORREF> pixels;
    HDC dc = ::GetDC(window);
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            pixels.push_back(::GetPixel(dc, x, y));
    ::ReleaseDC(window, dc);
    return pixels;
}

bool AllAre(const std::vector<COLORREF>& pixels, COLORREF color)
{
    for (COLORREF pixel : pixels)
        if (pixel != color)
            return false;
    return true;
}

TEST(CaretCursorWindowTest, TwoTicksShowAndEraseTheCaret)
{
    static CQXVPlatformWin32 platform;
    SetPlatform(&platform);
    EnsureWindowClasses();
    RecordingOwner owner;
    CQXVWindowImpl* window = MakeWindow(&owner);
    tagQuiCreateParam record;
    record.kind = tagQuiCreateParam::kPopup;
    record.left = 40;
    record.top = 40;
    record.width = 120;
    record.height = 80;
    window->Create(&record, nullptr);
    PumpFor(50);
    HWND handle = window->GetHwnd();
    IGPSurface* surface = window->GetSurface();
    ASSERT_NE(surface, nullptr);

    // A white window with a grey square beside the caret's place.
    const CGPRect all(0, 0, 120, 80);
    const CGPBrush white(0xFFFFFFFF);
    const CGPBrush grey(0xFF808080);
    surface->FillRect(0, 0, 120, 80, &white);
    surface->FillRect(30, 10, 40, 40, &grey);
    surface->Flush(&all, true);
    PumpFor(20);
    const CGPRect around(20, 5, 50, 45);
    const std::vector<COLORREF> before = ReadBack(handle, around);
    ASSERT_EQ(ReadBack(handle, CGPRect(35, 20, 36, 21)), std::vector<COLORREF>{RGB(128, 128, 128)})
        << "the window's pixels are read back";

    WindowWidgetContext context;
    context.gpWindow = window;
    CWidgetPieceManager pieces;
    context.pieceManager = &pieces;
    FillPainter painter;
    {
        RefPtr<EditorWidget> editor = MakeRef<EditorWidget>(&context);
        WidgetCaretCursor caret;
        ASSERT_TRUE(caret.Create(editor.Get()));
        caret.GetBackground()->SetFirstProvider(&painter);
        const CGPRect place(28, 12, 31, 30); // overlaps the grey square by one column
        caret.Arrange(&place);
        caret.Show(true);
        CLQFlash* flash = caret.GetFlash();

        flash->OnTimer(1, 1000);
        PumpFor(20);
        EXPECT_TRUE(AllAre(ReadBack(handle, place), kBlack)) << "the first tick shows the caret";
        flash->OnTimer(1, 1300);
        PumpFor(20);
        EXPECT_EQ(ReadBack(handle, around), before) << "the second tick gives the background back";
        EXPECT_TRUE(AllAre(ReadBack(handle, CGPRect(28, 12, 30, 30)), kWhite));
        caret.StopBlink();
    }

    ::DestroyWindow(handle);
    CQXVWindowManager::Get()->ReleaseWindow(window);
}

} // namespace
