/*
 * Drives a real CGraphPlotter through its press, drag, release, double click, key and text entry
 * points, then checks object bounds, selection, command history and the drawing calls recorded by
 * a SpySurface. The fixture owns the plotter and one mouse track record: a press creates the
 * record, and drags and releases then update it, so a gesture has to begin with a press. Two
 * pieces of plotter state recur as evidence of change: the modified mark, and a content size
 * report that answers true once after a change and false on the next read. Many tests therefore
 * clear both before they act. The closing tests cover destruction during an edit and null,
 * mismatched or extreme input.
 */
#include "gui/graph/editor/plotter/CGraphPlotter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "FilledGraphKind.h"
#include "GP/IGPGraphNotifier.h"
#include "GP/IGPGraphSelection.h"
#include "GP/IGPGraphSublist.h"
#include "common/graphics/CGPCursor.h"
#include "common/text/CLQString.h"
#include "gui/graph/editor/CGraphDefaultRoot.h"
#include "gui/graph/editor/CGraphTexter.h"
#include "gui/graph/editor/IGPGraphObjectImpl.h"
#include "gui/graph/editor/plotter/CGraphEditor.h"
#include "gui/graph/editor/tools/CGraphPointer.h"
#include "gui/layouts/behaviours/CMouserTrackInfo.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "tests/gui/painting/support/SpySurface.h"

namespace graph_plotter_test {

// These bits serve both as the key state of a mouse event and as the flags argument of a key call,
// so one pair of constants covers clicks and keys.
constexpr uint32_t kShift = 0x20;
constexpr uint32_t kCtrl = 0x40;
constexpr uint32_t kKeyDown = 0x7f000000;

// Counts the plotter's redraw requests.
class CountingNotifier final : public IGPGraphNotifier
{
public:
    void OnGraphChanged() override { ++changes; }
    int changes = 0;
};

// A plotter whose graph sits at (5, 7) in the window: gestures take graph points and hand
// the plotter window points, as the hosting widget does.
class PlotterFixture : public ::testing::Test
{
protected:
    PlotterFixture()
        : plotter(RefPtr<CGraphPlotter>::Adopt(new CGraphPlotter)),
          event(kInputButton, 0, 1, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0)
    {
        event.surface = &surface;
    }

    IGPGraphObject* Root() { return plotter->GetRoot(); }
    IGPGraphSelection* Selection() { return Root()->GetSelection(); }
    int32_t ChildCount() { return Root()->GetChildren()->GetCount(); }
    // The tests need Undo, Redo and the held count of the concrete history class. The cast gives
    // null if the plotter ever returns another kind of history, and the callers dereference the
    // result unchecked.
    CPATCommandHistory* History() { return dynamic_cast<CPATCommandHistory*>(plotter->GetCommandHistory()); }
    uint16_t Held() { return History()->GetHeldCount(); }

    // Adds the graph's seat in the window, so graph point (10, 10) becomes window point (15, 17).
    // Expected drawing calls and drag rectangles are in window coordinates, while object bounds
    // stay in graph coordinates.
    CGPPoint Window(int32_t x, int32_t y) const { return CGPPoint(x + origin.x, y + origin.y); }

    // Starts a gesture with a fresh record, which replaces that of the previous gesture. DragTo
    // and Release dereference this record, so one of the press helpers has to run before them.
    bool Press(int32_t x, int32_t y, uint32_t keys = 0)
    {
        // The keys go into the event before the record is built from it, so the record cannot
        // start out with the keys of the last gesture.
        event.keyState = keys;
        record = std::make_unique<CMouserTrackInfo>(&event);
        record->seatOrigin = origin;
        record->pressPoint = Window(x, y);
        record->lastPoint = record->pressPoint;
        return plotter->OnPress(&surface, record.get());
    }
    bool DragTo(int32_t x, int32_t y)
    {
        // Just the last point moves; the press point stays as Press set it, so the distance
        // dragged is the difference between the two.
        record->lastPoint = Window(x, y);
        return plotter->OnDrag(&surface, record.get());
    }
    bool Release(int32_t x, int32_t y)
    {
        record->lastPoint = Window(x, y);
        return plotter->OnRelease(&surface, record.get());
    }
    void Click(int32_t x, int32_t y, uint32_t keys = 0)
    {
        Press(x, y, keys);
        Release(x, y);
    }
    // Makes its own record, as Press does, but leaves the event's key state alone: the keys of the
    // latest Press still apply.
    bool DoubleClick(int32_t x, int32_t y)
    {
        record = std::make_unique<CMouserTrackInfo>(&event);
        record->seatOrigin = origin;
        record->pressPoint = Window(x, y);
        record->lastPoint = record->pressPoint;
        return plotter->OnDoubleClick(&surface, record.get());
    }
    bool Key(uint32_t virtualKey, uint32_t flags)
    {
        // The handled output is dropped here. Tests that care about it call OnKey directly.
        int32_t handled = 0;
        return plotter->OnKey(kKeyDown | virtualKey, 1, flags, &handled);
    }

