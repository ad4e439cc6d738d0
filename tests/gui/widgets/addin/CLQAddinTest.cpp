/*
 * Checks how CLQAddin makes, adopts, places, hides and destroys a window through the platform's
 * add-in service. The service double writes its calls as text lines, so a test compares their
 * order and arguments at once; the window handles are plain numbers that are never followed as
 * pointers. One static platform serves the whole run: SetUp plugs the test's own service into it
 * and TearDown takes it out. A widget is released inside its test, while the service is still
 * plugged in, because the release may have to destroy a window or end a watch.
 */
#include "gui/widgets/addin/CLQAddin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GP/IGPAddinWindow.h"
#include "common/graphics/CGPRect.h"
#include "common/runtime/LQPlatformHolder.h"
#include "common/support/FakePlatform.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/WindowWidgetContext.h"

namespace {

// Records every call with its arguments; CreateWindow hands out the next fake handle. The
// destroy watches are kept apart from the calls, and DestroyByOwner raises their notices as
// the platform does when a window's owner destroys it.
class AddinDouble final : public IGPAddinWindow
{
public:
    // One registration. The window and context together are its key, and both are handed back to
    // the notice.
    struct Watch
    {
        void* window;
        void (*notice)(void* context, void* window);
        void* context;
    };
    std::vector<std::string> calls;
    std::vector<Watch> watches;
    CGPRect rect{5, 6, 45, 26};
    uintptr_t nextHandle = 0x100;

    // Adds, replaces or removes a watch: a known window and context pair gets the new notice, or
    // is dropped when the notice is null. The answer is false for a null window and for removing a
    // pair that is not there.
    bool SetDestroyNotice(void* window, void (*notice)(void* context, void* window), void* context) override
    {
        if (window == nullptr)
            return false;
        for (auto it = watches.begin(); it != watches.end(); ++it) {
            if (it->window != window || it->context != context)
                continue;
            // Erasing invalidates the iterator, which is harmless only because the function
            // returns right after it.
            if (notice == nullptr)
                watches.erase(it);
            else
                it->notice = notice;
            return true;
        }
        if (notice != nullptr)
            watches.push_back({window, notice, context});
        return notice != nullptr;
    }
    // Takes the matching watches out of the list before raising any of them. A notice may call
    // SetDestroyNotice and change the list, which would break a loop still walking it; this way
    // each watch is also raised just once.
    void DestroyByOwner(void* window)
    {
        std::vector<Watch> raised;
        for (auto it = watches.begin(); it != watches.end();) {
            if (it->window == window) {
                raised.push_back(*it);
                // The erase answers the next element, so this branch must not step forward as
                // well.
                it = watches.erase(it);
            } else {
                ++it;
            }
        }
        for (const Watch& watch : raised)
            watch.notice(watch.context, watch.window);
    }
    std::vector<void*> WatchedWindows() const
    {
        std::vector<void*> windows;
        for (const Watch& watch : watches)
            windows.push_back(watch.window);
        return windows;
    }

    void* CreateWindow(void* procedure) override
    {
        calls.push_back("CreateWindow " + Hex(procedure));
        // Handles count up and are not reused: the first window is 0x100, the one after it 0x101.
        // A test can thus tell a remade window from the old one.
        return reinterpret_cast<void*>(nextHandle++);
    }
    void SetParent(void* window, IGPWindow* owner) override
    {
        calls.push_back("SetParent " + Hex(window) + " " + Hex(owner));
    }
    void Hide(void* window) override { calls.push_back("Hide " + Hex(window)); }
    void GetRect(void* window, CGPRect* out) override
    {
        calls.push_back("GetRect " + Hex(window));
        *out = rect;
    }
    void MoveTo(void* window, IGPWindow* owner, const CGPRect* where) override
    {
        calls.push_back("MoveTo " + Hex(window) + " " + Hex(owner) + " " + std::to_string(where->left) + "," +
                        std::to_string(where->top) + "," + std::to_string(where->right) + "," +
                        std::to_string(where->bottom));
    }
    // Only logs. It neither raises a notice nor drops a watch, so a watch that has gone from the
    // list after a destroy was ended by the widget.
    void DestroyWindow(void* window) override { calls.push_back("DestroyWindow " + Hex(window)); }

private:
    static std::string Hex(const void* pointer)
    {
        char text[32];
        // The # flag puts 0x before a non-zero number only: 0x100 gives "0x100", but null gives
        // plain "0", which is why expected lines with a null argument read "CreateWindow 0".
        snprintf(text, sizeof text, "%#zx", reinterpret_cast<size_t>(pointer));
        return text;
    }
};

// The library keeps the first platform it is given, so one platform serves every test and
// each test plugs its own addin service in (or none).
class AddinPlatform final : public FakePlatform
{
public:
    // Null stands for a platform without an add-in service.
    IGPAddinWindow* service = nullptr;
    IGPAddinWindow* GetAddinWindow() override { return service; }
};

AddinPlatform& ThePlatform()
{
    static AddinPlatform platform;
    SetPlatform(&platform);
    return platform;
}

class CLQAddinTest : public ::testing::Test
{
protected:
    AddinDouble service;
    WindowWidgetContext window;
    WidgetDrawContext context;
    // A made-up address that is only passed on and printed as 0x9000; nothing may dereference it.
    IGPWindow* const platformWindow = reinterpret_cast<IGPWindow*>(uintptr_t{0x9000});

