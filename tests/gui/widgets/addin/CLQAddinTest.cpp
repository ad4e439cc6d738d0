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

// Records every call with its arguments; CreateWindow hands out the next fake handle.
class AddinDouble final : public IGPAddinWindow
{
public:
    std::vector<std::string> calls;
    CGPRect rect{5, 6, 45, 26};
    uintptr_t nextHandle = 0x100;

    void* CreateWindow(void* procedure) override
    {
        calls.push_back("CreateWindow " + Hex(procedure));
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
    void DestroyWindow(void* window) override { calls.push_back("DestroyWindow " + Hex(window)); }

private:
    static std::string Hex(const void* pointer)
    {
        char text[32];
        snprintf(text, sizeof text, "%#zx", reinterpret_cast<size_t>(pointer));
        return text;
    }
};

// The library keeps the first platform it is given, so one platform serves every test and
// each test plugs its own addin service in (or none).
class AddinPlatform final : public FakePlatform
{
public:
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
    IGPWindow* const platformWindow = reinterpret_cast<IGPWindow*>(uintptr_t{0x9000});

    void SetUp() override
    {
        ThePlatform().service = &service;
        window.gpWindow = platformWindow;
        context.windowContext = &window;
        context.seatRect = CGPRect(10, 20, 50, 40);
        context.origin = CGPPoint(3, 4);
    }
    void TearDown() override { ThePlatform().service = nullptr; }
};

TEST_F(CLQAddinTest, WithoutWindowOrMakeByteDrawsNothingButAnswersTrue)
{
    auto* addin = new CLQAddin(false);
    EXPECT_TRUE(addin->Draw(nullptr, &context));
    EXPECT_TRUE(service.calls.empty());
    addin->Release();
    EXPECT_TRUE(service.calls.empty()) << "nothing made, nothing destroyed";
}

TEST_F(CLQAddinTest, MakesOnFirstDrawThenAdoptsAndPlacesEachTime)
{
    auto* addin = new CLQAddin(true);
    addin->SetCreationParameter(reinterpret_cast<void*>(uintptr_t{0x77}));
    EXPECT_TRUE(addin->Draw(nullptr, &context));
    EXPECT_TRUE(addin->Draw(nullptr, &context));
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

TEST_F(CLQAddinTest, AWindowHandedInStaysTheCallers)
{
    auto* addin = new CLQAddin(true);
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
    addin->SetWindow(reinterpret_cast<void*>(uintptr_t{0x55}));
    EXPECT_EQ(service.calls, std::vector<std::string>{"DestroyWindow 0x100"});
    service.calls.clear();
    addin->Release();
    EXPECT_TRUE(service.calls.empty());
}

TEST_F(CLQAddinTest, WithoutAnAddinServiceNothingIsMade)
{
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

} // namespace
