// The kit's portable headers, those of the kit window's source built in one batch with this
// file included, come before <windows.h>, whose GetObject and GetWindowText macros would
// rename the operations they declare.
#include "GP/IGPGraphSublist.h"
#include "GP/IGPSurface.h"
#include "QUI/IQuiGraphPlotter.h"
#include "QUI/IQuiWindow.h"
#include "common/graphics/CGPBrush.h"
#include "common/patterns/IPATFactoryImpl.h"
#include "common/text/LQText.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/graph/editor/CGraphObjRect.h"
#include "gui/graph/editor/CGraphSerializer.h"
#include "gui/graph/editor/GraphFactoryTable.h"
#include "gui/layouts/focus/CLQFocuser.h"
#include "gui/layouts/focus/CLQPopupSash.h"
#include "gui/toolkit/content/CQuiActivity.h"
#include "gui/toolkit/content/CQuiPopupSash.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/window/CQuiWindowImpl.h"
#include "tests/common/support/TestMemoryStream.h"

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "gui/controls/win32/ControlKitWindow.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "platform_win32/win32/support/PngWriter.h"

// The graph-plotter control in a real window: two rectangles dragged open, both selected
// by a rubber band, moved with Ctrl+Right, the move undone and redone, deleted and brought
// back, each step captured; then the graph saved and read into a second control. The
// plotter starts empty: it must take its seat's size for the first presses to reach it.

