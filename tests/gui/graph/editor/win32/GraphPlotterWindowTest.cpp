// The kit's portable headers, those of the kit window's source built in one batch with this
// file included, come before <windows.h>, whose GetObject and GetWindowText macros would
// rename the operations they declare.
#include "BD/IBDValueList.h"
#include "GP/IGPGraphSublist.h"
#include "GP/IGPSurface.h"
#include "QUI/IQuiGraphPlotter.h"
#include "QUI/IQuiScrollArrow.h"
#include "QUI/IQuiScrollBar.h"
#include "QUI/IQuiScrollFrame.h"
#include "QUI/IQuiScrollSlider.h"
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
#include "gui/layouts/scrolling/CLMMoveScroller.h"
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

// The plotter in a scroll frame with both bars: a rectangle that fits the view leaves
// nothing to scroll; Ctrl+Shift+Right moves it past the view's right edge and the
// horizontal bar can scroll, Ctrl+Shift+Down past its bottom and the vertical one can too.
// The scroll area is measured again after the keys, with no other change of the window.
TEST(GraphPlotterWindowTest, AKeyboardMovePastTheViewGivesTheScrollBarsSomethingToScroll)
{
    UseKitPlatform();
    auto factory = RefPtr<WindowGraphFactory>::Adopt(new WindowGraphFactory);
    RegisterGraphFactory(kWindowKindFactory, factory.Get());
    {
        ControlKitWindow window(RECT{60, 60, 60 + kGraphWindowWidth, 60 + kGraphWindowHeight});
        RefPtr<IQuiControl> control = MakeKitControl("graph_plotter", "graph");
        auto* plotter = dynamic_cast<IQuiGraphPlotter*>(control.Get());
        ASSERT_NE(plotter, nullptr);
        auto* focuser = dynamic_cast<CLQFocuser*>(WidgetFromControl(control.Get()));
        ASSERT_NE(focuser, nullptr);
        focuser->SetFocusOnPress(true);
        RefPtr<IQuiControl> frame = MakeKitControl("scroll", "frame", KitArguments({KitByte(2)}).Get());
        auto* scroll = KitAs<IQuiScrollFrame>(frame);
        ASSERT_NE(scroll, nullptr);
        scroll->SetControl(control.Get());
        auto* scroller = dynamic_cast<CLMMoveScroller*>(WidgetFromControl(scroll->GetScroller()));
        ASSERT_NE(scroller, nullptr);
        scroller->SetSmooth(0);
        // The bars show faces: dark step arrows, a light track and a grey thumb.
        std::vector<RefPtr<IQuiControl>> faces;
        const auto face = [&](uint32_t argb) {
            faces.push_back(MakeKitFace(argb));
            return faces.back().Get();
        };
        for (IQuiControl* bar : {scroll->GetHorzScrollBar(), scroll->GetVertScrollBar()}) {
            ASSERT_NE(KitAs<IQuiScrollBar>(bar), nullptr);
            for (int32_t index : {1, 2})
                KitAs<IQuiScrollArrow>(KitAs<IQuiScrollBar>(bar)->GetArrow(index))
                    ->SetControl(face(0xFF404040));
            auto* slider = KitAs<IQuiScrollSlider>(KitAs<IQuiScrollBar>(bar)->GetSlider());
            ASSERT_NE(slider, nullptr);
            slider->SetBeforeControl(face(0xFFD8D8D8));
            slider->SetThumbControl(face(0xFF808080));
            slider->SetAfterControl(face(0xFFD8D8D8));
        }
        auto rect = RefPtr<WindowGraphRect>::Adopt(new WindowGraphRect);
        rect->SetBounds(CGPRect(120, 30, 170, 70));
        plotter->AddObject(rect.Get(), nullptr);
        // The frame measures as its bars: the window's row gives it the window's size.
        window.Add(frame.Get(), kGraphWindowWidth);
        HWND handle = nullptr;

        const char* steps[] = {"fits", "moved_right", "moved_down"};
        std::vector<uint32_t> shown[3];
        int32_t ranges[3][2] = {};
        const auto record = [&](int step) {
            shown[step] = window.Capture();
            ranges[step][0] = scroller->GetRange(0);
            ranges[step][1] = scroller->GetRange(1);
        };
        // Each key is pressed nine pixels' worth (Ctrl and Shift) while both are held.
        const auto moveBy = [&](WPARAM key, int presses) {
            HoldKey(VK_CONTROL, true);
            HoldKey(VK_SHIFT, true);
            for (int i = 0; i < presses; ++i)
                PostKeyPress(handle, key);
        };
        const auto releaseKeys = [] {
            HoldKey(VK_CONTROL, false);
            HoldKey(VK_SHIFT, false);
        };
        RunStepsWhenSettled({
            [&] {
                handle = window.Handle();
                // A click on the rectangle, away from its middle and its handles, focuses the
                // plotter and keeps the rectangle selected.
                PostKitDrag(handle, POINT{130, 42}, POINT{130, 42});
            },
            [&] {
                record(0);
                moveBy(VK_RIGHT, 10);
            },
            [&] {
                releaseKeys();
                record(1);
                moveBy(VK_DOWN, 8);
            },
            [&] {
                releaseKeys();
                record(2);
                window.GetQuiWindow()->Close(0);
            },
        });
        RunInLoop([&] { window.GetQuiWindow()->Close(99); }, kLoopHangStopMs);
        EXPECT_EQ(window.Show(nullptr, nullptr, true), 0);
        releaseKeys();

        for (int step = 0; step < 3; ++step) {
            SCOPED_TRACE(steps[step]);
            ASSERT_EQ(shown[step].size(), static_cast<size_t>(kGraphWindowWidth) * kGraphWindowHeight);
            const std::string name =
                std::string("GraphPlotterWindowTest_scroll_") + std::to_string(step + 1) + "_" + steps[step];
            EXPECT_TRUE(SavePngToTestResults(name.c_str(), shown[step].data(), kGraphWindowWidth,
                                             kGraphWindowHeight));
        }
        CGPRect moved;
        rect->GetBounds(&moved);
        EXPECT_EQ(moved, CGPRect(210, 102, 260, 142)) << "ten moves right and eight down, nine pixels each";
        // The scroller's range on each axis: how far the content reaches past the view.
        EXPECT_EQ(ranges[0][0], 0) << "the rectangle fits: nothing to scroll across";
        EXPECT_EQ(ranges[0][1], 0) << "nor down";
        EXPECT_GT(ranges[1][0], 0) << "moved past the right edge: the content scrolls across";
        EXPECT_EQ(ranges[1][1], 0);
        EXPECT_EQ(ranges[2][0], ranges[1][0]);
        EXPECT_GT(ranges[2][1], 0) << "moved past the bottom: the content scrolls down";
        EXPECT_TRUE(IsRectColourAt(shown[0], 130, 60)) << "the rectangle where it was added";
        EXPECT_FALSE(IsRectColourAt(shown[1], 130, 60)) << "moved away";
    }
    RegisterGraphFactory(kWindowKindFactory, nullptr);
    FreeWidgetRegistry();
}

} // namespace