    // A test rectangle added as the plotter adds objects (selected alone and current).
    IGPGraphObject* AddRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
    {
        auto rect = RefPtr<FilledGraphRect>::Adopt(new FilledGraphRect);
        rect->SetBounds(CGPRect(left, top, right, bottom));
        plotter->AddObject(rect.Get(), nullptr);
        // The local reference ends with this function, so the raw pointer is good only as long as
        // the plotter keeps the object, in its graph or in its command history.
        return rect.Get();
    }
    CGPRect BoundsOf(IGPGraphObject* object)
    {
        CGPRect bounds;
        object->GetBounds(&bounds);
        return bounds;
    }
    // With a factory set, a press and drag on the graph creates an object. Without one, the same
    // gesture selects, moves or resizes.
    void UseFactory()
    {
        auto factory = RefPtr<FilledGraphFactory>::Adopt(new FilledGraphFactory);
        plotter->SetFactory(factory.Get());
    }

    // The plotter is declared first and so destroyed last, after the record. The event comes
    // before the record because the record is built from the event's address.
    RefPtr<CGraphPlotter> plotter;
    SpySurface surface;
    CWidgetInputEvent event;
    std::unique_ptr<CMouserTrackInfo> record;
    CGPPoint origin{5, 7};
};

// Adds nothing to the fixture; it gives the general tests a suite name of their own.
class CGraphPlotterTest : public PlotterFixture
{
};

TEST_F(CGraphPlotterTest, ANewPlotterHasItsDefaultsAndReportsItsSizeOnceAfterANewRoot)
{
    EXPECT_EQ(plotter->GetGridStep(1), 21);
    EXPECT_EQ(plotter->GetGridStep(0), 21);
    // The odd starting values prove that the call writes both outputs. The defaults 3 and 5 are
    // the extra steps that the arrow key test relies on.
    uint8_t ctrl = 0xEE;
    uint8_t shift = 0xEE;
    plotter->GetArrowSteps(&ctrl, &shift);
    EXPECT_EQ(ctrl, 3);
    EXPECT_EQ(shift, 5);
    EXPECT_FALSE(plotter->IsModified());
    EXPECT_FALSE(plotter->IsImmediateEdit());
    // A size call that answers false has to leave its outputs alone, which this recognisable value
    // makes visible.
    int32_t width = 0x0DEADBEEF;
    int32_t height = 0x0DEADBEEF;
    EXPECT_FALSE(plotter->GetContentSize(&width, &height));
    EXPECT_EQ(width, 0x0DEADBEEF);

    // A step of 0 is raised to 1, and the two axes are stored apart: setting one leaves the other
    // at its old value.
    plotter->SetGridStep(1, 0);
    EXPECT_EQ(plotter->GetGridStep(1), 1);
    EXPECT_EQ(plotter->GetGridStep(0), 21);
    plotter->SetGridStep(0, 9);
    EXPECT_EQ(plotter->GetGridStep(0), 9);
    EXPECT_EQ(plotter->GetGridStep(1), 1);

    auto root = RefPtr<CGraphDefaultRoot>::Adopt(new CGraphDefaultRoot);
    plotter->SetRoot(root.Get());
    EXPECT_EQ(plotter->GetRoot(), root.Get());
    EXPECT_EQ(root->GetPlotter(), plotter.Get());
    EXPECT_TRUE(plotter->GetContentSize(&width, &height));
    EXPECT_EQ(width, 3) << "the unit rectangle and two pixels";
    EXPECT_EQ(height, 3);
    // The read above consumed the report, so a second read with no change between them answers
    // false.
    EXPECT_FALSE(plotter->GetContentSize(&width, &height));
    // A null root is ignored, so the plotter keeps the root it has.
    plotter->SetRoot(nullptr);
    EXPECT_EQ(plotter->GetRoot(), root.Get());
}

TEST_F(CGraphPlotterTest, ContentSizeFollowsTheExtentAndSaturates)
{
    AddRect(10, 20, 110, 70);
    int32_t width = 0;
    int32_t height = 0;
    ASSERT_TRUE(plotter->GetContentSize(&width, &height));
    // The size is the right and bottom edge of the extent plus two: 110 + 2 and 70 + 2.
    EXPECT_EQ(width, 112);
    EXPECT_EQ(height, 72);
    // Adding two to an edge at INT_MAX would overflow a signed integer; the size has to stop at
    // INT_MAX instead.
    AddRect(-50, -50, INT_MAX, INT_MAX);
    ASSERT_TRUE(plotter->GetContentSize(&width, &height));
    EXPECT_EQ(width, INT_MAX);
    EXPECT_EQ(height, INT_MAX);
}

TEST_F(CGraphPlotterTest, ADraggedRectangleIsAddedSelectedAndUndoneAsOneStep)
{
    IGPGraphObject* before = AddRect(200, 200, 220, 220);
    // Clears the mark, then reads the size with null outputs just to use up the pending report.
    // Without this, the checks after the gesture would pass on the strength of the AddRect above.
    plotter->SetModified(false);
    (void)plotter->GetContentSize(nullptr, nullptr);
    UseFactory();

    EXPECT_TRUE(Press(10, 10));
    EXPECT_FALSE(DragTo(40, 30));
    // Forgets what the press and the first drag drew, so the comparison below sees the second drag
    // alone. The frame (10, 10, 60, 40) shifted by (5, 7) gives 15,17,65,47.
    surface.calls.clear();
    DragTo(60, 40);
    EXPECT_EQ(surface.calls, std::vector<std::string>{"DrawRect 15,17,65,47,pen(2,2,0,FF000080)"})
        << "the creation frame in window coordinates";
    EXPECT_TRUE(Release(60, 40));

    ASSERT_EQ(ChildCount(), 2);
    IGPGraphObject* made = Selection()->GetCurrent();
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made, before);
    EXPECT_EQ(BoundsOf(made), CGPRect(10, 10, 60, 40));
    EXPECT_TRUE(IsSelectedGraphObject(made));
    EXPECT_FALSE(IsSelectedGraphObject(before)) << "selected alone";
    EXPECT_TRUE(plotter->IsModified());
    EXPECT_TRUE(plotter->GetContentSize(nullptr, nullptr));

