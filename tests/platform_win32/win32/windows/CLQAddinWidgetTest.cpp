#include "gui/widgets/addin/CLQAddin.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "CO/ICOPlatform.h"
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

} // namespace
