#include "gui/widgets/addin/CLQAddin.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "CO/ICOPlatform.h"
#include "GP/IGPAddinWindow.h"
#include "WindowTestSupport.h"
#include "common/graphics/CGPRect.h"
#include "common/graphics/CGPTransparence.h"
#include "common/runtime/LQPlatformHolder.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "platform_win32/win32/CQXVPlatformWin32.h"
#include "platform_win32/win32/windows/CQXVWindowImpl.h"
#include "platform_win32/win32/windows/CQXVWindowManager.h"

// The add-in widget over the platform's real addin windows: placements are posted to the
// host window and run by pumping the test thread's messages.

namespace {

TEST(CLQAddinWidgetTest, AChildWindowFollowsTheWidgetAndGoesWithIt)
{
    static CQXVPlatformWin32 platform;
    // Kept only when no earlier test gave the program its platform; either is the real one.
    SetPlatform(&platform);
    ASSERT_NE(GetPlatform(), nullptr);
    ASSERT_NE(GetPlatform()->GetAddinWindow(), nullptr);
    EnsureWindowClasses();
    RecordingOwner owner;
    CGPTransparence transparence;
    CQXVWindowImpl* window = CQXVWindowImpl::Create(&owner, &transparence, 1);
    tagQuiCreateParam record;
    record.kind = tagQuiCreateParam::kPopup;
    record.left = 50;
    record.top = 60;
    window->Create(&record, nullptr);

    WindowWidgetContext windowContext;
    windowContext.gpWindow = window;
    WidgetDrawContext context;
    context.windowContext = &windowContext;
    context.seatRect = CGPRect(10, 20, 60, 45);
    context.origin = CGPPoint(2, 3);

    auto* addin = new CLQAddin(true);
    EXPECT_TRUE(addin->Draw(nullptr, &context));
    PumpFor(20);
    HWND made = static_cast<HWND>(addin->GetWindow());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(::GetParent(made), window->GetHwnd());
    EXPECT_TRUE(::IsWindowVisible(made));
    POINT origin{0, 0};
    ::ClientToScreen(window->GetHwnd(), &origin);
    RECT placed{};
    ::GetWindowRect(made, &placed);
    EXPECT_EQ(CGPRect(placed.left, placed.top, placed.right, placed.bottom),
              CGPRect(origin.x + 12, origin.y + 23, origin.x + 62, origin.y + 48));

    // A re-arrangement moves the seat; the next draw follows it.
    context.seatRect = CGPRect(30, 5, 70, 25);
    EXPECT_TRUE(addin->Draw(nullptr, &context));
    PumpFor(20);
    ::GetWindowRect(made, &placed);
    EXPECT_EQ(CGPRect(placed.left, placed.top, placed.right, placed.bottom),
              CGPRect(origin.x + 32, origin.y + 8, origin.x + 72, origin.y + 28));

    addin->Release();
    EXPECT_FALSE(::IsWindow(made)) << "the widget's own window goes with it";

    ::DestroyWindow(window->GetHwnd());
    CQXVWindowManager::Get()->ReleaseWindow(window);
}

// The owner destroys the window the widget shows, with DestroyWindow: the widget forgets it,
// so drawing, moving, hiding and releasing it afterwards name no stale handle, and it shows
// the next window it is given; letting that one go gives it its own procedure back.
TEST(CLQAddinWidgetTest, AWindowItsOwnerDestroysIsForgottenAndTheNextOneShown)
{
    static CQXVPlatformWin32 platform;
    SetPlatform(&platform);
    IGPAddinWindow* service = GetPlatform()->GetAddinWindow();
    ASSERT_NE(service, nullptr);
    EnsureWindowClasses();
    RecordingOwner owner;
    CGPTransparence transparence;
    CQXVWindowImpl* window = CQXVWindowImpl::Create(&owner, &transparence, 1);
    tagQuiCreateParam record;
    record.kind = tagQuiCreateParam::kPopup;
    record.left = 50;
    record.top = 60;
    window->Create(&record, nullptr);
    HWND host = window->GetHwnd();
    const auto makeStatic = [host] {
        return ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 10, 10, host, nullptr,
                                 ::GetModuleHandleW(nullptr), nullptr);
    };

    WindowWidgetContext windowContext;
    windowContext.gpWindow = window;
    WidgetDrawContext context;
    context.windowContext = &windowContext;
    POINT origin{0, 0};
    ::ClientToScreen(host, &origin);
    const auto placed = [&](HWND child) {
        RECT area{};
        ::GetWindowRect(child, &area);
        return CGPRect(area.left - origin.x, area.top - origin.y, area.right - origin.x,
                       area.bottom - origin.y);
    };

    struct Case
    {
        const char* name;
        bool makeOnFirstUse;
        int handIn; // 0: the widget makes it, 1: an addin-class window, 2: the caller's class
    };
    const Case cases[] = {
        {"made by the widget", true, 0},
        {"an addin-class window handed in", false, 1},
        {"a window of the caller's class handed in", false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* addin = new CLQAddin(c.makeOnFirstUse);
        addin->SetCreationParameter(reinterpret_cast<void*>(&::DefWindowProcW));
        if (c.handIn == 1)
            addin->SetWindow(service->CreateWindow(reinterpret_cast<void*>(&::DefWindowProcW)));
        else if (c.handIn == 2)
            addin->SetWindow(makeStatic());
        context.seatRect = CGPRect(10, 20, 60, 45);
        EXPECT_TRUE(addin->Draw(nullptr, &context));
        PumpFor(20);
        HWND shown = static_cast<HWND>(addin->GetWindow());
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(placed(shown), CGPRect(10, 20, 60, 45));

        EXPECT_TRUE(::DestroyWindow(shown));
        EXPECT_EQ(addin->GetWindow(), nullptr) << "no stale handle";
        context.seatRect = CGPRect(30, 5, 70, 25);
        EXPECT_TRUE(addin->Draw(nullptr, &context));
        addin->OnStateChanged(8, 0, 2);
        PumpFor(20);
        if (c.makeOnFirstUse) {
            HWND remade = static_cast<HWND>(addin->GetWindow());
            ASSERT_NE(remade, nullptr) << "an auto-creating widget makes a new window";
            EXPECT_TRUE(::IsWindow(remade));
        } else {
            EXPECT_EQ(addin->GetWindow(), nullptr);
        }

        HWND next = makeStatic();
        const LONG_PTR procedure = ::GetWindowLongPtrW(next, GWLP_WNDPROC);
        addin->SetWindow(next);
        EXPECT_TRUE(addin->Draw(nullptr, &context));
        PumpFor(20);
        EXPECT_EQ(placed(next), CGPRect(30, 5, 70, 25));
        EXPECT_TRUE(::IsWindowVisible(next));
        addin->SetWindow(nullptr);
        EXPECT_EQ(::GetWindowLongPtrW(next, GWLP_WNDPROC), procedure) << "unwatched, as it came";
        addin->SetWindow(next);
        addin->Release();
        EXPECT_TRUE(::IsWindow(next)) << "a window handed in stays the caller's";
        EXPECT_EQ(::GetWindowLongPtrW(next, GWLP_WNDPROC), procedure);
        ::DestroyWindow(next);
    }

    ::DestroyWindow(host);
    CQXVWindowManager::Get()->ReleaseWindow(window);
}

} // namespace