    // A single Undo has to take back both the new object and the selection change that came with
    // it.
    ASSERT_TRUE(History()->Undo());
    EXPECT_EQ(ChildCount(), 1);
    EXPECT_TRUE(IsSelectedGraphObject(before)) << "the previous selection is back";
    EXPECT_EQ(Selection()->GetCurrent(), before);

    ASSERT_TRUE(History()->Redo());
    EXPECT_EQ(ChildCount(), 2);
    EXPECT_EQ(Selection()->GetCurrent(), made);
    EXPECT_FALSE(IsSelectedGraphObject(before));
}

// The basic step is 1; Ctrl adds 3 and Shift adds 5. Ctrl with Shift thus gives 1 + 3 + 5 = 9,
// Shift alone gives 6, and the Alt bit changes nothing.
TEST_F(CGraphPlotterTest, ArrowKeysMoveTheSelectionOneCommandEachAndMarkTheGraph)
{
    struct Case
    {
        const char* name;
        uint32_t key;
        uint32_t flags;
        int32_t dx;
        int32_t dy;
    };
    const Case cases[] = {
        {"right", 0x27, 0, 1, 0},
        {"left", 0x25, 0, -1, 0},
        {"up", 0x26, 0, 0, -1},
        {"down", 0x28, 0, 0, 1},
        {"right with Ctrl", 0x27, kCtrl, 4, 0},
        {"right with Ctrl and Shift", 0x27, kCtrl | kShift, 9, 0},
        {"down with Shift", 0x28, kShift, 0, 6},
        {"left with Ctrl and Alt", 0x25, kCtrl | 0x10, -4, 0},
    };
    IGPGraphObject* rect = AddRect(100, 100, 150, 130);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plotter->SetModified(false);
        (void)plotter->GetContentSize(nullptr, nullptr);
        // Read afresh for each case, because the Redo at the end of the loop leaves the rectangle
        // where the previous case moved it.
        const CGPRect start = BoundsOf(rect);
        const bool canUndoBefore = History()->CanUndo();
        const uint16_t held = Held();
        EXPECT_TRUE(Key(c.key, c.flags));
        CGPRect moved(start);
        moved.Offset(c.dx, c.dy);
        EXPECT_EQ(BoundsOf(rect), moved);
        // The held count may also stay as it was if there was already something to undo. The Undo
        // further down settles the matter: one step has to bring back the exact starting bounds.
        EXPECT_TRUE(Held() == held + 1 || (canUndoBefore && Held() == held)) << "one command per press";
        EXPECT_TRUE(plotter->IsModified());
        int32_t width = 0;
        int32_t height = 0;
        EXPECT_TRUE(plotter->GetContentSize(&width, &height));
        // The rectangle is the sole object, so its own edges are the extent. In the first case the
        // right edge goes from 150 to 151 and the width is 153.
        EXPECT_EQ(width, moved.right + 2);
        EXPECT_EQ(height, moved.bottom + 2);
        ASSERT_TRUE(History()->Undo());
        EXPECT_EQ(BoundsOf(rect), start);
        ASSERT_TRUE(History()->Redo());
    }
}

TEST_F(CGraphPlotterTest, CtrlZUndoesAnAddAndCtrlYRedoesIt)
{
    IGPGraphObject* rect = AddRect(10, 10, 50, 50);
    EXPECT_FALSE(Key('Z', 0)) << "without Ctrl";
    EXPECT_EQ(ChildCount(), 1);
    EXPECT_TRUE(Key('Z', kCtrl));
    EXPECT_EQ(ChildCount(), 0);
    // The lower-case letter is accepted like the capital, so false here comes from the empty undo
    // side and not from the letter.
    EXPECT_FALSE(Key('z', kCtrl)) << "nothing more to undo";
    EXPECT_TRUE(Key('y', kCtrl));
    EXPECT_EQ(ChildCount(), 1);
    EXPECT_EQ(Selection()->GetCurrent(), rect);
    EXPECT_FALSE(Key('Y', kCtrl));
    // The 7 shows that a refused kind leaves the output untouched, whereas the key up below writes
    // 1 to it.
    int32_t handled = 7;
    EXPECT_FALSE(plotter->OnKey(kKeyDown | 'Z', 3, kCtrl, &handled)) << "kinds other than 1 and 2";
    EXPECT_EQ(handled, 7);
    EXPECT_TRUE(plotter->OnKey('Z', 2, kCtrl, &handled)) << "every key up is taken";
    EXPECT_EQ(handled, 1);
    // The key up was taken but undid nothing: Ctrl+Z acts on the key down alone.
    EXPECT_EQ(ChildCount(), 1);
}

