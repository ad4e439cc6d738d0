#include "gui/toolkit/window/CQuiWindowImpl.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPSurface.h"
#include "QUI/CQuiWindowBase.h"
#include "QUI/IQuiControlEvent.h"
#include "WindowTestSupport.h"
#include "common/graphics/CGPBrush.h"
#include "common/object/MakeRef.h"
#include "common/runtime/LQPlatformHolder.h"
#include "gui/layouts/behaviours/CLQButton.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/layouts/decorations/CLWTransparence.h"
#include "gui/layouts/focus/CLQPopupSash.h"
#include "gui/toolkit/content/CQuiActivity.h"
#include "gui/toolkit/content/CQuiPopupSash.h"
#include "gui/widgets/core/CLQWidgetRect.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "platform_win32/win32/CQXVPlatformWin32.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/support/ScreenCapture.h"

// Application windows on real native windows: the window object makes its native window,
// paints its widget tree, turns a click on a button with a command id into the close of
// its window, and runs a modal child that disables its owner.

namespace {

// Fills its rectangle with its colour (0xAABBGGRR).
class AppWindowSwatch final : public CLQWidgetRect
{
public:
    explicit AppWindowSwatch(uint32_t argb) : CLQWidgetRect(1), m_brush(argb) {}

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
    ~AppWindowSwatch() override = default;

    CGPBrush m_brush;
};

// A popup window of the given place whose main sash holds a row: a red rectangle 100 wide
// and a blue button 140 wide with the id. Logs its events.
class AppWindowUnderTest final : public CQuiWindowBase
{
public:
    AppWindowUnderTest(std::vector<std::string>* log, RECT place, uint32_t buttonId)
        : AppWindowUnderTest(log, place, MakeRef<CLKLayoutBox>(uint8_t{0}, 1u))
    {
        AddColumn(MakeRef<AppWindowSwatch>(0xFF0000FF).Get(), 100);
        // A button's clicks are about its inner widget, whose id the window's commands read.
        RefPtr<AppWindowSwatch> face = MakeRef<AppWindowSwatch>(0xFFFF0000);
        face->SetId(buttonId);
        m_button = MakeRef<CLQButton>(face.Get(), 1u);
        AddColumn(m_button.Get(), 140);
    }
    // A window whose row starts empty (AddColumn fills it).
    AppWindowUnderTest(std::vector<std::string>* log, RECT place, RefPtr<CLKLayoutBox> row)
        : m_log(log), m_place(place), m_row(std::move(row))
    {
        GetQuiWindow()->AddWindowEvent(this);
        Impl()->GetActivity()->GetMainSash()->GetSashWidget()->SetInnerWidget(m_row.Get());
        CenterWindow(); // the main sash fills the window
    }
    ~AppWindowUnderTest() override
    {
        Impl()->GetActivity()->GetMainSash()->GetSashWidget()->SetInnerWidget(nullptr);
    }

    // A column of the width and the row's full height.
    void AddColumn(IGPWidgetImpl* widget, int32_t width)
    {
        IGPWidgetSeatImpl* seat = m_row->InsertChild(widget, false);
        seat->SetHorzMode(1, width);
        seat->SetVertMode(7, 0);
    }

    CQuiWindowImpl* Impl() { return static_cast<CQuiWindowImpl*>(GetQuiWindow()); }
    HWND Handle()
    {
        return GetGPWindow() != nullptr ? static_cast<HWND>(GetGPWindow()->GetHandle()) : nullptr;
    }

