#include "gui/layouts/popups/CLQPopup.h"

#include <windows.h>

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPSurface.h"
#include "WindowSwatch.h"
#include "WindowTestSupport.h"
#include "common/graphics/CGPBrush.h"
#include "common/object/MakeRef.h"
#include "common/runtime/LQPlatformHolder.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/widgets/popups/IGPPopupperImpl.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/root/CLKLayoutRooter.h"
#include "gui/widgets/root/CRootInputEvent.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"
#include "platform_win32/win32/CQXVPlatformWin32.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/windows/CQXVWindowImpl.h"
#include "platform_win32/win32/windows/CQXVWindowManager.h"

// A popup behaviour with open-on-hover in a real platform window: the pointer posted onto
// it reaches the window root, and the window's own timer ticks open the popup after the
// hover delay. The popupper shows its popup as a second real window below the anchor; the
// picture saved beside the test results is the window with the popup over it.

namespace {

constexpr int32_t kMainWidth = 200;
constexpr int32_t kMainHeight = 100;
constexpr int32_t kPopupWidth = 120;
constexpr int32_t kPopupHeight = 40;
// Where the popup opens in the main window's client coordinates: below the anchor.
constexpr int32_t kPopupLeft = 10;
constexpr int32_t kPopupTop = 40;

// A platform popupper that shows its popup as a real popup window filled yellow, below
// the anchor of the main window; it counts its starts and notes when the last came.
class WindowPopupper final : public IGPPopupperImpl
{
public:
    int32_t Start(IGPWindow* window, const CGPRect* rect) override
    {
        IGPPopupperImpl::Start(window, rect);
        ++starts;
        startedAt = ::GetTickCount();
        if (popup != nullptr)
            return 0;
        POINT corner{kPopupLeft, kPopupTop};
        ::ClientToScreen(mainWindow, &corner);
        popup = MakeWindow(&owner, kSurfaceGdi);
        tagQuiCreateParam record;
        record.kind = tagQuiCreateParam::kPopup;
        record.left = corner.x;
        record.top = corner.y;
        record.width = kPopupWidth;
        record.height = kPopupHeight;
        popup->Create(&record, nullptr);
        ::ShowWindow(popup->GetHwnd(), SW_SHOWNOACTIVATE);
        ::UpdateWindow(popup->GetHwnd());
        return 0;
    }
    bool Close(uint32_t value) override
    {
        if (popup != nullptr) {
            ::DestroyWindow(popup->GetHwnd());
            CQXVWindowManager::Get()->ReleaseWindow(popup);
            popup = nullptr;
        }
        return IGPPopupperImpl::Close(value);
    }

    HWND mainWindow = nullptr;
    RecordingOwner owner;
    CQXVWindowImpl* popup = nullptr;
    int starts = 0;
    DWORD startedAt = 0;

private:
    ~WindowPopupper() override = default;
};

// The popup service for the test: one popupper for every anchor.
class WindowPopupService final : public CLQRefCountImpl<WindowPopupService, IGPPopupperProvider>
{
public:
    explicit WindowPopupService(IGPPopupper* popupper) : m_popupper(popupper) {}
    IGPPopupper* GetGPPopupper(uint32_t, int32_t, IGPWidget*) override { return m_popupper; }
    void OnPopupperClosed(IGPPopupper*) override {}

private:
    friend class CLQRefCountImpl<WindowPopupService, IGPPopupperProvider>;
    ~WindowPopupService() = default;

