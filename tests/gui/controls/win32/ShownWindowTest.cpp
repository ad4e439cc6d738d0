// The kit's portable headers come before <windows.h>; see the window test.
#include "gui/controls/support/ControlKit.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPPainterBackground.h"
#include "GP/IGPWindow.h"
#include "QUI/CQuiWindowBase.h"
#include "QUI/IQuiArrangeSetting.h"
#include "QUI/IQuiBackground.h"
#include "QUI/IQuiPopupSash.h"
#include "QUI/IQuiWindow.h"
#include "WindowTestSupport.h"
#include "common/graphics/CGPBrush.h"
#include "gui/controls/win32/ControlKitWindow.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/support/ScreenCapture.h"

// Application windows as frames and dialogs make them: the window's main sash, reached as
// the window's parent before the native window exists, hosts a coloured background control
// at a place of its own; the window takes the size its arrangement asks (the monitor's work
// area by default), and the control shows at its place when the window is captured.

namespace {

constexpr uint32_t kShownRed = 0xFF0000FF; // 0xAABBGGRR

RefPtr<IQuiControl> MakeShownBackground(uint32_t argb)
{
    RefPtr<IQuiControl> background = MakeKitControl("background", "ground");
    auto* decoration = dynamic_cast<IQuiBackground*>(background.Get());
    auto* painter =
        decoration != nullptr ? dynamic_cast<IGPPainterBackground*>(decoration->GetPainter()) : nullptr;
    if (CGPBrush* brush = painter != nullptr ? painter->GetNormalBrush() : nullptr) {
        brush->SetKind(1);
        brush->SetColor(argb);
    }
    return background;
}

struct ShownWindowCase
{
    const char* name;
    bool fillSash;      // the sash fills the window; otherwise it takes sashRect
    RECT sashRect;      // x, y, width, height
    int32_t askedWidth; // through the window's arrangement; 0 keeps its default
    int32_t askedHeight;
};

// A window left to the toolkit but for what the case asks: its kind, place and size come
// from the window object.
class ShownWindow final : public CQuiWindowBase
{
public:
    explicit ShownWindow(const ShownWindowCase& row) : m_row(row)
    {
        GetQuiWindow()->AddWindowEvent(this);
        if (row.askedWidth > 0) {
            GetQuiWindow()->GetArrangeSetting()->SetHorzMode(1, row.askedWidth);
            GetQuiWindow()->GetArrangeSetting()->SetVertMode(1, row.askedHeight);
        }
    }
    ~ShownWindow() override { CancelPendingTasks(); }

    void PrepareCreateWindow(ICOPlatform*, void**) override
    {
        m_sash = dynamic_cast<IQuiPopupSash*>(GetQuiWindow()->GetParent());
        if (m_sash == nullptr)
            return;
        m_ground = MakeShownBackground(kShownRed);
        m_sash->SetControl(m_ground.Get());
        if (m_row.fillSash)
            m_sash->SetAlignment(7, true);
        else
            m_sash->SetRect(m_row.sashRect.left, m_row.sashRect.top, m_row.sashRect.right,
                            m_row.sashRect.bottom);
    }
    void OnBeforeCreateWindow(IGPWindow*, const CGPRect&, tagQuiCreateParam&, ICOPlatform*) override {}

    HWND Handle()
    {
        return GetGPWindow() != nullptr ? static_cast<HWND>(GetGPWindow()->GetHandle()) : nullptr;
    }
    bool FoundSash() const { return m_sash != nullptr; }

private:
    ShownWindowCase m_row;
    IQuiPopupSash* m_sash = nullptr;
    RefPtr<IQuiControl> m_ground;
};

bool IsShownRed(const std::vector<uint32_t>& pixels, int32_t width, int32_t x, int32_t y)
{
    return IsNearScreenColour(CapturedColourAt(pixels, width, x, y), RGB(255, 0, 0));
}

TEST(ShownWindowTest, AWindowShowsTheControlOfItsMainSashAtItsPlaceAndTakesItsAskedSize)
{
    UseKitPlatform();
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const ShownWindowCase rows[] = {
        {"placed_in_asked_size", false, {0, 0, 200, 120}, 320, 200},
        {"filling_asked_size", true, {}, 300, 160},
        {"placed_in_default_size", false, {40, 30, 200, 120}, 0, 0},
    };
    for (const ShownWindowCase& row : rows) {
        SCOPED_TRACE(row.name);
        ShownWindow window(row);
        std::vector<uint32_t> pixels;
        RECT client{};
        RunStepsWhenSettled({
            [&] {
                HWND handle = window.Handle();
                ::GetClientRect(handle, &client);
                ::RedrawWindow(handle, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
                pixels = CaptureClient(handle, client.right, client.bottom);
                window.GetQuiWindow()->Close(2);
            },
        });
        // Should the task not close the window, the test fails instead of waiting.
        RunInLoop([&] { window.GetQuiWindow()->Close(99); }, kLoopHangStopMs);
        window.Show(nullptr, nullptr, true);
        ASSERT_TRUE(window.FoundSash()) << "the window answers its main sash as its parent";
        const int32_t width = client.right;
        const int32_t height = client.bottom;
        ASSERT_EQ(pixels.size(), static_cast<size_t>(width) * height);
        EXPECT_TRUE(SavePngToTestResults((std::string("ShownWindowTest_") + row.name).c_str(), pixels.data(),
                                         width, height));
        if (row.askedWidth > 0) {
            EXPECT_EQ(width, row.askedWidth);
            EXPECT_EQ(height, row.askedHeight);
        } else {
            EXPECT_EQ(width, work.right - work.left) << "the arrangement's default: the work area";
            EXPECT_EQ(height, work.bottom - work.top);
        }
        if (row.fillSash) {
            EXPECT_TRUE(IsShownRed(pixels, width, 0, 0));
            EXPECT_TRUE(IsShownRed(pixels, width, width - 1, height - 1));
            continue;
        }
        const RECT& sash = row.sashRect;
        EXPECT_TRUE(IsShownRed(pixels, width, sash.left, sash.top)) << "the control's first pixel";
        EXPECT_TRUE(IsShownRed(pixels, width, sash.left + sash.right - 1, sash.top + sash.bottom - 1))
            << "its last pixel";
        EXPECT_FALSE(IsShownRed(pixels, width, sash.left + sash.right + 2, sash.top + sash.bottom / 2))
            << "right of it";
        EXPECT_FALSE(IsShownRed(pixels, width, sash.left + sash.right / 2, sash.top + sash.bottom + 2))
            << "below it";
    }
}

} // namespace