TEST_F(CGraphPlotterTest, SelectionCommandsWithNothingSelectedAreRefusedButMarkTheGraph)
{
    plotter->SetModified(false);
    (void)plotter->GetContentSize(nullptr, nullptr);
    plotter->AlignSelection(1, 1);
    EXPECT_FALSE(History()->CanUndo());
    EXPECT_TRUE(plotter->IsModified());
    EXPECT_TRUE(plotter->GetContentSize(nullptr, nullptr));
    // Cleared again so that DeleteSelection has to set the mark by itself. The pending size report
    // was already used up by the check above.
    plotter->SetModified(false);
    plotter->DeleteSelection();
    EXPECT_FALSE(History()->CanUndo());
    EXPECT_TRUE(plotter->IsModified());
    EXPECT_TRUE(plotter->GetContentSize(nullptr, nullptr));
    EXPECT_TRUE(Key(0x2e, 0)) << "Delete answers true also when it deletes nothing";
}

TEST_F(CGraphPlotterTest, PlotterCommandsActOnTheActiveLayersSelection)
{
    IGPGraphObject* a = AddRect(40, 10, 60, 30);
    IGPGraphObject* b = AddRect(100, 50, 130, 90);
    // Adding b left it selected alone, so a has to be added back. The current object, b, is the
    // one that alignment goes by.
    Selection()->Add(a);
    Selection()->SetCurrent(b);
    plotter->AlignSelection(1, 0);
    // The left edges are aligned: a moves from 40 to 100 and keeps its width of 20. The 0 for the
    // other axis leaves its top at 10.
    EXPECT_EQ(BoundsOf(a), CGPRect(100, 10, 120, 30));
    plotter->OffsetSelection(5, 6);
    EXPECT_EQ(BoundsOf(a), CGPRect(105, 16, 125, 36));
    plotter->FlipSelection();
    // The offset took b to (105, 56, 135, 96). The flip then puts a's top-left corner where b's
    // was, with a's own 20 x 20 size kept.
    EXPECT_EQ(BoundsOf(a), CGPRect(105, 56, 125, 76));
    plotter->DeleteObject(b);
    // A deleted object can still be read, since the command that deleted it has to be able to
    // bring it back.
    EXPECT_TRUE(b->IsDeleted());
    EXPECT_TRUE(History()->Undo());
    EXPECT_FALSE(b->IsDeleted());
}

TEST_F(CGraphPlotterTest, TheActiveLayerIsTheInnermostCurrentLayer)
{
    UseFactory();
    auto kinds = RefPtr<FilledGraphFactory>::Adopt(new FilledGraphFactory);
    auto layer =
        RefPtr<IGPGraphObject>::Adopt(dynamic_cast<IGPGraphObject*>(kinds->Create(kFilledLayerKind, 0, "")));
    ASSERT_TRUE(layer);
    dynamic_cast<CGraphObjRect*>(layer.Get())->SetBounds(CGPRect(0, 0, 300, 300));
    EXPECT_EQ(plotter->GetActiveLayer(), Root());
    plotter->AddObject(layer.Get(), nullptr);
    EXPECT_EQ(plotter->GetActiveLayer(), layer.Get()) << "a current layer becomes the active layer";
    auto inner = RefPtr<FilledGraphRect>::Adopt(new FilledGraphRect);
    inner->SetBounds(CGPRect(10, 10, 20, 20));
    // No layer is named, yet the rectangle lands in the active layer and not in the root, as the
    // parent check shows.
    plotter->AddObject(inner.Get(), nullptr);
    EXPECT_EQ(inner->GetParent(), layer.Get());
    EXPECT_TRUE(Key(0x27, 0));
    EXPECT_EQ(BoundsOf(inner.Get()), CGPRect(11, 10, 21, 20)) << "arrows move the layer's own selection";
    EXPECT_EQ(BoundsOf(layer.Get()), CGPRect(0, 0, 300, 300));
}

// Three rectangles: A and B in the band's way, C apart and selected beforehand.
class PlotterRubberBandTest : public PlotterFixture
{
protected:
    // Each AddRect selects its object alone, so C, added last, is the one left selected.
    void SetUp() override
    {
        a = AddRect(10, 10, 30, 30);
        b = AddRect(50, 10, 70, 30);
        c = AddRect(200, 200, 220, 220);
    }
    IGPGraphObject* a = nullptr;
    IGPGraphObject* b = nullptr;
    IGPGraphObject* c = nullptr;
};