    IGPPopupper* m_popupper; // the test's
    int m_count = 1;
};

TEST(CLQPopupWindowTest, HoveringOverAPopupOpensItAfterTheDelayOfRealTimerTicks)
{
    static CQXVPlatformWin32 platform;
    SetPlatform(&platform);
    RefPtr<WindowPopupper> popupper = RefPtr<WindowPopupper>::Adopt(new WindowPopupper());
    popupper->owner.onPaint = [](IGPWindow* window, uintptr_t, const CGPRect& area) {
        CGPBrush yellow(0xFF00FFFF);
        window->GetSurface()->FillRect(area.left, area.top, area.right, area.bottom, &yellow);
    };
    RefPtr<WindowPopupService> service =
        RefPtr<WindowPopupService>::Adopt(new WindowPopupService(popupper.Get()));
    // A row: the popup (blue, 80 x 30) and a grey filler.
    RefPtr<CLKLayoutBox> row = MakeRef<CLKLayoutBox>(uint8_t{0}, 1u);
    RefPtr<CLQPopup> popup = MakeRef<CLQPopup>(service.Get(), 1u);
    popup->SetInnerWidget(MakeRef<WindowSwatch>(0xFFFF0000).Get());
    popup->SetOpenOnHover(true);
    IGPWidgetSeatImpl* popupSeat = row->InsertChild(popup.Get(), false);
    popupSeat->SetHorzMode(1, 80);
    popupSeat->SetVertMode(1, 30);
    IGPWidgetSeatImpl* filler = row->InsertChild(MakeRef<WindowSwatch>(0xFF808080).Get(), false);
    filler->SetHorzMode(7, 0);
    filler->SetVertMode(7, 0);
    RefPtr<CLKLayoutRooter> root =
        RefPtr<CLKLayoutRooter>::Adopt(new CLKLayoutRooter(row.Get(), nullptr, nullptr));

    RecordingOwner owner;
    owner.onPaint = [&](IGPWindow* window, uintptr_t, const CGPRect& area) {
        IGPSurface* surface = window->GetSurface();
        root->Arrange(surface, &area);
        root->Draw(surface, &area);
    };
    DWORD enteredAt = 0;
    owner.onPointer = [&](IGPWindow* window, const CGPPoint& point, uint8_t detail) {
        if (detail == 0 && enteredAt == 0)
            enteredAt = ::GetTickCount();
        CRootInputEvent record(kInputPointer, 0, detail, 0, 0);
        return root->OnInput(window, &point, &record);
    };
    CQXVWindowImpl* window = MakeWindow(&owner, kSurfaceGdi);
    tagQuiCreateParam record;
    record.kind = tagQuiCreateParam::kPopup;
    record.left = 60;
    record.top = 60;
    record.width = kMainWidth;
    record.height = kMainHeight;
    window->Create(&record, nullptr);
    const HWND handle = window->GetHwnd();
    popupper->mainWindow = handle;
    root->SetGPWindow(window);
    ::ShowWindow(handle, SW_SHOWNOACTIVATE);
    ::UpdateWindow(handle);
    PumpFor(150);
    ASSERT_EQ(popupper->starts, 0);

    // The events in their order: the pointer enters, then the popup opens, no sooner than
    // the hover delay (how much later is for the benchmarks: the window's timer ticks late
    // on a busy machine).
    ::PostMessageW(handle, WM_MOUSEMOVE, 0, MAKELPARAM(20, 15));
    ASSERT_TRUE(PumpUntil([&] { return enteredAt != 0; })) << "the pointer reached the window root";
    EXPECT_EQ(popupper->starts, 0) << "not yet when the pointer entered";
    ASSERT_TRUE(PumpUntil([&] { return popupper->starts > 0; })) << "open after the hover delay";
    const DWORD waited = popupper->startedAt - enteredAt;
    RecordProperty("hover_to_open_ms", static_cast<int>(waited));
    EXPECT_GE(waited, 360u) << "not before the hover delay";
    ASSERT_NE(popupper->popup, nullptr);
    PumpFor(150);
    EXPECT_EQ(popupper->starts, 1) << "opened once";

    // The window with the popup over it, put together from both client areas.
    std::vector<uint32_t> picture = CaptureClient(handle, kMainWidth, kMainHeight);
    const std::vector<uint32_t> shown = CaptureClient(popupper->popup->GetHwnd(), kPopupWidth, kPopupHeight);
    ASSERT_EQ(picture.size(), static_cast<size_t>(kMainWidth) * kMainHeight);
    ASSERT_EQ(shown.size(), static_cast<size_t>(kPopupWidth) * kPopupHeight);
    for (int32_t y = 0; y < kPopupHeight && kPopupTop + y < kMainHeight; ++y)
        for (int32_t x = 0; x < kPopupWidth && kPopupLeft + x < kMainWidth; ++x)
            picture[static_cast<size_t>(kPopupTop + y) * kMainWidth + kPopupLeft + x] =
                shown[static_cast<size_t>(y) * kPopupWidth + x];
    EXPECT_TRUE(SavePngToTestResults("CLQPopupWindowTest", picture.data(), kMainWidth, kMainHeight));
    // The hovered anchor may come out a shade lighter than its swatch.
    const COLORREF anchor = CapturedColourAt(picture, kMainWidth, 40, 5);
    EXPECT_TRUE(GetRValue(anchor) == 0 && GetGValue(anchor) == 0 && GetBValue(anchor) >= 0xF0)
        << "the anchor: " << std::hex << anchor;
    EXPECT_EQ(CapturedColourAt(picture, kMainWidth, 150, 5), RGB(0x80, 0x80, 0x80)) << "the filler";
    EXPECT_EQ(CapturedColourAt(picture, kMainWidth, 60, 60), RGB(255, 255, 0)) << "the popup";
    EXPECT_EQ(CapturedColourAt(picture, kMainWidth, 150, 60), RGB(0x80, 0x80, 0x80))
        << "the filler beside the popup";

    EXPECT_TRUE(popup->ClosePopup());
    EXPECT_EQ(popupper->popup, nullptr);
    root->Close();
    ::DestroyWindow(handle);
    CQXVWindowManager::Get()->ReleaseWindow(window);
    root = nullptr;
    row = nullptr;
    popup = nullptr;
    service = nullptr;
    popupper = nullptr;
    FreeWidgetRegistry();
}

} // namespace
