/*
 * Queues mouse messages for a popup window and checks both the event codes the widgets raise and
 * the pixels the drag band touches. The window's callbacks pass paints and presses to a root
 * widget, which holds a row with the button and the dragger. One listener hears both widgets, so
 * its list is cleared between the two gestures. The dragger copies the window while the band is
 * showing, and the test compares that copy with captures from before and after. Listener, provider
 * and chooser are locals, so the widgets are detached from them before teardown.
 */
#include "gui/layouts/behaviours/CLQMouser.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPSurface.h"
#include "GP/IGPWidgetEventer.h"
#include "WindowTestSupport.h"
#include "common/graphics/CGPBrush.h"
#include "common/object/MakeRef.h"
#include "common/runtime/LQPlatformHolder.h"
#include "gui/layouts/behaviours/CLQButton.h"
#include "gui/layouts/behaviours/CLQDragger.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/painting/painters/CLQDraggerPainterDefault.h"
#include "gui/painting/support/PainterDoubles.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/choosers/CWidgetSelectionChooser.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/root/CLKLayoutRooter.h"
#include "gui/widgets/root/CRootInputEvent.h"
#include "platform_win32/win32/CQXVPlatformWin32.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/windows/CQXVWindowImpl.h"
#include "platform_win32/win32/windows/CQXVWindowManager.h"

// A button and a rubber-band dragger hosted by a real platform window: presses posted to
// the window reach the window root as the window's activity hands them on, and each
// behaviour follows its press through the window's own drag loop. The pixels are read
// back from the window and saved as pictures beside the test results.

namespace {

// A leaf that fills its rectangle with its colour.
class SwatchLeaf final : public CLQWidgetRect
{
public:
    explicit SwatchLeaf(uint32_t argb) : CLQWidgetRect(1), m_brush(argb) {}

    // This is only the size a leaf reports. The seats in the test set their own widths, 60 for the
    // button and 40 for each leaf in the dragger.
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
    ~SwatchLeaf() override = default;

    CGPBrush m_brush;
};

// Records the codes of the pointer events it hears (press, moves, click, release, drag);
// the selection events a band raises are left out.
class CodeListener final : public IGPWidgetEventer
{
public:
    uint64_t GetId() override { return 0xC0DE; }
    bool OnEvent(IGPWidget2*, uint32_t code, IBDPropBag*, IQXVObject**) override
    {
        // Codes 0 to 6 and 23 are kept in the order they arrive; the test compares the whole list,
        // so order and repeats count.
        if (code <= 6 || code == 23)
            codes.push_back(code);
        return false;
    }
    std::vector<uint32_t> codes;
};

// A rubber-band dragger that reads the window back after it drew its feedback.
class ReadingDragger final : public CLQDragger
{
public:
    // The dragger is built before the window exists, so it takes the address of the handle and
    // reads the handle only when it draws. The variable has to outlive the dragger.
    ReadingDragger(IGPWidgetImpl* inner, HWND* window)
        : CLQDragger(inner, kDragRubberBand, 1), m_window(window)
    {
    }

    void DrawDragMove(IGPWindow* window, const CGPPoint& previous, const CGPPoint& point,
                      const CGPPoint& start, CMouserTrackInfo* record) override
    {
        // The base class draws first, or the capture would miss the band of this step. Each call
        // replaces the previous copy, so the last step drawn is the one that stays.
        CLQDragger::DrawDragMove(window, previous, point, start, record);
        // The size must equal the window the test creates, because the test indexes this copy with
        // a row length of 200.
        duringBand = CaptureClient(*m_window, 200, 60);
    }
    std::vector<uint32_t> duringBand;

private:
    ~ReadingDragger() override = default;
    HWND* m_window;
};

// Posts a whole gesture in client coordinates without waiting. The drag loop that the press starts
// takes its moves and its release from the message queue, so they have to be queued before the
// messages are pumped.
void PostPress(HWND window, int x, int y, const std::vector<POINT>& moves, POINT up)
{
    ::PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    for (const POINT& move : moves)
        ::PostMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(move.x, move.y));
    ::PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(up.x, up.y));
}