TEST_F(PlotterRubberBandTest, TheBandSelectsWhatItMeets)
{
    struct Case
    {
        const char* name;
        uint32_t keys;
        bool a;
        bool b;
        bool c;
    };
    const Case cases[] = {
        {"no keys: cleared first", 0, true, true, false},
        {"Shift: added", kShift, true, true, true},
        {"Ctrl: nothing changes", kCtrl, false, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Brings each case back to the same start, C selected alone, whatever the case before it
        // did.
        Selection()->Clear();
        Selection()->Add(c);
        const uint16_t held = Held();
        // The press lies on no object, so it starts a band. Dragging up and left gives the graph
        // rectangle (5, 5, 80, 40), which covers A and B. It is drawn with ordered corners as
        // 10,12,85,47.
        EXPECT_TRUE(Press(80, 40, k.keys));
        surface.calls.clear();
        DragTo(5, 5);
        if ((k.keys & kCtrl) == 0)
            EXPECT_EQ(surface.calls, std::vector<std::string>{"DrawRect 10,12,85,47,pen(3,1,0,FF000080)"});
        else
            EXPECT_TRUE(surface.calls.empty());
        EXPECT_TRUE(Release(5, 5));
        EXPECT_EQ(IsSelectedGraphObject(a), k.a);
        EXPECT_EQ(IsSelectedGraphObject(b), k.b);
        EXPECT_EQ(IsSelectedGraphObject(c), k.c);
        EXPECT_EQ(Held(), held) << "selection changes are not commands";
    }
}

// A is 100 x 50 at (10, 10); B apart; both unselected unless a case selects them.
class PlotterPointerTest : public PlotterFixture
{
protected:
    // Adding the rectangles leaves B selected, so the selection is cleared to give the tests a
    // neutral start.
    void SetUp() override
    {
        a = AddRect(10, 10, 110, 60);
        b = AddRect(200, 10, 260, 60);
        Selection()->Clear();
    }
    IGPGraphObject* a = nullptr;
    IGPGraphObject* b = nullptr;
};

TEST_F(PlotterPointerTest, AClickOnABodySelectsTogglesOrMakesCurrent)
{
    // B is selected beforehand so that the plain click on A has something to deselect.
    Selection()->Add(b);
    Click(40, 30);
    EXPECT_TRUE(IsSelectedGraphObject(a));
    EXPECT_FALSE(IsSelectedGraphObject(b)) << "selected alone";
    EXPECT_EQ(Selection()->GetCurrent(), a);

    Click(220, 30, kShift);
    EXPECT_TRUE(IsSelectedGraphObject(b)) << "Shift toggles on";
    Click(220, 30, kShift);
    EXPECT_FALSE(IsSelectedGraphObject(b)) << "and off";

    Click(220, 30, kCtrl);
    EXPECT_TRUE(IsSelectedGraphObject(a)) << "Ctrl keeps the others";
    EXPECT_TRUE(IsSelectedGraphObject(b));
    EXPECT_EQ(Selection()->GetCurrent(), b);
    // The limit of two stands for the two rectangles that SetUp added; a click that recorded a
    // command would push the count past it.
    EXPECT_FALSE(History()->CanUndo() && Held() > 2) << "clicks add no commands";
}

TEST_F(PlotterPointerTest, APressOnASelectedBodyMovesTheSelection)
{
    Selection()->Add(a);
    Selection()->Add(b);
    Selection()->SetCurrent(b);
    const uint16_t held = Held();
    // A plain click on an object that is already selected leaves the others selected too. The drag
    // below depends on this, since it has to move B along with A.
    Click(40, 30);
    EXPECT_EQ(Held(), held + 1) << "a move by (0, 0) is recorded";
    EXPECT_EQ(BoundsOf(a), CGPRect(10, 10, 110, 60));

    Press(40, 30);
    surface.calls.clear();
    DragTo(52, 37);
    EXPECT_FALSE(surface.calls.empty()) << "the move frames";
    CGPRect area;
    plotter->GetDragRect(record.get(), &area);
    // The drag is (12, 7) and the two objects together span (10, 10, 260, 60). With the seat (5,
    // 7) and the margin of three, the area is (24, 21, 280, 77).
    EXPECT_EQ(area, CGPRect(5 + 10 + 12 - 3, 7 + 10 + 7 - 3, 5 + 260 + 12 + 3, 7 + 60 + 7 + 3))
        << "both objects' track rectangles moved by the drag, three pixels more";
    Release(52, 37);
    EXPECT_EQ(BoundsOf(a), CGPRect(22, 17, 122, 67));
    EXPECT_EQ(BoundsOf(b), CGPRect(212, 17, 272, 67));
    ASSERT_TRUE(History()->Undo());
    EXPECT_EQ(BoundsOf(a), CGPRect(10, 10, 110, 60));
}

TEST_F(PlotterPointerTest, AHandleDragResizesAndUndoRestoresExactly)
{
    Click(40, 30);
    ASSERT_TRUE(IsSelectedGraphObject(a));
    CGPPoint corner;
    bool found = false;
    // Looks for the handle by hit testing around A's corner at (110, 60), so the test does not
    // depend on the handle's exact size. Both loops stop at the first point that answers handle 5.
    for (int32_t y = 55; y < 70 && !found; ++y)
        for (int32_t x = 105; x < 120 && !found; ++x) {
            IGPGraphObject* hitObject = nullptr;
            if (GraphPointerHitAt(Root(), &surface, CGPPoint(x, y), false, nullptr, &hitObject) ==
                (kGraphHitHandle | 5)) {
                corner = CGPPoint(x, y);
                found = true;
            }
        }
    ASSERT_TRUE(found) << "handle 5 lies at the bottom-right corner";
    Press(corner.x, corner.y);
    DragTo(corner.x + 20, corner.y + 20);
    EXPECT_TRUE(Release(corner.x + 20, corner.y + 20));
    // The dragged edges land on the pointer itself and not on the old edge plus the distance. If
    // the handle were hit at (108, 58), the new right edge would be 128 and not 130.
    EXPECT_EQ(BoundsOf(a), CGPRect(10, 10, corner.x + 20, corner.y + 20));
    ASSERT_TRUE(History()->Undo());
    EXPECT_EQ(BoundsOf(a), CGPRect(10, 10, 110, 60));
}

// Each gesture starts from a clean graph: the mark and the extent bit cleared. A is
// selected; B, whose right edge is at 260, stays where it is.
TEST_F(PlotterPointerTest, GesturesThatChangeTheGraphMarkItAndItsExtent)
{
    const auto drag = [this](CGPPoint from, CGPPoint to) {
        Press(from.x, from.y);
        DragTo(to.x, to.y);
        Release(to.x, to.y);
    };
    // Searches around A's present bounds, because an earlier case has moved A by the time the
    // handle is needed.
    const auto bottomRightHandle = [this] {
        const CGPRect bounds = BoundsOf(a);
        for (int32_t y = bounds.bottom - 5; y < bounds.bottom + 10; ++y)
            for (int32_t x = bounds.right - 5; x < bounds.right + 10; ++x)
                if (GraphPointerHitAt(Root(), &surface, CGPPoint(x, y), false, nullptr, nullptr) ==
                    (kGraphHitHandle | 5))
                    return CGPPoint(x, y);
        // No such point was found; the caller checks for a negative x.
        return CGPPoint(-1, -1);
    };
    struct Case
    {
        const char* name;
        std::function<void()> gesture;
        bool marks;
    };
    // The order matters, for each case works on the result of the one before: the undo takes back
    // the arrow key's move, and the redo needs that undo.
    const Case cases[] = {
        {"a click selects only", [this] { Click(40, 30); }, false},
        {"a body drag moves", [&] { drag(CGPPoint(40, 30), CGPPoint(140, 130)); }, true},
        {"a handle drag resizes",
         [&] {
             const CGPPoint corner = bottomRightHandle();
             // A failure here leaves the lambda and not the test, so the loop goes on and the
             // checks after the gesture fail for this case as well.
             ASSERT_GE(corner.x, 0) << "handle 5 lies at the bottom-right corner";
             drag(corner, CGPPoint(corner.x + 90, corner.y + 80));
         },
         true},
        {"an arrow key moves", [this] { Key(0x28, kCtrl); }, true},
        {"Ctrl+Z undoes", [this] { Key('Z', kCtrl); }, true},
        {"Ctrl+Y redoes", [this] { Key('Y', kCtrl); }, true},
    };
    // Selects A first, so that the first case clicks a selected body. Such a click records a move
    // by (0, 0), yet it must not mark the graph.
    Click(40, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plotter->SetModified(false);
        (void)plotter->GetContentSize(nullptr, nullptr);
        const CGPRect before = BoundsOf(a);
        c.gesture();
        const CGPRect after = BoundsOf(a);
        EXPECT_EQ(after != before, c.marks) << "the gesture changes A exactly when it marks";
        EXPECT_EQ(plotter->IsModified(), c.marks);
        int32_t width = 0x0DEADBEEF;
        int32_t height = 0x0DEADBEEF;
        EXPECT_EQ(plotter->GetContentSize(&width, &height), c.marks);
        if (c.marks) {
            // B still counts towards the extent. After the body drag A is (110, 110, 210, 160), so
            // the width comes from B as 260 + 2 and the height from A as 160 + 2.
            EXPECT_EQ(width, std::max(after.right, 260) + 2);
            EXPECT_EQ(height, std::max(after.bottom, 60) + 2);
        }
    }
    EXPECT_TRUE(IsSelectedGraphObject(a));
}

TEST_F(PlotterPointerTest, TheCursorFollowsTheHitCode)
{
    // A has to be selected for its handles to answer. The point (112, 8) used for handle 3 lies
    // two pixels outside the corner (110, 10).
    Click(40, 30);
    struct Case
    {
        const char* name;
        CGPPoint point;
        uint32_t cursor;
    };
    // Handle 3 of A is its top-right corner; B is unselected; A's band is just inside its
    // edge (selected objects answer the band there).
    const Case cases[] = {
        {"handle 3", CGPPoint(112, 8), 5},
        {"unselected body", CGPPoint(220, 30), 10},
        {"selected body moves", CGPPoint(40, 30), 8},
        {"nothing", CGPPoint(500, 500), 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGPCursor cursor;
        cursor.SetStandard(11);
        const CGPPoint window = Window(c.point.x, c.point.y);
        EXPECT_TRUE(plotter->SetCursor(&event, &origin, &window, &cursor));
        EXPECT_EQ(cursor.GetStandard(), c.cursor);
    }
}

TEST_F(PlotterPointerTest, ADoubleClickEditsATextHolderUntilAPressElsewhere)
{
    auto* holder = GraphObjectImplOf(a);
    holder->SetTextHolder(true);
    CountingNotifier notifier;
    plotter->SetNotifier(&notifier);
    plotter->SetModified(false);
    // A was not selected, so this click selects it and only prepares the edit; text is still
    // refused until the double click.
    Click(40, 30);
    EXPECT_EQ(plotter->GetEditedObject(), nullptr) << "pending, not yet edited";
    EXPECT_FALSE(plotter->OnText("x"));
    DoubleClick(40, 30);
    ASSERT_EQ(plotter->GetEditedObject(), a);
    // The edit rectangle is A's bounds in graph coordinates, without the seat (5, 7) added.
    EXPECT_EQ(GetGraphEditor().GetEditRect(), CGPRect(10, 10, 110, 60));
    EXPECT_EQ(notifier.changes, 0) << "the pointer takes no double click";
    // Typed text reaches the text's editing engine.
    EXPECT_TRUE(plotter->OnText("ab"));
    CGraphTexter* text = holder->GetOwnText();
    ASSERT_NE(text, nullptr) << "a text holder gets its text when editing starts";
    EXPECT_EQ(text->GetEditor(), &GetGraphEditor());
    CLQString plain;
    EXPECT_STREQ(a->GetText(&plain), "ab");
    EXPECT_TRUE(plotter->IsModified());
    CGPCursor cursor;
    const CGPPoint inside = Window(40, 30);
    EXPECT_TRUE(plotter->SetCursor(&event, &origin, &inside, &cursor));
    EXPECT_EQ(cursor.GetStandard(), 1u) << "the I-beam over the edited text";
    const uint16_t held = Held();
    Click(40, 30);
    EXPECT_EQ(plotter->GetEditedObject(), a) << "a press inside goes to the text, not the tool";
    // Outside an edit, a click on this selected body would have recorded a move by (0, 0). The
    // unchanged count shows that the pointer tool did not get the press.
    EXPECT_EQ(Held(), held);

    Click(220, 30);
    EXPECT_EQ(plotter->GetEditedObject(), nullptr);
    // Ending the edit detaches the shared editor from the text, but the text object and its
    // contents stay with A.
    EXPECT_EQ(text->GetEditor(), nullptr);
    EXPECT_FALSE(plotter->OnText("c"));
    EXPECT_STREQ(a->GetText(&plain), "ab") << "a text holder keeps its text";
    // The notifier is local to this test while the plotter outlives it in the fixture, so it has
    // to be detached before it goes.
    plotter->SetNotifier(nullptr);
}

TEST_F(PlotterPointerTest, ImmediateEditingStartsOnThePress)
{
    GraphObjectImplOf(a)->SetTextHolder(true);
    plotter->SetImmediateEdit(true);
    Click(40, 30);
    EXPECT_EQ(plotter->GetEditedObject(), a);
    Click(220, 30);
    EXPECT_EQ(plotter->GetEditedObject(), nullptr) << "B holds no text";
}

TEST_F(PlotterPointerTest, ResetLeavesNothing)
{
    Selection()->Add(a);
    // Gives the history a command beyond those from SetUp, so that Reset has a move to discard as
    // well as additions.
    plotter->OffsetSelection(1, 1);
    plotter->Reset();
    EXPECT_FALSE(History()->CanUndo());
    EXPECT_FALSE(History()->CanRedo());
    EXPECT_EQ(Selection()->GetCurrent(), nullptr);
    EXPECT_EQ(ChildCount(), 0);
}

// Builds a history of additions, deletions and a move, starts an edit, and then drops the plotter.
// The graph editor is shared and outlives the plotter, so it must let go of both the object and
// the plotter.
TEST(CGraphPlotterLifetimeTest, APlotterDestroyedWithCommandsInItsHistoryIsClean)
{
    auto plotter = RefPtr<CGraphPlotter>::Adopt(new CGraphPlotter);
    std::vector<IGPGraphObject*> objects;
    for (int i = 0; i < 4; ++i) {
        auto rect = RefPtr<FilledGraphRect>::Adopt(new FilledGraphRect);
        rect->SetBounds(CGPRect(i * 30, 0, i * 30 + 20, 20));
        GraphObjectImplOf(rect.Get())->SetTextHolder(true);
        plotter->AddObject(rect.Get(), nullptr);
        objects.push_back(rect.Get());
    }
    plotter->DeleteObject(objects[0]);
    plotter->GetRoot()->GetSelection()->Add(objects[1]);
    plotter->OffsetSelection(3, 4);
    plotter->DeleteSelection();
    plotter->SetImmediateEdit(true);
    // Editing an object of this plotter when it goes: the editor forgets it.
    CWidgetInputEvent event(kInputButton, 0, 1, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0);
    CMouserTrackInfo record(&event);
    // The third rectangle spans x from 60 to 80, so x = 65 hits objects[2], which neither deletion
    // has removed.
    record.pressPoint = record.lastPoint = CGPPoint(65, 10);
    plotter->OnPress(nullptr, &record);
    plotter->OnRelease(nullptr, &record);
    // Proves that an edit is under way; without it, the null checks after the destruction would
    // show nothing.
    EXPECT_EQ(plotter->GetEditedObject(), objects[2]);
    // Releases the test's reference, which destroys the plotter while the edit is still open.
    plotter = nullptr;
    EXPECT_EQ(GetGraphEditor().GetEdited(), nullptr);
    EXPECT_EQ(GetGraphEditor().GetPlotter(), nullptr);
}

TEST_F(CGraphPlotterTest, BadInputIsRefusedWithoutHarm)
{
    AddRect(10, 10, 50, 50);
    EXPECT_FALSE(plotter->OnPress(nullptr, nullptr));
    EXPECT_FALSE(plotter->OnDrag(nullptr, nullptr));
    EXPECT_FALSE(plotter->OnRelease(nullptr, nullptr));
    EXPECT_FALSE(plotter->OnDoubleClick(nullptr, nullptr));
    plotter->GetDragRect(nullptr, nullptr);
    EXPECT_FALSE(plotter->SetCursor(nullptr, nullptr, nullptr, nullptr));
    EXPECT_FALSE(plotter->OnText(nullptr));
    plotter->OnFocus(nullptr, true);
    plotter->AddObject(nullptr, nullptr);
    plotter->DeleteObject(nullptr);
    plotter->FlipPair(nullptr, nullptr);
    plotter->OffsetLayerSelection(nullptr, 1, 1);
    plotter->AlignLayerToGrid(0, nullptr);
    plotter->Draw(nullptr, nullptr);
    EXPECT_FALSE(plotter->OnKey(0, 3, 0, nullptr));
    // Even for zero arguments the plotter names itself as the executer, though it then refuses to
    // carry out the action.
    EXPECT_EQ(plotter->ProvideExecuter(0, 0, 0), plotter.Get());
    EXPECT_FALSE(plotter->ExecuteAction(0, 0, 0, 0, nullptr));

    // Objects of the wrong kind are refused and the old ones kept.
    auto notAFactory = RefPtr<FilledGraphRect>::Adopt(new FilledGraphRect);
    // Remembered so that the check below can show the refused call left the same tracker in place.
    // No factory was set before, so that one stays null.
    IQXVObject* tracker = plotter->GetTracker();
    plotter->SetTracker(static_cast<IGPGraphObject*>(notAFactory.Get()));
    plotter->SetFactory(static_cast<IGPGraphObject*>(notAFactory.Get()));
    EXPECT_EQ(plotter->GetTracker(), tracker);
    EXPECT_EQ(plotter->GetFactory(), nullptr);

    // Every key code with every flag: the selection moves or nothing happens.
    const uint32_t codes[] = {0, 0x25, 0x7f000025, 0x7f00002e, 'Z', 'y', 0xFFFFFFFF, 0x7fFFFFFF};
    for (uint32_t code : codes)
        for (uint32_t flags = 0; flags < 0x100; ++flags) {
            int32_t handled = 0;
            (void)plotter->OnKey(code, 1, flags, &handled);
            (void)plotter->OnKeyDown(code, flags);
        }

    // Presses far outside, with and without the factory, and with a factory that makes
    // nothing; a missing tracker draws no feedback.
    const int32_t far[][2] = {{INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}, {INT_MIN, INT_MAX}, {-1, 100000}};
    for (const auto& point : far) {
        // Built by hand because Press would add the fixture's own seat. With this seat, turning a
        // window point into a graph point exceeds 32 bits: INT_MAX - INT_MIN does not fit.
        record = std::make_unique<CMouserTrackInfo>(&event);
        record->seatOrigin = CGPPoint(INT_MIN, INT_MAX);
        record->pressPoint = record->lastPoint = CGPPoint(point[0], point[1]);
        plotter->OnPress(&surface, record.get());
        plotter->OnDrag(&surface, record.get());
        CGPRect area;
        plotter->GetDragRect(record.get(), &area);
        plotter->OnRelease(&surface, record.get());
    }
    auto empty = RefPtr<FilledGraphFactory>::Adopt(new FilledGraphFactory);
    empty->answerNull = true;
    plotter->SetFactory(empty.Get());
    // Counted only now, since the keys sent above may have deleted or restored objects.
    const int32_t children = ChildCount();
    // Press and release are still taken when the factory answers null; there is just no object to
    // add.
    EXPECT_TRUE(Press(100, 100));
    EXPECT_TRUE(Release(120, 120));
    EXPECT_EQ(ChildCount(), children);
    plotter->SetTracker(nullptr);
    UseFactory();
    Press(100, 100);
    DragTo(110, 110);
    EXPECT_TRUE(DoubleClick(110, 110)) << "a double click abandons the object under creation";
    // The double click replaced the record and ended the creation, so this release has nothing to
    // add and the child count stays the same.
    Release(130, 130);
    EXPECT_EQ(ChildCount(), children);
    plotter->Draw(&surface, &origin);
}

} // namespace graph_plotter_test
