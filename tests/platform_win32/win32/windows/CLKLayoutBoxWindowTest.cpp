#include "gui/layouts/box/CLKLayoutBox.h"

#include <windows.h>

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPSurface.h"
#include "WindowTestSupport.h"
#include "common/graphics/CGPBrush.h"
#include "common/object/MakeRef.h"
#include "common/runtime/LQPlatformHolder.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/root/CLKLayoutRooter.h"
#include "platform_win32/win32/CQXVPlatformWin32.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/windows/CQXVWindowImpl.h"
#include "platform_win32/win32/windows/CQXVWindowManager.h"

// A tree of boxes hosted by a real platform window: the owner forwards paint to the window
// root as the window's activity does, the root arranges the boxes in their two passes and
// draws them, and the pixels are read back from the window and saved as a picture beside
// the test results.

namespace {

// A leaf that fills its rectangle with its colour.
class ColourLeaf final : public CLQWidgetRect
{
public:
    explicit ColourLeaf(uint32_t argb) : CLQWidgetRect(1), m_brush(argb) {}

    bool GetContentSize(ArrangeContext*, int32_t* width, int32_t* height) override
    {
        *width = 10;
        *height = 10;
        return true;
    }
    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext*) override
    {
        surface->FillRect(rect->left, rect->top, rect->right, rect->bottom, &m_brush);
        return true;
    }

private:
    ~ColourLeaf() override = default;

    CGPBrush m_brush;
};

RefPtr<CLKLayoutBox> MakeBoxOf(uint8_t direction)
{
    return MakeRef<CLKLayoutBox>(direction, 1u);
}

// The widget seated in the box, filling it on both axes.
void AddFilling(CLKLayoutBox* box, IGPWidgetImpl* widget)
{
    IGPWidgetSeatImpl* seat = box->InsertChild(widget, false);
    seat->SetHorzMode(7, 0);
    seat->SetVertMode(7, 0);
}

TEST(CLKLayoutBoxWindowTest, ATreeOfBoxesIsArrangedAndDrawnInARealWindow)
{
    static CQXVPlatformWin32 platform;
    SetPlatform(&platform);
    ASSERT_NE(GetPlatform(), nullptr);
    // A row of three filling children: red, a column holding green, and blue (colours as
    // 0xAABBGGRR).
    RefPtr<CLKLayoutBox> row = MakeBoxOf(0);
    RefPtr<CLKLayoutBox> column = MakeBoxOf(1);
    AddFilling(row.Get(), MakeRef<ColourLeaf>(0xFF0000FF).Get());
    AddFilling(column.Get(), MakeRef<ColourLeaf>(0xFF00FF00).Get());
    AddFilling(row.Get(), column.Get());
    AddFilling(row.Get(), MakeRef<ColourLeaf>(0xFFFF0000).Get());
    RefPtr<CLKLayoutRooter> root =
        RefPtr<CLKLayoutRooter>::Adopt(new CLKLayoutRooter(row.Get(), nullptr, nullptr));

    RecordingOwner owner;
    owner.onPaint = [&](IGPWindow* window, uintptr_t, const CGPRect& area) {
        IGPSurface* surface = window->GetSurface();
        root->Arrange(surface, &area);
        root->Draw(surface, &area);
    };
    CQXVWindowImpl* window = MakeWindow(&owner, kSurfaceGdi);
    tagQuiCreateParam record;
    record.kind = tagQuiCreateParam::kPopup;
    record.left = 60;
    record.top = 60;
    record.width = 200;
    record.height = 60;
    window->Create(&record, nullptr);
    root->SetGPWindow(window);
    ::ShowWindow(window->GetHwnd(), SW_SHOWNOACTIVATE);
    ::UpdateWindow(window->GetHwnd());
    PumpFor(150);

    RECT client{};
    ::GetClientRect(window->GetHwnd(), &client);
    const int32_t width = client.right - client.left;
    const int32_t height = client.bottom - client.top;
    ASSERT_EQ(width, 200);
    const std::vector<uint32_t> pixels = CaptureClient(window->GetHwnd(), width, height);
    ASSERT_EQ(pixels.size(), static_cast<size_t>(width) * static_cast<size_t>(height));
    EXPECT_TRUE(SavePngToTestResults("CLKLayoutBoxWindowTest", pixels.data(), width, height));
    const int32_t middle = height / 2;
    EXPECT_EQ(CapturedColourAt(pixels, width, 5, middle), RGB(255, 0, 0)) << "the first third";
    EXPECT_EQ(CapturedColourAt(pixels, width, 100, middle), RGB(0, 255, 0)) << "the column in the middle";
    EXPECT_EQ(CapturedColourAt(pixels, width, 195, middle), RGB(0, 0, 255)) << "the last third";
    EXPECT_EQ(CapturedColourAt(pixels, width, 100, 1), RGB(0, 255, 0)) << "the column fills the height";

    root->Close();
    ::DestroyWindow(window->GetHwnd());
    CQXVWindowManager::Get()->ReleaseWindow(window);
    root = nullptr;
    row = nullptr;
    column = nullptr;
    FreeWidgetRegistry();
}

} // namespace
