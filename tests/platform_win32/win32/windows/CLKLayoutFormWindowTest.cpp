#include "gui/layouts/form/CLKLayoutForm.h"

#include <windows.h>

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPSurface.h"
#include "WindowTestSupport.h"
#include "common/graphics/CGPBrush.h"
#include "common/object/MakeRef.h"
#include "common/runtime/LQPlatformHolder.h"
#include "gui/layouts/behaviours/CLQDragger.h"
#include "gui/painting/painters/CLQDraggerPainterDefault.h"
#include "gui/painting/support/PainterDoubles.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/root/CLKLayoutRooter.h"
#include "gui/widgets/root/CRootInputEvent.h"
#include "platform_win32/win32/CQXVPlatformWin32.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/windows/CQXVWindowImpl.h"
#include "platform_win32/win32/windows/CQXVWindowManager.h"

// A form filling a real platform window, each of its three rows a dragger around a
// coloured band: the user's mouse (SendInput) drags the top row down past the middle row,
// through the window's own drag loop, and the form puts it there. Read back from the screen
// and saved as pictures beside the test results.

namespace {

constexpr int32_t kFormWindowWidth = 200;
constexpr int32_t kFormWindowHeight = 60;
constexpr int32_t kFormRowHeight = 20;
constexpr COLORREF kFormRed = RGB(255, 0, 0);
constexpr COLORREF kFormGreen = RGB(0, 255, 0);
constexpr COLORREF kFormBlue = RGB(0, 0, 255);

// A band that fills its rectangle with its colour and measures one row high.
class FormBand final : public CLQWidgetRect
{
public:
    explicit FormBand(uint32_t argb) : CLQWidgetRect(1), m_brush(argb) {}

    bool GetContentSize(ArrangeContext*, int32_t* width, int32_t* height) override
    {
        *width = 10;
        *height = kFormRowHeight;
        return true;
    }
    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext*) override
    {
        surface->FillRect(rect->left, rect->top, rect->right, rect->bottom, &m_brush);
        return true;
    }

private:
    ~FormBand() override = default;

    CGPBrush m_brush;
};

// The colour in the middle of each row, top to bottom.
std::vector<COLORREF> RowColours(const std::vector<uint32_t>& pixels)
{
    std::vector<COLORREF> colours;
    for (int32_t row = 0; row < kFormWindowHeight / kFormRowHeight; ++row)
        colours.push_back(CapturedColourAt(pixels, kFormWindowWidth, kFormWindowWidth / 2,
                                           row * kFormRowHeight + kFormRowHeight / 2));
    return colours;
}

TEST(CLKLayoutFormWindowTest, AFormRowDraggedByTheMouseTakesItsNewPlace)
{
    static CQXVPlatformWin32 platform;
    SetPlatform(&platform);
    RefPtr<CLKLayoutForm> form = MakeRef<CLKLayoutForm>(1u);
    CLQDraggerPainterDefault painter;
    LoggingProvider provider;
    provider.answer = &painter;
    std::vector<RefPtr<CLQDragger>> draggers;
    for (uint32_t argb : {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u}) {
        draggers.push_back(MakeRef<CLQDragger>(MakeRef<FormBand>(argb).Get(), kDragMove, 1u));
        draggers.back()->SetFirstProvider(&provider);
        ASSERT_NE(form->InsertChild(draggers.back().Get(), false), nullptr);
    }
    RefPtr<CLKLayoutRooter> root =
        RefPtr<CLKLayoutRooter>::Adopt(new CLKLayoutRooter(form.Get(), nullptr, nullptr));

    RecordingOwner owner;
    owner.onPaint = [&](IGPWindow* window, uintptr_t, const CGPRect& area) {
        IGPSurface* surface = window->GetSurface();
        root->Arrange(surface, &area);
        root->Draw(surface, &area);
    };
    owner.onMouseDown = [&](IGPWindow* window, const CGPPoint& point, int pressed) {
        CRootInputEvent record(kInputButton, static_cast<uint8_t>(pressed), 0, 0, 0);
        return root->OnInput(window, &point, &record);
    };
    CQXVWindowImpl* window = MakeWindow(&owner, kSurfaceGdi);
    tagQuiCreateParam record;
    record.kind = tagQuiCreateParam::kPopup;
    record.left = 60;
    record.top = 60;
    record.width = kFormWindowWidth;
    record.height = kFormWindowHeight;
    window->Create(&record, nullptr);
    HWND handle = window->GetHwnd();
    root->SetGPWindow(window);
    ::ShowWindow(handle, SW_SHOWNOACTIVATE);
    ::UpdateWindow(handle);
    PumpFor(150);
    const std::vector<uint32_t> before = CaptureClient(handle, kFormWindowWidth, kFormWindowHeight);
    ASSERT_EQ(before.size(), static_cast<size_t>(kFormWindowWidth) * kFormWindowHeight);
    EXPECT_TRUE(SavePngToTestResults("CLKLayoutFormWindowTest-before", before.data(), kFormWindowWidth,
                                     kFormWindowHeight));
    EXPECT_EQ(RowColours(before), (std::vector<COLORREF>{kFormRed, kFormGreen, kFormBlue}));

    // The red row pressed in its middle and dragged 35 pixels down: its middle passes the
    // green row's (30) but not the blue row's (50), so it lands between them.
    POINT origin{0, 0};
    ::ClientToScreen(handle, &origin);
    std::vector<POINT> path;
    for (int32_t y : {10, 20, 30, 40, 45})
        path.push_back(POINT{origin.x + 100, origin.y + y});
    SendScreenDrag(path);
    EXPECT_TRUE(PumpUntil([&] { return form->GetWidgetAt(0) == draggers[1].Get(); }, 10000))
        << "the drop reached the form";
    ::InvalidateRect(handle, nullptr, FALSE);
    PumpFor(150);
    const std::vector<uint32_t> after = CaptureClient(handle, kFormWindowWidth, kFormWindowHeight);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_TRUE(SavePngToTestResults("CLKLayoutFormWindowTest-form-row-dragged", after.data(),
                                     kFormWindowWidth, kFormWindowHeight));
    EXPECT_EQ(RowColours(after), (std::vector<COLORREF>{kFormGreen, kFormRed, kFormBlue}));
    EXPECT_EQ(form->GetWidgetAt(1), draggers[0].Get());
    EXPECT_EQ(form->GetWidgetAt(2), draggers[2].Get());

    for (const RefPtr<CLQDragger>& dragger : draggers)
        dragger->SetFirstProvider(nullptr);
    root->Close();
    ::DestroyWindow(handle);
    CQXVWindowManager::Get()->ReleaseWindow(window);
    root = nullptr;
    draggers.clear();
    form = nullptr;
    FreeWidgetRegistry();
}

} // namespace