namespace {

constexpr int32_t kGraphWindowWidth = 240;
constexpr int32_t kGraphWindowHeight = 120;
constexpr const char* kWindowKindFactory = "WindowGraphKinds";
constexpr COLORREF kRectColour = RGB(0x20, 0x60, 0xc0);

// A rectangle that fills its bounds, named for graph files.
class WindowGraphRect final : public CGraphObjRect
{
public:
    const char* GetObjectId(char*, uint32_t, uint32_t selector) override
    {
        return selector == 1 ? kWindowKindFactory : selector == 2 ? "Rect" : "";
    }
    void Draw(IGPSurface* surface, const CGPPoint* origin) override
    {
        CGPRect bounds;
        GetBounds(&bounds);
        bounds.Offset(origin->x, origin->y);
        // Brush colours hold red in their lowest byte, as kRectColour does.
        const CGPBrush fill(0xff000000u | GetBValue(kRectColour) << 16 | GetGValue(kRectColour) << 8 |
                            GetRValue(kRectColour));
        surface->FillRect(bounds.left, bounds.top, bounds.right, bounds.bottom, &fill);
    }

private:
    ~WindowGraphRect() override = default;
};

class WindowGraphFactory final : public IPATFactoryImpl
{
public:
    WindowGraphFactory() { SetName("Rect"); }
    IQXVObject* Create(const char* name, uintptr_t argument, const char* kind) override
    {
        if (name == nullptr || std::strcmp(name, "Rect") != 0)
            return nullptr;
        if (kind != nullptr && StrEqualNoCase(kind, "S")) {
            auto* rect = dynamic_cast<CGraphObjRect*>(reinterpret_cast<IGPGraphObject*>(argument));
            return rect != nullptr ? new (std::nothrow) CGraphSerializeRect(rect) : nullptr;
        }
        return static_cast<IGPGraphObject*>(new (std::nothrow) WindowGraphRect);
    }

private:
    ~WindowGraphFactory() override = default;
};

// Posts the key with Ctrl held in the thread's key state, as the window reads modifiers
// from there.
void PostCtrlKey(HWND window, WPARAM key)
{
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    ::SetKeyboardState(keys);
    ::PostMessageW(window, WM_KEYDOWN, key, 1);
    ::PostMessageW(window, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
}

void ReleaseCtrl()
{
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_CONTROL] = 0;
    ::SetKeyboardState(keys);
}

bool IsRectColourAt(const std::vector<uint32_t>& pixels, int32_t x, int32_t y)
{
    return IsNearScreenColour(CapturedColourAt(pixels, kGraphWindowWidth, x, y), kRectColour);
}

std::string SavedGraph(IQuiGraphPlotter* plotter)
{
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create();
    EXPECT_TRUE(plotter->SaveGraph(stream.Get(), 0));
    return stream->GetBytes();
}

TEST(GraphPlotterWindowTest, RectanglesAreDrawnSelectedMovedUndoneDeletedAndSaved)
{
    UseKitPlatform();
    auto factory = RefPtr<WindowGraphFactory>::Adopt(new WindowGraphFactory);
    RegisterGraphFactory(kWindowKindFactory, factory.Get());
    {
        ControlKitWindow window(RECT{60, 60, 60 + kGraphWindowWidth, 60 + kGraphWindowHeight});
        RefPtr<IQuiControl> control = MakeKitControl("graph_plotter", "graph");
        auto* plotter = dynamic_cast<IQuiGraphPlotter*>(control.Get());
        ASSERT_NE(plotter, nullptr);
        // The control's focuser passes presses on only when it takes the focus on a press
        // (else it blocks them), and keys reach the focused plotter.
        auto* focuser = dynamic_cast<CLQFocuser*>(WidgetFromControl(control.Get()));
        ASSERT_NE(focuser, nullptr);
        focuser->SetFocusOnPress(true);
        window.Add(control.Get(), kGraphWindowWidth);
        HWND handle = nullptr;

        const char* steps[] = {"drawn", "selected", "moved", "undone", "redone", "deleted", "restored"};
        std::vector<uint32_t> shown[7];
        RunStepsWhenSettled({
            [&] {
                handle = window.Handle();
                plotter->SetCreationObject(factory.Get());
                PostKitDrag(handle, POINT{20, 20}, POINT{80, 60});
                PostKitDrag(handle, POINT{120, 20}, POINT{180, 60});
            },
            [&] {
                shown[0] = window.Capture();
                plotter->SetCreationObject(nullptr);
                PostKitDrag(handle, POINT{200, 100}, POINT{10, 10});
            },
            [&] {
                shown[1] = window.Capture();
                PostCtrlKey(handle, VK_RIGHT);
            },
            [&] {
                shown[2] = window.Capture();
                PostCtrlKey(handle, 'Z');
            },
            [&] {
                shown[3] = window.Capture();
                PostCtrlKey(handle, 'Y');
            },
            [&] {
                shown[4] = window.Capture();
                ReleaseCtrl();
                window.PressKey(VK_DELETE);
            },
            [&] {
                shown[5] = window.Capture();
                PostCtrlKey(handle, 'Z');
            },
            [&] {
                shown[6] = window.Capture();
                ReleaseCtrl();
                window.GetQuiWindow()->Close(0);
            },
        });
        RunInLoop([&] { window.GetQuiWindow()->Close(99); }, kLoopHangStopMs);
        EXPECT_EQ(window.Show(nullptr, nullptr, true), 0);

        for (int step = 0; step < 7; ++step) {
            SCOPED_TRACE(steps[step]);
            ASSERT_EQ(shown[step].size(), static_cast<size_t>(kGraphWindowWidth) * kGraphWindowHeight);
            const std::string name =
                std::string("GraphPlotterWindowTest_") + std::to_string(step + 1) + "_" + steps[step];
            EXPECT_TRUE(SavePngToTestResults(name.c_str(), shown[step].data(), kGraphWindowWidth,
                                             kGraphWindowHeight));
        }
        // Where the rectangles stand after each step: at their place, or 4 pixels right.
        struct Expect
        {
            bool shown;
            int32_t shift;
        };
        const Expect expected[] = {{true, 0}, {true, 0},  {true, 4}, {true, 0},
                                   {true, 4}, {false, 0}, {true, 4}};
        for (int step = 0; step < 7; ++step) {
            SCOPED_TRACE(steps[step]);
            const Expect& e = expected[step];
            // Points inside each rectangle away from its middle, where a selected one shows
            // its handle, and above the side handles.
            EXPECT_EQ(IsRectColourAt(shown[step], 35, 30), e.shown) << "inside the first rectangle";
            EXPECT_EQ(IsRectColourAt(shown[step], 135, 30), e.shown) << "inside the second rectangle";
            if (e.shown) {
                EXPECT_EQ(IsRectColourAt(shown[step], 22 + e.shift, 30), true) << "its left edge";
                EXPECT_EQ(IsRectColourAt(shown[step], 21, 30), e.shift == 0) << "left of a moved one";
            }
        }

        const std::string saved = SavedGraph(plotter);
        RefPtr<IQuiControl> second = MakeKitControl("graph_plotter", "second");
        auto* reader = dynamic_cast<IQuiGraphPlotter*>(second.Get());
        RefPtr<TestMemoryStream> reading = TestMemoryStream::Create(saved, "rb");
        ASSERT_TRUE(reader->LoadGraph(reading.Get(), 0));
        EXPECT_EQ(reader->GetRoot()->GetChildren()->GetCount(), 2) << "both rectangles";
        EXPECT_EQ(SavedGraph(reader), saved) << "both graphs write equal bytes";
    }
    RegisterGraphFactory(kWindowKindFactory, nullptr);
    FreeWidgetRegistry();
}

} // namespace