    void SetUp() override
    {
        ThePlatform().service = &service;
        window.gpWindow = platformWindow;
        context.windowContext = &window;
        // The seat moved by the origin gives the place the tests expect: 10+3, 20+4, 50+3, 40+4 is
        // 13,24,53,44.
        context.seatRect = CGPRect(10, 20, 50, 40);
        context.origin = CGPPoint(3, 4);
    }
    void TearDown() override { ThePlatform().service = nullptr; }
};

TEST_F(CLQAddinTest, WithoutWindowOrMakeByteDrawsNothingButAnswersTrue)
{
    // With false the widget may not make a window, and none is handed in, so there is nothing to
    // place.
    auto* addin = new CLQAddin(false);
    EXPECT_TRUE(addin->Draw(nullptr, &context));
    EXPECT_TRUE(service.calls.empty());
    addin->Release();
    EXPECT_TRUE(service.calls.empty()) << "nothing made, nothing destroyed";
}

TEST_F(CLQAddinTest, MakesOnFirstDrawThenAdoptsAndPlacesEachTime)
{
    auto* addin = new CLQAddin(true);
    // The creation parameter comes back as the argument of CreateWindow, 0x77 in the first
    // expected line.
    addin->SetCreationParameter(reinterpret_cast<void*>(uintptr_t{0x77}));
    EXPECT_TRUE(addin->Draw(nullptr, &context));
    EXPECT_TRUE(addin->Draw(nullptr, &context));
    // Two drawings give one creation but two rounds of SetParent and MoveTo: the parent and place
    // are sent again at every drawing, even when unchanged.
    const std::vector<std::string> expected = {
        "CreateWindow 0x77",      "SetParent 0x100 0x9000",          "MoveTo 0x100 0x9000 13,24,53,44",
        "SetParent 0x100 0x9000", "MoveTo 0x100 0x9000 13,24,53,44",
    };
    EXPECT_EQ(service.calls, expected);
    service.calls.clear();
    addin->Release();
    EXPECT_EQ(service.calls, std::vector<std::string>{"DestroyWindow 0x100"});
}

TEST_F(CLQAddinTest, WithoutPlatformWindowOnlyMoves)
{
    // Without an owner the SetParent step is left out, while MoveTo still goes out with a null
    // owner, printed as 0.
    window.gpWindow = nullptr;
    auto* addin = new CLQAddin(false);
    addin->SetWindow(reinterpret_cast<void*>(uintptr_t{0x55}));
    EXPECT_TRUE(addin->Draw(nullptr, &context));
    EXPECT_EQ(service.calls, std::vector<std::string>{"MoveTo 0x55 0 13,24,53,44"});
    addin->Release();
}

TEST_F(CLQAddinTest, MeasuresTheWindowRectangleMakingItFirst)
{
    auto* addin = new CLQAddin(true);
    // Filler that the measured rectangle cannot give, so the results must have been written by the
    // call. The double's rectangle 5,6,45,26 gives 45-5 = 40 wide and 26-6 = 20 high.
    int32_t width = 0xDEAD;
    int32_t height = 0xDEAD;
    addin->MeasureSize(nullptr, &width, &height);
    EXPECT_EQ(width, 40);
    EXPECT_EQ(height, 20);
    const std::vector<std::string> expected = {"CreateWindow 0", "GetRect 0x100"};
    EXPECT_EQ(service.calls, expected);
    addin->Release();
}

TEST_F(CLQAddinTest, HidesOnlyWhenTheDisplayTurnsToNotDisplayed)
{
    struct Case
    {
        const char* name;
        uint32_t code, oldValue, newValue;
        bool hides;
    };
    // Only code 8 with the new value 2 hides. The same code going back to 0 sends nothing by
    // itself, and code 9 is ignored even with the values that hide under code 8.
    constexpr Case kCases[] = {
        {"display off", 8, 0, 2, true},
        {"display on", 8, 2, 0, false},
        {"other code", 9, 0, 2, false},
    };
    auto* addin = new CLQAddin(false);
    addin->SetWindow(reinterpret_cast<void*>(uintptr_t{0x55}));
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        service.calls.clear();
        addin->OnStateChanged(c.code, c.oldValue, c.newValue);
        EXPECT_EQ(service.calls,
                  c.hides ? std::vector<std::string>{"Hide 0x55"} : std::vector<std::string>{});
    }
    addin->Release();
}

