/*
 * Builds a small tree of fixed-size coloured leaves, shows it in a popup window and compares
 * single pixels of the window with the expected colours. A root widget holds the tree, and the
 * window's paint callback arranges the root before drawing it, so layout and painting happen when
 * Windows asks for a paint. The sampled points follow from the leaf size, the gap and the indent
 * of each level. The callback uses the root by reference, so the root has to outlive the window.
 */
#include "gui/layouts/tree/CLKLayoutTree.h"

#include <windows.h>

#include <climits>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPSurface.h"
#include "WindowTestSupport.h"
#include "common/graphics/CGPBrush.h"
#include "common/object/MakeRef.h"
#include "common/runtime/LQPlatformHolder.h"
#include "gui/painting/painters/CLQTreePainterDefault.h"
#include "gui/widgets/lists/CWidgetSeatTreeNode.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/root/CLKLayoutRooter.h"
#include "platform_win32/win32/CQXVPlatformWin32.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/windows/CQXVWindowImpl.h"
#include "platform_win32/win32/windows/CQXVWindowManager.h"

// A tree of three levels in a real window: the default tree painter draws the connectors
// before each node, the nodes fill their rectangles with their colours, and the picture is
// saved beside the test results.

namespace {

// A 40 x 14 leaf that fills its rectangle with its colour.
class TreeColourLeaf final : public CLQWidgetRect
{
public:
    explicit TreeColourLeaf(uint32_t argb) : CLQWidgetRect(1), m_brush(argb) {}

    // With the gap of 2 set in the test, a height of 14 puts the rows 16 pixels apart: 0 to 14, 16
    // to 30, 32 to 46. The sampled heights 7, 23 and 39 are their middles, so a change here moves
    // them.
    bool GetContentSize(ArrangeContext*, int32_t* width, int32_t* height) override
    {
        *width = 40;
        *height = 14;
        return true;
    }
    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext*) override
    {
        surface->FillRect(rect->left, rect->top, rect->right, rect->bottom, &m_brush);
        return true;
    }

private:
    ~TreeColourLeaf() override = default;

    CGPBrush m_brush;
};

TEST(CLKLayoutTreeWindowTest, ConnectorsAndNodesOfThreeLevelsAreDrawnInARealWindow)
{
    static CQXVPlatformWin32 platform;
    SetPlatform(&platform);
    CLQTreePainterDefault painter;
    RefPtr<CLKLayoutTree> tree = MakeRef<CLKLayoutTree>(1u);
    tree->SetFirstProvider(&painter);
    tree->SetGap(2);
    // Colours as 0xAABBGGRR: green top nodes, blue second level, grey third.
    const auto add = [&](uint32_t colour, CWidgetSeatTreeNode* parent) {
        // The temporary reference ends with this statement, so the leaf lives on only through the
        // tree. The pixel checks need the nodes to stand in the order they are added.
        return tree->AddNode(MakeRef<TreeColourLeaf>(colour).Get(), parent, INT_MAX);
    };
    CWidgetSeatTreeNode* a = add(0xFF00C000, nullptr);
    CWidgetSeatTreeNode* a1 = add(0xFFC00000, a);
    add(0xFF808080, a1);
    add(0xFF808080, a1);
    add(0xFFC00000, a);
    add(0xFF00C000, nullptr);
    // Both parents are opened, or the rows sampled for the child and the grandchild would not show
    // them.
    a->SetFoldOpen(true);
    a1->SetFoldOpen(true);
    RefPtr<CLKLayoutRooter> root =
        RefPtr<CLKLayoutRooter>::Adopt(new CLKLayoutRooter(tree.Get(), nullptr, nullptr));

    RecordingOwner owner;
    owner.onPaint = [&](IGPWindow* window, uintptr_t, const CGPRect& area) {
        IGPSurface* surface = window->GetSurface();
        root->Arrange(surface, &area);
        root->Draw(surface, &area);
    };
    CQXVWindowImpl* window = MakeWindow(&owner, kSurfaceGdi);
    tagQuiCreateParam record;
    record.kind = tagQuiCreateParam::kPopup;
    record.left = 60;
    record.top = 60;
    record.width = 120;
    record.height = 110;
    window->Create(&record, nullptr);
    // The root gets its window before the window is shown, so the first visible paint already
    // finds it set.
    root->SetGPWindow(window);
    ::ShowWindow(window->GetHwnd(), SW_SHOWNOACTIVATE);
    ::UpdateWindow(window->GetHwnd());
    PumpFor(150);

    RECT client{};
    ::GetClientRect(window->GetHwnd(), &client);
    const int32_t width = client.right - client.left;
    const int32_t height = client.bottom - client.top;
    ASSERT_EQ(width, 120);
    const std::vector<uint32_t> pixels = CaptureClient(window->GetHwnd(), width, height);
    ASSERT_EQ(pixels.size(), static_cast<size_t>(width) * static_cast<size_t>(height));
    EXPECT_TRUE(SavePngToTestResults("CLKLayoutTreeWindowTest", pixels.data(), width, height));
    // Each level stands 13 pixels further in and 2 pixels below its node.
    EXPECT_EQ(CapturedColourAt(pixels, width, 20, 7), RGB(0, 0xC0, 0)) << "the first top node";
    EXPECT_EQ(CapturedColourAt(pixels, width, 33, 23), RGB(0, 0, 0xC0)) << "its first child";
    EXPECT_EQ(CapturedColourAt(pixels, width, 46, 39), RGB(0x80, 0x80, 0x80)) << "the grandchild";
    // The connectors are drawn in the painter's colour left of the nodes.
    const COLORREF kLine = RGB(0xC0, 0, 0);
    // No leaf has the colour kLine, so a match in the 46 leftmost columns has to come from
    // something other than a node. The scan stops at the first match.
    bool line = false;
    for (int32_t y = 0; y < height && !line; ++y) {
        for (int32_t x = 0; x < 46 && !line; ++x)
            line = CapturedColourAt(pixels, width, x, y) == kLine;
    }
    EXPECT_TRUE(line) << "a connector line";

    // A paint may still call into the root while the window exists, so the root is released only
    // after DestroyWindow.
    root->Close();
    ::DestroyWindow(window->GetHwnd());
    CQXVWindowManager::Get()->ReleaseWindow(window);
    root = nullptr;
    // The painter is a local object, so the tree drops its pointer to it before the tree itself is
    // let go.
    tree->SetFirstProvider(nullptr);
    tree = nullptr;
    FreeWidgetRegistry();
}

} // namespace
