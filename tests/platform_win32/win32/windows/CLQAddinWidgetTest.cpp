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

// A popup host window of the real platform, and the drawing context of a widget in it.
class CLQAddinWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static CQXVPlatformWin32 platform;
        // Kept only when no earlier test gave the program its platform; either is the real one.
        SetPlatform(&platform);
        ASSERT_NE(GetPlatform(), nullptr);
        service = GetPlatform()->GetAddinWindow();
        ASSERT_NE(service, nullptr);
        EnsureWindowClasses();
        CGPTransparence transparence;
        window = CQXVWindowImpl::Create(&owner, &transparence, 1);
        tagQuiCreateParam record;
        record.kind = tagQuiCreateParam::kPopup;
        record.left = 50;
        record.top = 60;
        window->Create(&record, nullptr);
        host = window->GetHwnd();
        windowContext.gpWindow = window;
        context.windowContext = &windowContext;
    }
    void TearDown() override
    {
        ::DestroyWindow(host);
        CQXVWindowManager::Get()->ReleaseWindow(window);
    }
    // The child's window rectangle in the host's client coordinates.
    CGPRect Placed(HWND child)
    {
        RECT area{};
        ::GetWindowRect(child, &area);
        ::MapWindowPoints(HWND_DESKTOP, host, reinterpret_cast<POINT*>(&area), 2);
        return CGPRect(area.left, area.top, area.right, area.bottom);
    }

    IGPAddinWindow* service = nullptr;
    RecordingOwner owner;
    CQXVWindowImpl* window = nullptr;
    HWND host = nullptr;
    WindowWidgetContext windowContext;
    WidgetDrawContext context;
};

TEST_F(CLQAddinWidgetTest, AChildWindowFollowsTheWidgetAndGoesWithIt)
{
    context.seatRect = CGPRect(10, 20, 60, 45);
    context.origin = CGPPoint(2, 3);

    auto* addin = new CLQAddin(true);
    EXPECT_TRUE(addin->Draw(nullptr, &context));
    PumpFor(20);
    HWND made = static_cast<HWND>(addin->GetWindow());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(::GetParent(made), window->GetHwnd());
    EXPECT_TRUE(::IsWindowVisible(made));
    EXPECT_EQ(Placed(made), CGPRect(12, 23, 62, 48));

    // A re-arrangement moves the seat; the next draw follows it.
    context.seatRect = CGPRect(30, 5, 70, 25);
    EXPECT_TRUE(addin->Draw(nullptr, &context));
    PumpFor(20);
    EXPECT_EQ(Placed(made), CGPRect(32, 8, 72, 28));

    addin->Release();
    EXPECT_FALSE(::IsWindow(made)) << "the widget's own window goes with it";
}

// The owner destroys the window the widget shows, with DestroyWindow: the widget forgets it,
// so drawing, moving, hiding and releasing it afterwards name no stale handle, and, shown
// again through its state, it shows the next window it is given; letting that one go gives
// it its own procedure back.
TEST_F(CLQAddinWidgetTest, AWindowItsOwnerDestroysIsForgottenAndTheNextOneShown)
{
    const auto makeStatic = [this] {
        return ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 10, 10, host, nullptr,
                                 ::GetModuleHandleW(nullptr), nullptr);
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
        EXPECT_EQ(Placed(shown), CGPRect(10, 20, 60, 45));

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

        // Hidden through its state, the widget shows nothing until its state shows it again.
        addin->OnStateChanged(8, 2, 0);
        HWND next = makeStatic();
        const LONG_PTR procedure = ::GetWindowLongPtrW(next, GWLP_WNDPROC);
        addin->SetWindow(next);
        EXPECT_TRUE(addin->Draw(nullptr, &context));
        PumpFor(20);
        EXPECT_EQ(Placed(next), CGPRect(30, 5, 70, 25));
        EXPECT_TRUE(::IsWindowVisible(next));
        addin->SetWindow(nullptr);
        EXPECT_EQ(::GetWindowLongPtrW(next, GWLP_WNDPROC), procedure) << "unwatched, as it came";
        addin->SetWindow(next);
        addin->Release();
        EXPECT_TRUE(::IsWindow(next)) << "a window handed in stays the caller's";
        EXPECT_EQ(::GetWindowLongPtrW(next, GWLP_WNDPROC), procedure);
        ::DestroyWindow(next);
    }
}

} // namespace