// Drawing places the window, and placing shows it: a window its state hid is left hidden by
// the drawings that follow, until the state shows it again.
TEST_F(CLQAddinTest, AWindowTheStateHidStaysHiddenUntilTheStateShowsIt)
{
    auto* addin = new CLQAddin(false);
    addin->SetWindow(reinterpret_cast<void*>(uintptr_t{0x55}));
    struct Step
    {
        const char* name;
        uint32_t code, oldValue, newValue;
        std::vector<std::string> calls; // of the state change and two drawings after it
    };
    // The steps build on each other with one widget. Code 9 in the second step must not lift the
    // hiding from the first, so its two drawings send nothing. In the third the state change
    // itself sends nothing, and each of the two drawings sends SetParent and MoveTo.
    const Step steps[] = {
        {"hidden", 8, 0, 2, {"Hide 0x55"}},
        {"another state leaves it hidden", 9, 0, 1, {}},
        {"shown again",
         8,
         2,
         0,
         {"SetParent 0x55 0x9000", "MoveTo 0x55 0x9000 13,24,53,44", "SetParent 0x55 0x9000",
          "MoveTo 0x55 0x9000 13,24,53,44"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        service.calls.clear();
        addin->OnStateChanged(step.code, step.oldValue, step.newValue);
        EXPECT_TRUE(addin->Draw(nullptr, &context));
        EXPECT_TRUE(addin->Draw(nullptr, &context));
        EXPECT_EQ(service.calls, step.calls);
    }
    addin->Release();
}

TEST_F(CLQAddinTest, AWindowHandedInStaysTheCallers)
{
    auto* addin = new CLQAddin(true);
    // Handed in before the first drawing, so the widget makes none of its own although it may. The
    // window stays the caller's property, and Release sends no DestroyWindow for it.
    addin->SetWindow(reinterpret_cast<void*>(uintptr_t{0x55}));
    EXPECT_TRUE(addin->Draw(nullptr, &context));
    service.calls.clear();
    addin->Release();
    EXPECT_TRUE(service.calls.empty());
}

TEST_F(CLQAddinTest, AMadeWindowReplacedBySetWindowIsDestroyed)
{
    auto* addin = new CLQAddin(true);
    EXPECT_TRUE(addin->Draw(nullptr, &context));
    service.calls.clear();
    // The made window 0x100 is destroyed at once here, not at the final release; 0x55 belongs to
    // the caller and outlives the widget.
    addin->SetWindow(reinterpret_cast<void*>(uintptr_t{0x55}));
    EXPECT_EQ(service.calls, std::vector<std::string>{"DestroyWindow 0x100"});
    service.calls.clear();
    addin->Release();
    EXPECT_TRUE(service.calls.empty());
}

TEST_F(CLQAddinTest, WithoutAnAddinServiceNothingIsMade)
{
    // Undoes what SetUp plugged in. Every entry point then has to cope without a service, and
    // measuring still writes zeros over the filler instead of leaving the outputs alone.
    ThePlatform().service = nullptr;
    auto* addin = new CLQAddin(true);
    EXPECT_TRUE(addin->Draw(nullptr, &context));
    int32_t width = 0xDEAD;
    int32_t height = 0xDEAD;
    addin->MeasureSize(nullptr, &width, &height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    addin->OnStateChanged(8, 0, 2);
    EXPECT_EQ(addin->GetWindow(), nullptr);
    addin->Release();
    EXPECT_TRUE(service.calls.empty());
}

void* Handle(uintptr_t value)
{
    return reinterpret_cast<void*>(value);
}

// A window destroyed by its owner while the widget shows it: the widget forgets the handle,
// so no later placement, hide or destroy names it, and it takes the next window it is given
// (or makes one when it may).
TEST_F(CLQAddinTest, AWindowDestroyedByItsOwnerIsForgottenAndANewOneTaken)
{
    struct Case
    {
        const char* name;
        bool makeOnFirstUse;
        void* handedIn; // null: the widget makes 0x100 itself
        // The calls of the first drawing after the window was lost and the state shows again. A
        // widget that may make windows gets 0x101, as 0x100 is used up; the other has nothing to
        // draw.
        std::vector<std::string> redrawn;
    };
    const Case cases[] = {
        {"made by the widget",
         true,
         nullptr,
         {"CreateWindow 0", "SetParent 0x101 0x9000", "MoveTo 0x101 0x9000 13,24,53,44"}},
        {"handed in", false, Handle(0x55), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service.calls.clear();
        // Restarted for each case, so the handles in the expected lines do not depend on the cases
        // before.
        service.nextHandle = 0x100;
        auto* addin = new CLQAddin(c.makeOnFirstUse);
        if (c.handedIn != nullptr)
            addin->SetWindow(c.handedIn);
        EXPECT_TRUE(addin->Draw(nullptr, &context));
        void* shown = addin->GetWindow();
        // Stops the test here, since the steps below need a real handle.
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(service.WatchedWindows(), std::vector<void*>{shown}) << "watched from the start";

        service.DestroyByOwner(shown);
        EXPECT_EQ(addin->GetWindow(), nullptr) << "no stale handle";
        service.calls.clear();
        // The widget keeps track of the hidden state even without a window. The drawing that
        // follows must therefore not make a new one, even in the case where it is allowed to,
        // until the state changes back.
        addin->OnStateChanged(8, 0, 2);
        EXPECT_TRUE(addin->Draw(nullptr, &context));
        EXPECT_TRUE(service.calls.empty()) << "hidden: nothing named, nothing made";
        addin->OnStateChanged(8, 2, 0);
        EXPECT_TRUE(addin->Draw(nullptr, &context));
        EXPECT_EQ(service.calls, c.redrawn);

        // In the first case this also replaces the widget's own 0x101, and the call log is cleared
        // afterwards. The watch list must then name 0x66 alone.
        addin->SetWindow(Handle(0x66));
        EXPECT_EQ(addin->GetWindow(), Handle(0x66));
        EXPECT_EQ(service.WatchedWindows(), std::vector<void*>{Handle(0x66)});
        service.calls.clear();
        EXPECT_TRUE(addin->Draw(nullptr, &context));
        EXPECT_EQ(service.calls.back(), "MoveTo 0x66 0x9000 13,24,53,44");
        service.calls.clear();
        addin->Release();
        EXPECT_TRUE(service.calls.empty()) << "a window handed in is not destroyed";
        EXPECT_TRUE(service.watches.empty()) << "the watch ends with the widget";
    }
}

TEST_F(CLQAddinTest, LettingAWindowGoEndsItsWatchBeforeItIsDestroyed)
{
    auto* addin = new CLQAddin(true);
    EXPECT_TRUE(addin->Draw(nullptr, &context));
    // The double's DestroyWindow leaves watches alone, so the lists checked here and below show
    // what the widget itself registered and ended.
    ASSERT_EQ(service.WatchedWindows(), std::vector<void*>{Handle(0x100)});
    addin->SetWindow(Handle(0x55));
    EXPECT_EQ(service.WatchedWindows(), std::vector<void*>{Handle(0x55)})
        << "the made window's watch ended before the widget destroyed it";
    addin->SetWindow(nullptr);
    EXPECT_TRUE(service.watches.empty()) << "the window handed in goes back unwatched";
    // A notice for a window another widget holds changes nothing here.
    addin->SetWindow(Handle(0x77));
    // Both widgets have a watch in the same service, but on different windows. Destroying 0x88
    // must clear the handle of this widget only, while the first keeps 0x77.
    CLQAddin* other = new CLQAddin(false);
    other->SetWindow(Handle(0x88));
    service.DestroyByOwner(Handle(0x88));
    EXPECT_EQ(addin->GetWindow(), Handle(0x77));
    EXPECT_EQ(other->GetWindow(), nullptr);
    other->Release();
    addin->Release();
    EXPECT_TRUE(service.watches.empty());
}

} // namespace