    void OnBeforeCreateWindow(IGPWindow*, const CGPRect&, tagQuiCreateParam& record, ICOPlatform*) override
    {
        m_log->push_back("Before");
        record.kind = tagQuiCreateParam::kPopup;
        record.left = m_place.left;
        record.top = m_place.top;
        record.width = m_place.right - m_place.left;
        record.height = m_place.bottom - m_place.top;
    }
    void OnAfterCreateWindow(IGPWindow*, ICOPlatform*, void*) override { m_log->push_back("After"); }
    void OnWillClose(IGPWindow* window, uint32_t code) override
    {
        m_log->push_back(std::string("WillClose:") + (window != nullptr ? "window:" : "null:") +
                         std::to_string(code));
    }
    void OnBeforeDestroy() override { m_log->push_back("BeforeDestroy"); }
    void OnAfterDestroy() override { m_log->push_back("AfterDestroy"); }
    void OnClose() override { m_log->push_back("Close"); }

private:
    std::vector<std::string>* m_log;
    RECT m_place;
    RefPtr<CLKLayoutBox> m_row;
    RefPtr<CLQButton> m_button;
};

// Whether a capture of the 240-pixel-wide windows shows the colour at the point.
bool ShowsAt(const std::vector<uint32_t>& pixels, int32_t x, int32_t y, COLORREF colour)
{
    return IsNearScreenColour(CapturedColourAt(pixels, 240, x, y), colour);
}

void ClickAt(HWND window, int x, int y)
{
    ::PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    ::PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

void UseRealPlatform()
{
    static CQXVPlatformWin32 platform;
    SetPlatform(&platform);
    EnsureWindowClasses();
}

TEST(CQuiWindowImplWindowTest, AWindowShowsItsWidgetsAndClosesFromItsButton)
{
    UseRealPlatform();
    std::vector<std::string> log;
    int32_t shown = -2;
    {
        AppWindowUnderTest window(&log, RECT{60, 60, 300, 180}, 15);
        std::vector<uint32_t> pixels;
        HWND handle = nullptr;
        RunStepsWhenSettled({[&] {
            handle = window.Handle();
            ASSERT_NE(handle, nullptr);
            ::RedrawWindow(handle, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            pixels = CaptureClient(handle, 240, 120);
            ClickAt(handle, 170, 60); // the button's centre
        }});
        // Should the click not close the window, the test fails instead of hanging.
        RunInLoop([&] { window.GetQuiWindow()->Close(99); }, kLoopHangStopMs);
        shown = window.Show(nullptr, nullptr, true);
        // Show returns once the window's loop level ended.
        ASSERT_EQ(pixels.size(), 240u * 120u);
        EXPECT_TRUE(SavePngToTestResults("CQuiWindowImplWindowTest", pixels.data(), 240, 120));
        EXPECT_TRUE(ShowsAt(pixels, 50, 60, RGB(255, 0, 0))) << "the red rectangle, 100 wide";
        EXPECT_TRUE(ShowsAt(pixels, 99, 119, RGB(255, 0, 0))) << "its last column, full height";
        EXPECT_TRUE(ShowsAt(pixels, 101, 60, RGB(0, 0, 255))) << "the button fills the rest";
        EXPECT_TRUE(ShowsAt(pixels, 239, 0, RGB(0, 0, 255)));
        EXPECT_EQ(window.GetGPWindow(), nullptr);
        EXPECT_EQ(window.Impl()->GetPendingNativeCount(), 0) << "the native window handed back";
        EXPECT_FALSE(::IsWindow(handle));
    }
    EXPECT_EQ(shown, 0);
    const std::vector<std::string> expected = {"Before",        "After",        "WillClose:window:15",
                                               "BeforeDestroy", "AfterDestroy", "Close"};
    EXPECT_EQ(log, expected);
    FreeWidgetRegistry();
}

// A plain native window filled with one colour, under the window a test shows over it.
class SolidUnderWindow
{
public:
    SolidUnderWindow(RECT place, COLORREF colour) : m_brush(::CreateSolidBrush(colour))
    {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &::DefWindowProcW;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.hbrBackground = m_brush;
        windowClass.lpszClassName = L"QXVTestSolidUnder";
        ::UnregisterClassW(windowClass.lpszClassName, windowClass.hInstance);
        ::RegisterClassW(&windowClass);
        m_handle =
            ::CreateWindowExW(WS_EX_NOACTIVATE, windowClass.lpszClassName, L"", WS_POPUP | WS_VISIBLE,
                              place.left, place.top, place.right - place.left, place.bottom - place.top,
                              nullptr, nullptr, windowClass.hInstance, nullptr);
        ::UpdateWindow(m_handle);
    }
    ~SolidUnderWindow()
    {
        ::DestroyWindow(m_handle);
        ::UnregisterClassW(L"QXVTestSolidUnder", ::GetModuleHandleW(nullptr));
        ::DeleteObject(m_brush);
    }
    SolidUnderWindow(const SolidUnderWindow&) = delete;
    SolidUnderWindow& operator=(const SolidUnderWindow&) = delete;

    HWND Handle() const { return m_handle; }

private:
    HBRUSH m_brush;
    HWND m_handle = nullptr;
};

// An application window is presented with the alpha of its own pixels: over a green window,
// what it leaves undrawn shows the green and an opaque red covers it; a blue drawn through a
// layer of alpha 128 is handed over at half its strength (the display adds half of what lies
// under it where it blends, which a display without compositing does not).
TEST(CQuiWindowImplWindowTest, AnApplicationWindowShowsWhatIsUnderItsSeeThroughPixels)
{
    UseRealPlatform();
    const RECT place{420, 300, 660, 420};
    SolidUnderWindow under(place, RGB(0, 255, 0));
    ASSERT_NE(under.Handle(), nullptr);
    std::vector<std::string> log;
    {
        AppWindowUnderTest window(&log, place, MakeRef<CLKLayoutBox>(uint8_t{0}, 1u));
        window.AddColumn(MakeRef<AppWindowSwatch>(0xFF0000FF).Get(), 60);
        RefPtr<CLWTransparence> half =
            MakeRef<CLWTransparence>(MakeRef<AppWindowSwatch>(0xFFFF0000).Get(), 1u);
        half->GetTransparence().SetAlpha(128);
        window.AddColumn(half.Get(), 60);
        std::vector<uint32_t> pixels;
        bool withAlpha = false;
        RunStepsWhenSettled({[&] {
            HWND handle = window.Handle();
            ASSERT_NE(handle, nullptr);
            withAlpha = IsPresentedWithAlpha(handle);
            ::RedrawWindow(handle, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            pixels = CaptureClient(handle, 240, 120);
            window.GetQuiWindow()->Close(1);
        }});
        EXPECT_EQ(window.Show(nullptr, nullptr, true), 0);
        EXPECT_TRUE(withAlpha) << "the window hands its pixels over with their alpha";
        ASSERT_EQ(pixels.size(), 240u * 120u);
        EXPECT_TRUE(SavePngToTestResults("CQuiWindowImplWindowTest_SeeThrough", pixels.data(), 240, 120));
        EXPECT_TRUE(ShowsAt(pixels, 30, 60, RGB(255, 0, 0))) << "the opaque red";
        EXPECT_TRUE(ShowsAt(pixels, 180, 60, RGB(0, 255, 0))) << "nothing drawn: the window under it shows";
        EXPECT_TRUE(ShowsAt(pixels, 239, 119, RGB(0, 255, 0)));
        const COLORREF halfShown = CapturedColourAt(pixels, 240, 90, 60);
        EXPECT_LE(GetRValue(halfShown), 1);
        EXPECT_NEAR(GetBValue(halfShown), 128, 3) << "half of the blue";
    }
    FreeWidgetRegistry();
}

// Opens the child modally from the owner's button and records what the child's loop saw.
class ModalOpener final : public IQuiControlEvent
{
public:
    bool OnClick(int32_t value, QuiEventRecord*, IBDPropBag*) override
    {
        if (value != 20 || owner == nullptr || child == nullptr)
            return false;
        // The child's step runs once it shows and has settled.
        RunInLoopWhen([this] { return child->Handle() != nullptr && ::IsWindowVisible(child->Handle()); },
                      [this] {
                          RunStepsWhenSettled({[this] {
                              ownerEnabledWhileModal = ::IsWindowEnabled(owner->Handle()) != FALSE;
                              if (HWND handle = child->Handle()) {
                                  ::RedrawWindow(handle, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
                                  ClickAt(handle, 170, 30);
                              }
                          }});
                      });
        result = child->Popup(owner->GetGPWindow(), nullptr);
        return true;
    }

    AppWindowUnderTest* owner = nullptr;
    AppWindowUnderTest* child = nullptr;
    bool ownerEnabledWhileModal = true;
    int32_t result = -2;
};

TEST(CQuiWindowImplWindowTest, AModalChildDisablesItsOwnerUntilItClosesWithItsCode)
{
    UseRealPlatform();
    std::vector<std::string> ownerLog;
    std::vector<std::string> childLog;
    {
        AppWindowUnderTest owner(&ownerLog, RECT{40, 40, 280, 160}, 20);
        AppWindowUnderTest child(&childLog, RECT{80, 200, 320, 260}, 2);
        ModalOpener opener;
        opener.owner = &owner;
        opener.child = &child;
        owner.GetQuiWindow()->AddEventHandler(&opener, 0, 1, false);
        bool ownerEnabledAfter = false;
        RunStepsWhenSettled({[&] {
            ::RedrawWindow(owner.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            ClickAt(owner.Handle(), 170, 60);
            // After the child's level ended, the owner takes input again; then it is closed.
            RunInLoopWhen([&] { return opener.result != -2; },
                          [&] {
                              RunStepsWhenSettled({[&] {
                                  ownerEnabledAfter = ::IsWindowEnabled(owner.Handle()) != FALSE;
                                  owner.GetQuiWindow()->Close(1);
                              }});
                          });
        }});
        EXPECT_EQ(owner.Show(nullptr, nullptr, true), 0);
        EXPECT_FALSE(opener.ownerEnabledWhileModal) << "the owner is disabled while the child runs";
        EXPECT_EQ(opener.result, 2) << "Popup answers the child's close code";
        EXPECT_TRUE(ownerEnabledAfter);
        EXPECT_EQ(child.GetGPWindow(), nullptr);
        EXPECT_EQ(child.Impl()->GetPendingNativeCount(), 0);
        owner.GetQuiWindow()->RemoveEventHandler(&opener);
    }
    EXPECT_EQ(childLog, (std::vector<std::string>{"Before", "After", "WillClose:window:2", "BeforeDestroy",
                                                  "AfterDestroy", "Close"}));
    EXPECT_EQ(ownerLog.back(), "Close");
    FreeWidgetRegistry();
}

} // namespace