TEST(CLQMouserWindowTest, AButtonAndARubberBandFollowTheirPressesThroughTheWindowsDragLoop)
{
    static CQXVPlatformWin32 platform;
    SetPlatform(&platform);
    // A row: the button (red, 60 wide) and the dragger around a row of green, blue and
    // yellow leaves, whose chooser selects several.
    RefPtr<CLKLayoutBox> row = MakeRef<CLKLayoutBox>(uint8_t{0}, 1u);
    RefPtr<CLQButton> button = MakeRef<CLQButton>(MakeRef<SwatchLeaf>(0xFF0000FF).Get(), 1u);
    IGPWidgetSeatImpl* buttonSeat = row->InsertChild(button.Get(), false);
    buttonSeat->SetHorzMode(1, 60);
    buttonSeat->SetVertMode(7, 0);
    RefPtr<CLKLayoutBox> leaves = MakeRef<CLKLayoutBox>(uint8_t{0}, 1u);
    leaves->SetSpacing(4);
    // Three leaves of 40 with two gaps of 4 take 128 pixels, which fits in the 140 that the button
    // leaves of the window's 200.
    for (uint32_t colour : {0xFF00C000u, 0xFFC00000u, 0xFF00C0C0u}) {
        IGPWidgetSeatImpl* seat = leaves->InsertChild(MakeRef<SwatchLeaf>(colour).Get(), false);
        seat->SetHorzMode(1, 40);
        seat->SetVertMode(7, 0);
    }
    CWidgetSelectionChooser chooser(true);
    leaves->SetItemData(&chooser);
    leaves->SetChooserEnabled(0);
    HWND handle = nullptr;
    RefPtr<ReadingDragger> dragger = MakeRef<ReadingDragger>(leaves.Get(), &handle);
    CLQDraggerPainterDefault painter;
    LoggingProvider provider;
    // The dragger asks the provider for its painter, and the provider answers with this one, which
    // draws the band.
    provider.answer = &painter;
    dragger->SetFirstProvider(&provider);
    IGPWidgetSeatImpl* draggerSeat = row->InsertChild(dragger.Get(), false);
    draggerSeat->SetHorzMode(7, 0);
    draggerSeat->SetVertMode(7, 0);
    CodeListener heard;
    button->AddEventer(&heard, 0, false);
    dragger->AddEventer(&heard, 0, false);
    RefPtr<CLKLayoutRooter> root =
        RefPtr<CLKLayoutRooter>::Adopt(new CLKLayoutRooter(row.Get(), nullptr, nullptr));

    RecordingOwner owner;
    owner.onPaint = [&](IGPWindow* window, uintptr_t, const CGPRect& area) {
        IGPSurface* surface = window->GetSurface();
        root->Arrange(surface, &area);
        root->Draw(surface, &area);
    };
    // The press enters the widget tree here. OnInput returns only after the widget has handled the
    // press, and its result goes back to the window.
    owner.onMouseDown = [&](IGPWindow* window, const CGPPoint& point, int pressed) {
        CRootInputEvent record(kInputButton, static_cast<uint8_t>(pressed), 0, 0, 0);
        return root->OnInput(window, &point, &record);
    };
    CQXVWindowImpl* window = MakeWindow(&owner, kSurfaceGdi);
    tagQuiCreateParam record;
    record.kind = tagQuiCreateParam::kPopup;
    record.left = 60;
    record.top = 60;
    record.width = 200;
    record.height = 60;
    window->Create(&record, nullptr);
    // From here on the dragger can read the window through the address it was given.
    handle = window->GetHwnd();
    root->SetGPWindow(window);
    ::ShowWindow(handle, SW_SHOWNOACTIVATE);
    ::UpdateWindow(handle);
    PumpFor(150);

    // The press at 20 and both moves stay inside the 60-pixel button. The two moves appear as the
    // two 5s in the expected list.
    PostPress(handle, 20, 15, {{24, 16}, {30, 18}}, {30, 18});
    PumpFor(150);
    EXPECT_EQ(heard.codes, (std::vector<uint32_t>{1, 5, 5, 6, 2, 3})) << "through the window's drag loop";

    // Captured after the button's gesture, so whatever that changed is in both pictures and does
    // not count as a trace of the band.
    const std::vector<uint32_t> before = CaptureClient(handle, 200, 60);
    heard.codes.clear();
    // The press at 70 lies past the button, so the dragger gets it. The band spans 70 to 150
    // across and 10 to 50 down.
    PostPress(handle, 70, 10, {{150, 50}}, {150, 50});
    PumpFor(150);
    EXPECT_EQ(heard.codes, (std::vector<uint32_t>{1, 23, 2, 3}));
    // If the dragger never drew its feedback the copy is empty, and the test ends here before
    // indexing it.
    ASSERT_EQ(dragger->duringBand.size(), before.size());
    // The pixel at 110, 30 lies well inside the band. Its index is 30 rows of 200 plus 110, which
    // is 6110.
    EXPECT_NE(dragger->duringBand[static_cast<size_t>(30) * 200 + 110],
              before[static_cast<size_t>(30) * 200 + 110])
        << "the band was drawn over the leaves";
    EXPECT_TRUE(SavePngToTestResults("CLQMouserWindowTest-band", dragger->duringBand.data(), 200, 60));
    const std::vector<uint32_t> after = CaptureClient(handle, 200, 60);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_TRUE(SavePngToTestResults("CLQMouserWindowTest-after", after.data(), 200, 60));
    size_t changed = 0;
    // The top byte is masked out, so only colour differences count. The whole window is compared,
    // so a leaf the band selected must look as it did before.
    for (size_t i = 0; i < before.size(); ++i)
        changed += (after[i] & 0xFFFFFF) != (before[i] & 0xFFFFFF) ? 1 : 0;
    EXPECT_EQ(changed, 0u) << "the band's pixels are put back after the release";

    // The listener is declared after the button and the dragger and would be destroyed before
    // them, so both let go of it first.
    button->RemoveEventer(&heard);
    dragger->RemoveEventer(&heard);
    dragger->SetFirstProvider(nullptr);
    leaves->SetItemData(nullptr);
    root->Close();
    ::DestroyWindow(handle);
    CQXVWindowManager::Get()->ReleaseWindow(window);
    // The references are dropped only after the window is gone, since its callbacks use the root,
    // and before the widget registry is freed.
    root = nullptr;
    row = nullptr;
    button = nullptr;
    dragger = nullptr;
    leaves = nullptr;
    FreeWidgetRegistry();
}

} // namespace
