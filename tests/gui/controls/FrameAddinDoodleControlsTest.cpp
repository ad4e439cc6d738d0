/*
 * Drives the frame, addin and doodle controls through their QUI interfaces and checks the outcome
 * on the widgets, seats and values behind them. A typical layout test makes controls with the kit,
 * puts them in place with Seat, lays them out with Redraw, drags with the mouse and compares
 * rectangles before and after. The addin tests swap the platform's addin windows for a recorder,
 * so what they compare is the text of the calls. Several tables run their rows on one shared
 * control, so a row can depend on the state the row before it left.
 */
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPAddinWindow.h"
#include "GP/IGPWidgetPlacer.h"
#include "QUI/IQuiAddin.h"
#include "QUI/IQuiDoodle.h"
#include "QUI/IQuiFore.h"
#include "QUI/IQuiFrame.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"
#include "common/values/CLQValue.h"
#include "gui/controls/dataviews/DataViewMakers.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/controls/support/DataViewDoubles.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/layouts/composites/CLQFrame.h"
#include "gui/layouts/composites/CLQGraphPlotter.h"
#include "gui/layouts/focus/CLQFocuser.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/addin/CLQAddin.h"
#include "gui/widgets/seats/IGPWidgetSeatBase.h"

namespace {

// Edges in the order left, top, right, bottom: 120 wide and 100 high. The corner at 100,50 is what
// separates the window coordinates of a press from the parent's coordinates in the recorded moves.
const CGPRect kFrameRect{100, 50, 220, 150};

class FrameAddinDoodleControlsTest : public ControlKitTest
{
protected:
    // Gives the rectangle of the control's widget in window coordinates, the same ones Drag
    // presses in, so its edges can serve directly as grab points. It shows the layout of the last
    // Redraw, which is why the tests redraw before they measure.
    CGPRect RectOf(IQuiControl* control)
    {
        CGPRect rect;
        WidgetFromControl(control)->GetRectInWindow(nullptr, &rect);
        return rect;
    }
    // A press at from, a move by (dx, dy) and the release there.
    void Drag(CGPPoint from, int32_t dx, int32_t dy)
    {
        // Both steps are counted from the press, not from each other: the release lands on the
        // point the move already reached, so it adds no distance of its own.
        Click(from, {TrackMove(from.x + dx, from.y + dy), TrackEnd(from.x + dx, from.y + dy)});
    }

    // A frame with a red caption face over a green body face.
    struct FacedFrame
    {
        // These references keep the two faces reachable for a test after the frame has taken them,
        // for example to find the caption's centre as a grab point.
        RefPtr<IQuiControl> frame, caption, body;
    };
    // Makes a new frame with new faces at each call, so the cases of a table don't disturb one
    // another. It neither seats nor draws the frame; the caller places it in a column or a fore
    // first.
    FacedFrame MakeFacedFrame(bool resizable)
    {
        FacedFrame made{MakeKitControl("frame", "f"), MakeKitFace(0xFF0000FF), MakeKitFace(0xFF00FF00)};
        auto* frame = KitAs<IQuiFrame>(made.frame);
        frame->SetCaptionControl(made.caption.Get());
        frame->SetBodyControl(made.body.Get());
        frame->SetResizable(resizable);
        return made;
    }
};

// ---- frame

TEST_F(FrameAddinDoodleControlsTest, TheFramesDecorationsGetOneNamedControlEach)
{
    RefPtr<IQuiControl> control = MakeKitControl("frame", "f");
    auto* frame = KitAs<IQuiFrame>(control);
    ASSERT_NE(frame, nullptr);
    struct Case
    {
        IQuiControl* (IQuiFrame::*get)();
        const char* name;
        const char* kind;
    };
    // Pointers to member functions let one loop body check all three getters; the name and the
    // kind are what each returned control has to report about itself.
    const Case cases[] = {
        {&IQuiFrame::GetBorder, "frame_border", "border"},
        {&IQuiFrame::GetBackground, "frame_background", "background"},
        {&IQuiFrame::GetCover, "frame_cover", "cover"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IQuiControl* part = (frame->*c.get)();
        ASSERT_NE(part, nullptr);
        // A getter that built a new control at each request would pass the name checks below, so
        // the pointer itself is compared.
        EXPECT_EQ((frame->*c.get)(), part) << "the same control on the second request";
        EXPECT_STREQ(part->GetName(), c.name);
        EXPECT_STREQ(OuterFromInterface(part)->GetKindName(), c.kind);
    }
    auto* widget = dynamic_cast<CLQFrame*>(WidgetFromControl(control.Get()));
    // The cast brings the border to the widget base that WidgetFromControl is compared in, so both
    // sides are addresses of the same base and the check proves that the control wraps the frame's
    // own border.
    EXPECT_EQ(WidgetFromControl(frame->GetBorder()), static_cast<IGPWidgetImpl*>(widget->GetBorder()));
}

// Ties the two named seats to the frame's area box: the caption takes the first or the last seat
// depending on the side, the body takes the other one, and the controls follow their seats.
TEST_F(FrameAddinDoodleControlsTest, TheCaptionSideChoosesTheCaptionSeatAndNullControlsChangeNothing)
{
    RefPtr<IQuiControl> control = MakeKitControl("frame", "f");
    auto* frame = KitAs<IQuiFrame>(control);
    CLKLayoutBox* box = dynamic_cast<CLQFrame*>(WidgetFromControl(control.Get()))->GetAreaBox();
    // A new frame starts with side 1, which puts the caption in the first seat, and with no
    // caption control in it.
    EXPECT_EQ(frame->GetCaptionSide(), 1);
    EXPECT_EQ(frame->GetCaptionSeat(), box->GetFirstSeat());
    EXPECT_EQ(frame->GetCaptionControl(), nullptr);
    RefPtr<IQuiControl> caption = MakeKitFace(0xFF0000FF);
    RefPtr<IQuiControl> body = MakeKitFace(0xFF00FF00);
    frame->SetCaptionControl(caption.Get());
    frame->SetBodyControl(body.Get());
    // Null is passed after both controls are set, since on an empty frame an ignored null and a
    // cleared seat would look the same.
    frame->SetBodyControl(nullptr);
    frame->SetCaptionControl(nullptr);
    EXPECT_EQ(frame->GetCaptionControl(), caption.Get());
    EXPECT_EQ(frame->GetBodyControl(), body.Get()) << "null left the body as it was";
    struct Case
    {
        uint8_t side;
        uint8_t stored;
        bool captionLast;
    };
    // Sides 2 and 3 put the caption last, 0 and 1 put it first. Values above 3 are not stored as
    // given: 255 reads back as 3 with the caption last, 4 reads back as 1 with the caption first.
    const Case cases[] = {{3, 3, true},  {255, 3, true}, {2, 2, true},
                          {0, 0, false}, {1, 1, false},  {4, 1, false}};
    // The rows share one frame and run in order, so the step from 2 to 0 has to bring both
    // controls back to swapped seats, not merely place them once.
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.side));
        frame->SetCaptionSide(c.side);
        EXPECT_EQ(frame->GetCaptionSide(), c.stored);
        EXPECT_EQ(frame->GetCaptionSeat(), c.captionLast ? box->GetLastSeat() : box->GetFirstSeat());
        EXPECT_EQ(frame->GetBodySeat(), c.captionLast ? box->GetFirstSeat() : box->GetLastSeat());
        EXPECT_EQ(frame->GetCaptionControl(), caption.Get()) << "the caption moved with its seat";
        EXPECT_EQ(frame->GetBodyControl(), body.Get());
    }
}

// Each switch of the interface must read back through its own getter and also show in the widget,
// where the same permission is looked up by the style number in the table.
TEST_F(FrameAddinDoodleControlsTest, TheDragSwitchesAreTheFramesDragTypes)
{
    RefPtr<IQuiControl> control = MakeKitControl("frame", "f");
    auto* frame = KitAs<IQuiFrame>(control);
    auto* widget = dynamic_cast<CLQFrame*>(WidgetFromControl(control.Get()));
    struct Case
    {
        void (IQuiFrame::*set)(bool);
        bool (IQuiFrame::*get)();
        int32_t type;
    };
    const Case cases[] = {
        {&IQuiFrame::SetResizable, &IQuiFrame::IsResizable, 3},
        {&IQuiFrame::SetOffsetDragEnabled, &IQuiFrame::IsOffsetDragEnabled, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // On, off and on again covers a change in both directions whatever the switch was at the
        // start, so a setter that ignores its argument fails.
        for (bool on : {true, false, true}) {
            (frame->*c.set)(on);
            EXPECT_EQ((frame->*c.get)(), on);
            EXPECT_EQ(widget->IsStyleAllowed(c.type), on);
        }
    }
    frame->SetDeltaFromOrigin(true);
    EXPECT_TRUE(frame->GetDeltaFromOrigin());
    EXPECT_TRUE(widget->IsRelativeMode());
    frame->SetDeltaFromOrigin(false);
    EXPECT_FALSE(frame->GetDeltaFromOrigin());
}

TEST_F(FrameAddinDoodleControlsTest, AFrameMovesByItsCaptionAndResizesByItsCornerOnlyWhenResizable)
{
    // The frame stands in a parent that moves its children's seats where they ask.
    std::vector<std::string> moves;
    // The recorder writes into moves during the later drags, so the vector is declared before the
    // parent and outlives it.
    RefPtr<IQuiControl> parent = MakeKitMoveRecorder(&moves);
    RefPtr<IQuiControl> control = MakeKitControl("frame", "f");
    auto* frame = KitAs<IQuiFrame>(control);
    RefPtr<IQuiControl> caption = MakeKitFace(0xFF0000FF);
    RefPtr<IQuiControl> body = MakeKitFace(0xFF00FF00);
    frame->SetCaptionControl(caption.Get());
    frame->SetBodyControl(body.Get());
    parent->AddChild(control.Get(), false);
    KitEventHandler heard;
    // The handler sits on the frame control, so its list shows what the frame itself reports while
    // the mouse is pressed on its corner or on the caption inside it.
    control->AddEventHandler(&heard, 0, 0, true);
    Seat(parent.Get(), kFrameRect);
    Redraw();
    // The box gives the frame its preferred size: a 3-pixel border around two 10 x 10 faces.
    const CGPRect at = RectOf(control.Get());
    ASSERT_EQ(KitRectText(at), "100,50,116,76");
    // The last pixel inside the frame, here 115,75. A drag by 6,4 takes the pointer to 121,79,
    // which is 21,29 once the parent's corner 100,50 is taken off: the right and bottom edges of
    // the expected resize "0,0,21,29".
    const CGPPoint corner(at.right - 1, at.bottom - 1);
    // Dragging here shifts the whole frame: 0,0,16,26 in the parent moved down by 4 gives
    // "0,4,16,30". The size stays 16 by 26, and the 6 pixels sideways have no effect.
    const CGPPoint onCaption = KitCentreOf(WidgetFromControl(caption.Get()));
    struct Case
    {
        const char* name;
        bool resizable;
        CGPPoint from;
        std::vector<std::string> moves;
        std::vector<std::string> heard;
    };
    // Moves are asked in the parent's coordinates; the vertical box keeps its child's left
    // edge where it is. The resize takes the press (no click follows); a move does not.
    const Case cases[] = {
        {"resizable corner", true, corner, {"0,0,21,29"}, {"OnPress", "OnDrag"}},
        {"not resizable corner", false, corner, {}, {"OnPress", "OnDrag"}},
        {"caption of a frame not resizable",
         false,
         onCaption,
         {"0,4,16,30"},
         {"OnPress", "OnDrag", "OnClick", "OnRelease"}},
        {"caption of a resizable frame",
         true,
         onCaption,
         {"0,4,16,30"},
         {"OnPress", "OnDrag", "OnClick", "OnRelease"}},
    };
    // The grab points were taken once, before the loop, and each expected rectangle is counted
    // from 0,0. A row therefore needs the frame back at its first place when it presses.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame->SetResizable(c.resizable);
        EXPECT_EQ(frame->IsResizable(), c.resizable);
        // Both records are emptied just before the drag, so setting the resizable switch or an
        // earlier row can't add to what is compared.
        moves.clear();
        heard.m_events.clear();
        Drag(c.from, 6, 4);
        EXPECT_EQ(moves, c.moves);
        EXPECT_EQ(heard.Operations(), c.heard) << "the drag reported through the frame's events";
    }
    // The handler is a local declared after the control and dies before it, so it has to be taken
    // off while both still exist.
    control->RemoveEventHandler(&heard);
}

// A frame in a layout that answers a child's seat move: a column box gives the seat above
// the frame the length up to where the frame's top was dragged, so dragging the caption
// moves the frame; the lower right corner leaves the frame's top where it is, so the box
// changes nothing.
TEST_F(FrameAddinDoodleControlsTest, AColumnBoxMovesAFrameByItsCaptionAndKeepsItsLowerRightCorner)
{
    // Caption grabs the centre of the caption face, LowerRight the last pixel inside the frame's
    // corner.
    enum class Grip
    {
        Caption,
        LowerRight,
    };
    struct Case
    {
        const char* name;
        bool fills;
        Grip grip;
        int32_t dy;
        // The moves of the drag, evenly spaced; the box rearranges after each.
        int steps;
        // How far the frame's top edge and its height changed.
        int32_t top, height;
    };
    const Case cases[] = {
        {"caption down in three moves", false, Grip::Caption, 21, 3, 21, 0},
        {"caption down", false, Grip::Caption, 14, 1, 14, 0},
        {"lower right corner", false, Grip::LowerRight, 14, 1, 0, 0},
        {"lower right corner in two moves", false, Grip::LowerRight, 14, 2, 0, 0},
        {"lower right corner, filling", true, Grip::LowerRight, -14, 1, 0, 0},
    };
    // One column per case, side by side, all seated before the first drag.
    struct Placed : FacedFrame
    {
        // Held beside the frame so that each column and its spacer stay available until all drags
        // are done.
        RefPtr<IQuiControl> column, spacer;
    };
    std::vector<Placed> placed;
    // Columns are 40 wide and start every 50 pixels: 10 to 50, 60 to 100, and so on up to 210 to
    // 250 for the fifth case. The gap of 10 keeps a drag of 4 pixels to the right out of the
    // neighbour.
    int32_t left = 10;
    for (const Case& c : cases) {
        Placed p;
        // Assigns just the frame and its two faces; the column and the spacer of the same record
        // are filled below.
        static_cast<FacedFrame&>(p) = MakeFacedFrame(true);
        p.column = MakeKitControlByCreator("CreateBox", "b", {KitByte(2)});
        // The expected results hold for a vertical box, so the direction is checked before
        // anything is built on it.
        ASSERT_EQ(WidgetFromControl(p.column.Get())->GetOwnDirection(), 1);
        p.spacer = MakeKitFace(0xFFFFFFFF);
        auto* above = dynamic_cast<IGPWidgetPlacer*>(p.column->AddChild(p.spacer.Get(), false));
        ASSERT_NE(above, nullptr);
        // The spacer gets a length of 20 above the frame. That is the length the box changes when
        // the caption is dragged: down by 14 makes it 34 and pushes the frame's top from 70 to 84.
        above->SetVertMode(1, 20);
        auto* seat = dynamic_cast<IGPWidgetPlacer*>(p.column->AddChild(p.frame.Get(), false));
        ASSERT_NE(seat, nullptr);
        if (c.fills)
            seat->SetVertMode(7, 0);
        Seat(p.column.Get(), CGPRect(left, 50, left + 40, 150));
        left += 50;
        placed.push_back(p);
    }
    // One pass lays out all the columns, so that each frame has its rectangle before the first
    // press.
    Redraw();
    for (size_t index = 0; index < std::size(cases); ++index) {
        const Case& c = cases[index];
        const Placed& p = placed[index];
        SCOPED_TRACE(c.name);
        const CGPRect before = RectOf(p.frame.Get());
        // The column's top at 50 plus the spacer's 20. If an earlier drag had reached this column,
        // the start would be off and the row stops here.
        ASSERT_EQ(before.top, 50 + 20);
        const CGPPoint from = c.grip == Grip::Caption ? KitCentreOf(WidgetFromControl(p.caption.Get()))
                                                      : CGPPoint(before.right - 1, before.bottom - 1);
        std::vector<TrackStep> script;
        // The distance is multiplied before the integer division, so the last step lands exactly
        // on the target: 21 in three steps gives 7, 14, 21 downwards, and the 4 pixels sideways
        // give 1, 2, 4.
        for (int step = 1; step <= c.steps; ++step)
            script.push_back(TrackMove(from.x + 4 * step / c.steps, from.y + c.dy * step / c.steps));
        script.push_back(TrackEnd(from.x + 4, from.y + c.dy));
        Click(from, script);
        // The column has to be laid out again before the frame is measured, or the rectangle could
        // still be the one from before the drag.
        Redraw();
        const CGPRect after = RectOf(p.frame.Get());
        EXPECT_EQ(after.top - before.top, c.top) << KitRectText(before) << " -> " << KitRectText(after);
        // The expected change is 0 in each row, also for the corner drags of a resizable frame:
        // here the box decides the height, not the frame.
        EXPECT_EQ(after.Height() - before.Height(), c.height);
        EXPECT_EQ(after.left, before.left) << "a column keeps its child's left edge";
    }
}

// A frame floating in a fore layout, as the dialogs and the designer show their window
// frames: the layout floats the frame at the rectangle it drags, so the caption moves the
// frame and a corner resizes it; a frame not resizable keeps its size.
TEST_F(FrameAddinDoodleControlsTest, AFrameFloatingInAForeLayoutMovesByItsCaptionAndResizesByItsCorners)
{
    enum class Grip
    {
        Caption,
        LowerRight,
        UpperLeft,
    };
    struct Case
    {
        const char* name;
        bool resizable;
        Grip grip;
        int32_t dx, dy;
        // How far each edge went: left, top, right, bottom. A dragged edge lands where the
        // pointer is let go, so the corner grabbed on its last pixel moves one short.
        CGPRect moved;
    };
    const Case cases[] = {
        {"caption", true, Grip::Caption, 12, 7, CGPRect(12, 7, 12, 7)},
        {"lower right corner out", true, Grip::LowerRight, 15, 9, CGPRect(0, 0, 14, 8)},
        {"lower right corner in", true, Grip::LowerRight, -5, -4, CGPRect(0, 0, -6, -5)},
        {"upper left corner", true, Grip::UpperLeft, -6, -3, CGPRect(-6, -3, 0, 0)},
        {"lower right corner, not resizable", false, Grip::LowerRight, 15, 9, CGPRect(0, 0, 0, 0)},
        {"caption, not resizable", false, Grip::Caption, 12, 7, CGPRect(12, 7, 12, 7)},
    };
    struct Placed : FacedFrame
    {
        // Points into the cases table, which is declared before the list of placed frames and
        // outlives it, so copying the record into the list keeps the pointer good.
        const Case* c = nullptr;
        RefPtr<IQuiControl> fore;
    };
    // Three fores a row in the kit's window.
    std::vector<Placed> placed;
    for (const Case& c : cases) {
        const auto index = static_cast<int32_t>(placed.size());
        // Column and row come from the remainder and the quotient by 3. Case 4 gives column 1 and
        // row 1, so its fore starts at 100,100; each fore is 90 square in a step of 95, which
        // leaves 5 pixels between neighbours.
        const int32_t left = 5 + 95 * (index % 3);
        const int32_t top = 5 + 95 * (index / 3);
        Placed p;
        static_cast<FacedFrame&>(p) = MakeFacedFrame(c.resizable);
        p.c = &c;
        p.fore = MakeKitControl("fore", "desk");
        auto* fore = KitAs<IQuiFore>(p.fore);
        IGPWidgetSeat* item = fore->AddItem(p.frame.Get(), 0);
        ASSERT_NE(item, nullptr);
        // The last two numbers are a width and a height, not edges: the frame is asserted to be 30
        // by 40 before its drag, where edges would have made it 20 by 30.
        fore->SetItemRect(item, 10, 10, 30, 40);
        fore->ShowItem(item, true);
        Seat(p.fore.Get(), CGPRect(left, top, left + 90, top + 90));
        placed.push_back(p);
    }
    Redraw();
    for (const Placed& p : placed) {
        const Case& c = *p.c;
        SCOPED_TRACE(c.name);
        const CGPRect before = RectOf(p.frame.Get());
        ASSERT_EQ(before.Width(), 30);
        ASSERT_EQ(before.Height(), 40);
        // The caption's centre is the default grab point; the two corner grips replace it. The
        // upper left corner is pressed on the edge itself, so there the edges travel the full
        // -6,-3.
        CGPPoint from = KitCentreOf(WidgetFromControl(p.caption.Get()));
        if (c.grip == Grip::LowerRight)
            from = CGPPoint(before.right - 1, before.bottom - 1);
        else if (c.grip == Grip::UpperLeft)
            from = CGPPoint(before.left, before.top);
        // For the lower right corner with right edge R the press is at R - 1. A drag by 15 lets go
        // at R + 14, hence 14 in the table; a drag by -5 lets go at R - 6, hence -6.
        Drag(from, c.dx, c.dy);
        Redraw();
        const CGPRect after = RectOf(p.frame.Get());
        // Four differences packed into a rectangle, so one comparison covers all edges. Equal
        // values on opposite edges mean a move, unequal ones a resize.
        const CGPRect moved(after.left - before.left, after.top - before.top, after.right - before.right,
                            after.bottom - before.bottom);
        EXPECT_EQ(moved, c.moved) << KitRectText(before) << " -> " << KitRectText(after);
    }
}

// ---- addin

// Records what the addin widget asks of the platform's addin windows; makes window 0x700.
class RecordingAddinWindows final : public IGPAddinWindow
{
public:
    // Nothing native is made: each call returns the same handle, and the log keeps the parameter
    // so a test can tell which value the addin passed on.
    void* CreateWindow(void* procedure) override
    {
        calls.push_back("CreateWindow " + Hex(procedure));
        return made;
    }
    void SetParent(void* window, IGPWindow* owner) override
    {
        // The owner's address differs from run to run, so the log tells only whether there was
        // one.
        calls.push_back("SetParent " + Hex(window) + (owner != nullptr ? " window" : " none"));
    }
    void Hide(void* window) override { calls.push_back("Hide " + Hex(window)); }
    void GetRect(void* window, CGPRect* rect) override
    {
        calls.push_back("GetRect " + Hex(window));
        *rect = window != nullptr ? windowRect : CGPRect();
    }
    void MoveTo(void* window, IGPWindow*, const CGPRect* rect) override
    {
        // The owner goes unrecorded; the text holds the handle and the rectangle, as in "MoveTo
        // 0x700 30,40,90,70".
        calls.push_back("MoveTo " + Hex(window) + " " + KitRectText(*rect));
    }
    void DestroyWindow(void* window) override { calls.push_back("DestroyWindow " + Hex(window)); }
    // One watch at a time, kept apart from the calls; OwnerDestroys raises its notice.
    bool SetDestroyNotice(void* window, void (*notice)(void* context, void* window), void* context) override
    {
        // Without a window there is nothing to watch, and a watch set earlier stays in place.
        if (window == nullptr)
            return false;
        // A null notice ends the watch, whatever window is named with it. A new window replaces
        // the one watched before.
        watched = notice != nullptr ? window : nullptr;
        watchNotice = notice;
        watchContext = context;
        return true;
    }
    // Plays the part of an owner that destroys the window behind the addin's back. A window that
    // isn't the watched one raises nothing.
    void OwnerDestroys(void* window)
    {
        if (window != watched || watchNotice == nullptr)
            return;
        // Cleared before the call, so a notice that sets a new watch doesn't have it wiped on
        // return, and a second destroy of the same window stays silent.
        watched = nullptr;
        watchNotice(watchContext, window);
    }

    static std::string Hex(void* value)
    {
        char text[32];
        // The # flag adds the 0x prefix, so handle 0x700 is logged as "0x700". Zero would print
        // without the prefix, which is why null gets a word of its own.
        std::snprintf(text, sizeof text, "%#zx", reinterpret_cast<size_t>(value));
        return value != nullptr ? text : "null";
    }
    // Turns a number into a handle that the tests compare and print but don't dereference.
    static void* Handle(uintptr_t value) { return reinterpret_cast<void*>(value); }

    std::vector<std::string> calls;
    // Handed out by CreateWindow. The tests use other numbers, such as 0x800, for windows they
    // hand in, so the log shows which kind a call was about.
    void* made = Handle(0x700);
    // What GetRect reports for a window that isn't null; its 40 by 25 comes back as the addin's
    // preferred size.
    CGPRect windowRect{0, 0, 40, 25};
    void* watched = nullptr;
    void (*watchNotice)(void* context, void* window) = nullptr;
    void* watchContext = nullptr;
};

// Puts the recorder in place of the platform's addin windows for the length of one test, so the
// tests can read the addin widget's native calls as text.
class AddinControlTest : public FrameAddinDoodleControlsTest
{
protected:
    void SetUp() override
    {
        FrameAddinDoodleControlsTest::SetUp();
        GetKitPlatform().m_addinWindow = &windows;
    }
    void TearDown() override
    {
        // The base goes first, while the recorder is still installed, so calls made during its
        // cleanup still have a target. The pointer is cleared afterwards, before the recorder dies
        // with the fixture.
        FrameAddinDoodleControlsTest::TearDown();
        GetKitPlatform().m_addinWindow = nullptr;
    }
    RecordingAddinWindows windows;
};

TEST_F(AddinControlTest, TheCreatorsFirstValueIsTheAutoCreateFlag)
{
    struct Case
    {
        const char* name;
        RefPtr<IBDValueList> arguments;
        bool autoCreate;
    };
    // A missing list counts as false, so a control made without arguments doesn't create a window
    // by itself.
    const Case cases[] = {
        {"null list", nullptr, false},
        {"true", KitArguments({KitBool(true)}), true},
        {"false", KitArguments({KitBool(false)}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IQuiControl> control = MakeKitControl("addin", "a", c.arguments.Get());
        auto* addin = KitAs<IQuiAddin>(control);
        ASSERT_NE(addin, nullptr);
        EXPECT_EQ(addin->GetAutoCreate(), c.autoCreate);
        EXPECT_EQ(addin->GetAddinWindow(), nullptr);
        EXPECT_EQ(addin->GetCreateParam(), nullptr);
        // The creator's value is just the start; the setter has to be able to turn it either way.
        addin->SetAutoCreate(!c.autoCreate);
        EXPECT_EQ(addin->GetAutoCreate(), !c.autoCreate);
    }
}

TEST_F(AddinControlTest, AnAutoCreatingAddinMakesItsWindowOnceAndPlacesItOnTheScreen)
{
    RefPtr<IQuiControl> control = MakeKitControlByCreator("CreateAddin", "a", {KitBool(true)});
    auto* addin = KitAs<IQuiAddin>(control);
    void* const parameter = RecordingAddinWindows::Handle(0x5150);
    // Set before the first measuring and drawing, because the value is handed over when the window
    // is created: the log has to show it as "CreateWindow 0x5150".
    addin->SetCreateParam(parameter);
    EXPECT_EQ(addin->GetCreateParam(), parameter);
    // Starting at -1 shows that the measuring wrote both values.
    int32_t width = -1;
    int32_t height = -1;
    WidgetFromControl(control.Get())->MeasureSize(nullptr, &width, &height);
    EXPECT_EQ(width, 40);
    EXPECT_EQ(height, 25) << "the window's rectangle is the preferred size";
    Seat(control.Get(), CGPRect(30, 40, 90, 70));
    Redraw();
    // The second drawing is there for the count below: a window made per drawing would be logged
    // twice.
    Redraw();
    EXPECT_EQ(addin->GetAddinWindow(), windows.made);
    EXPECT_EQ(std::count(windows.calls.begin(), windows.calls.end(), "CreateWindow 0x5150"), 1);
    EXPECT_NE(std::find(windows.calls.begin(), windows.calls.end(), "SetParent 0x700 window"),
              windows.calls.end());
    // The seat's rectangle reaches the window unchanged, although it is 60 by 30 and the preferred
    // size 40 by 25.
    EXPECT_EQ(windows.calls.back(), "MoveTo 0x700 30,40,90,70");
    windows.calls.clear();
    // This state change is passed straight to the widget, without a drawing, and must lead to one
    // Hide and no other call.
    WidgetFromControl(control.Get())->OnStateChanged(8, 0, 2);
    EXPECT_EQ(windows.calls, std::vector<std::string>{"Hide 0x700"});
}

TEST_F(AddinControlTest, AHiddenSeatHidesTheWindowAndLaterDrawingsLeaveItHidden)
{
    RefPtr<IQuiControl> control = MakeKitControlByCreator("CreateAddin", "a", {KitBool(true)});
    IGPWidgetSeatImpl* seat = Seat(control.Get(), CGPRect(30, 40, 90, 70));
    ASSERT_NE(seat, nullptr);
    Redraw();
    // Drops the calls that created and placed the window, so the list below holds just what hiding
    // the seat causes.
    windows.calls.clear();
    seat->SetDisplay(kDisplayHidden);
    Redraw();
    // Two drawings with a single Hide expected: hiding happens at the change, and neither drawing
    // may place the window or hide it again.
    Redraw();
    EXPECT_EQ(windows.calls, std::vector<std::string>{"Hide 0x700"});
}

// Once the owner's notice has come, the handle is stale and may no longer appear in a call. The
// test then gives the addin the two occasions that would use it, a new rectangle and a hidden
// seat.
TEST_F(AddinControlTest, AWindowItsOwnerDestroysIsForgottenAndNeverPlacedAgain)
{
    RefPtr<IQuiControl> control = MakeKitControl("addin", "a");
    auto* addin = KitAs<IQuiAddin>(control);
    Seat(control.Get(), CGPRect(30, 40, 90, 70));
    void* const handedIn = RecordingAddinWindows::Handle(0x800);
    addin->SetAddinWindow(handedIn);
    Redraw();
    // The watch has to be on by the first drawing, or the notice raised next would reach nobody.
    ASSERT_EQ(windows.watched, handedIn);
    windows.OwnerDestroys(handedIn);
    EXPECT_EQ(addin->GetAddinWindow(), nullptr);
    // The earlier calls named 0x800 rightly, so they are removed before the search for the stale
    // handle.
    windows.calls.clear();
    IGPWidgetSeatImpl* seat = Seat(control.Get(), CGPRect(35, 45, 95, 75));
    ASSERT_NE(seat, nullptr);
    Redraw();
    seat->SetDisplay(kDisplayHidden);
    Redraw();
    addin->SetAddinWindow(RecordingAddinWindows::Handle(0x900));
    EXPECT_EQ(windows.watched, RecordingAddinWindows::Handle(0x900)) << "the next window is watched";
    // Calls about other windows are allowed; a call fails the test if 0x800 occurs anywhere in its
    // text.
    for (const std::string& call : windows.calls)
        EXPECT_EQ(call.find("0x800"), std::string::npos) << "the stale handle placed or hidden: " << call;
}

TEST_F(AddinControlTest, WithoutAutoCreateAndWithoutWindowNothingNativeIsMade)
{
    RefPtr<IQuiControl> control = MakeKitControl("addin", "a");
    Seat(control.Get(), CGPRect(30, 40, 90, 70));
    Redraw();
    // Searching backwards from position 0 can match only at the start of the text, so this asks
    // whether a call begins with CreateWindow. Other calls may occur.
    for (const std::string& call : windows.calls)
        EXPECT_EQ(call.rfind("CreateWindow", 0), std::string::npos) << call;
    EXPECT_EQ(KitAs<IQuiAddin>(control)->GetAddinWindow(), nullptr);
}

TEST_F(AddinControlTest, ANewWindowHidesTheOldOneAndDestroysItOnlyWhenTheAddinMadeIt)
{
    RefPtr<IQuiControl> control = MakeKitControlByCreator("CreateAddin", "a", {KitBool(true)});
    auto* addin = KitAs<IQuiAddin>(control);
    Seat(control.Get(), CGPRect(30, 40, 90, 70));
    Redraw();
    ASSERT_EQ(addin->GetAddinWindow(), windows.made);
    struct Case
    {
        const char* name;
        uintptr_t window;
        std::vector<std::string> calls;
    };
    // Each row replaces the window the row before it left: 0x700, 0x800, 0x800 again, 0x900, none.
    // The addin made 0x700, so it is hidden and then destroyed; 0x800 and 0x900 were handed in and
    // are just hidden. Setting the same handle again causes no call.
    const Case cases[] = {
        {"the made window goes", 0x800, {"Hide 0x700", "DestroyWindow 0x700"}},
        {"the same window again", 0x800, {}},
        {"a handed-in window stays the caller's", 0x900, {"Hide 0x800"}},
        {"none", 0, {"Hide 0x900"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        windows.calls.clear();
        addin->SetAddinWindow(RecordingAddinWindows::Handle(c.window));
        EXPECT_EQ(windows.calls, c.calls);
        EXPECT_EQ(addin->GetAddinWindow(), RecordingAddinWindows::Handle(c.window));
    }
}

// ---- doodle

TEST_F(FrameAddinDoodleControlsTest, TheDoodleIsAFocuserAroundAFreeDrawingPlotter)
{
    RefPtr<IQuiControl> control = MakeKitControl("doodle", "d");
    ASSERT_NE(KitAs<IQuiDoodle>(control), nullptr);
    auto* focuser = dynamic_cast<CLQFocuser*>(WidgetFromControl(control.Get()));
    ASSERT_NE(focuser, nullptr);
    // The control's own widget is the focuser, so the tests below have to go through its inner
    // widget to reach the doodle.
    EXPECT_NE(dynamic_cast<CLQDoodle*>(focuser->GetInnerWidget()), nullptr);
}

// The number has no storage of its own: writing it puts decimal text into the shape style, and
// reading it parses that text, also when the text was set through the widget.
TEST_F(FrameAddinDoodleControlsTest, TheSettingNumberIsTheSettingsTextInDecimal)
{
    RefPtr<IQuiControl> control = MakeKitControl("doodle", "d");
    auto* doodle = KitAs<IQuiDoodle>(control);
    auto* widget = dynamic_cast<CLQDoodle*>(
        dynamic_cast<CLQFocuser*>(WidgetFromControl(control.Get()))->GetInnerWidget());
    EXPECT_EQ(doodle->GetSettingNumber(), 0) << "no text";
    struct Case
    {
        int32_t number;
        const char* text;
    };
    for (const Case& c :
         {Case{-42, "-42"}, Case{INT_MIN, "-2147483648"}, Case{INT_MAX, "2147483647"}, Case{0, "0"}}) {
        SCOPED_TRACE(c.text);
        doodle->SetSettingNumber(c.number);
        auto style = RefPtr<CLQValue>::Adopt(new CLQValue(nullptr, CLQValue::Flag::Clear));
        widget->GetShapeStyle(style.Get());
        EXPECT_STREQ(style->GetString(), c.text);
        EXPECT_EQ(doodle->GetSettingNumber(), c.number);
    }
    struct Read
    {
        const char* text;
        int32_t number;
    };
    // Reading takes an optional sign and the leading digits and ignores the rest, so "17px" gives
    // 17. Text without leading digits gives 0, and so does 99999999999, which doesn't fit into 32
    // bits and is not cut to the largest value.
    for (const Read& r :
         {Read{"", 0}, Read{"abc", 0}, Read{"17px", 17}, Read{"+5", 5}, Read{"99999999999", 0}}) {
        SCOPED_TRACE(r.text);
        auto style = RefPtr<CLQValue>::Adopt(new CLQValue(r.text, CLQValue::Flag::Clear));
        widget->SetShapeStyle(style.Get());
        EXPECT_EQ(doodle->GetSettingNumber(), r.number);
    }
    // A negative number and the largest one show that both halves of the pair come back whole and
    // in order.
    doodle->SetSettingPair(-3, INT_MAX);
    int32_t first = 0;
    int32_t second = 0;
    doodle->GetSettingPair(&first, &second);
    EXPECT_EQ(first, -3);
    EXPECT_EQ(second, INT_MAX);
    // These three have no check after them: the rule is that null is accepted and the call
    // returns.
    doodle->GetSettingPair(nullptr, nullptr);
    doodle->GetSettingValue(nullptr);
    doodle->SetSettingValue(nullptr);
}

TEST_F(FrameAddinDoodleControlsTest, TheSettingValueIsCopiedInAndOutNeverShared)
{
    RefPtr<IQuiControl> control = MakeKitControl("doodle", "d");
    auto* doodle = KitAs<IQuiDoodle>(control);
    const auto value = [](int16_t kind) {
        return RefPtr<IBDValue>::Adopt(new CLQValue(CLQValue::Flag::Clear, kind));
    };
    // Filled with an integer beforehand, so a getter that left the value alone, or changed its
    // type but not its content, would be noticed.
    RefPtr<IBDValue> out = value(kValueInt);
    const int32_t stale = 5;
    out->SetInt(&stale);
    doodle->GetSettingValue(out.Get());
    EXPECT_EQ(out->GetType(), kValueString) << "a new doodle's record is a text value without text";
    EXPECT_EQ(out->GetString(), nullptr) << "the stale 5 is gone";

    RefPtr<IBDValue> in = value(kValueInt);
    const int32_t seven = 7;
    in->SetInt(&seven);
    doodle->SetSettingValue(in.Get());
    const int32_t nine = 9;
    in->SetInt(&nine); // the caller's later change stays the caller's
    doodle->GetSettingValue(out.Get());
    EXPECT_EQ(out->GetType(), kValueInt);
    EXPECT_EQ(out->GetInt(), 7);
    // Overwriting the copy that was handed out must not reach the doodle, so a second read into a
    // new value still gives 7.
    out->SetInt(&nine);
    RefPtr<IBDValue> again = value(kValueString);
    doodle->GetSettingValue(again.Get());
    EXPECT_EQ(again->GetInt(), 7) << "the copy handed out is no view of the record";
}

// Number and value are two views of one setting: -42 written as a number is read as the text
// "-42", and a value set from outside is turned into a number by way of its text, so an integer 7
// gives 7 and "x" gives 0.
TEST_F(FrameAddinDoodleControlsTest, TheSettingNumberIsTheTextOfTheSettingValue)
{
    RefPtr<IQuiControl> control = MakeKitControl("doodle", "d");
    auto* doodle = KitAs<IQuiDoodle>(control);
    doodle->SetSettingNumber(-42);
    auto out = RefPtr<IBDValue>::Adopt(new CLQValue(CLQValue::Flag::Clear, kValueInt));
    doodle->GetSettingValue(out.Get());
    EXPECT_EQ(out->GetType(), kValueString);
    EXPECT_STREQ(out->GetString(), "-42");

    struct Case
    {
        const char* name;
        RefPtr<IBDValue> value;
        int32_t number;
    };
    auto number = RefPtr<IBDValue>::Adopt(new CLQValue(CLQValue::Flag::Clear, kValueInt));
    const int32_t seven = 7;
    number->SetInt(&seven);
    const Case cases[] = {
        {"a text", RefPtr<IBDValue>::Adopt(new CLQValue("12", CLQValue::Flag::Clear)), 12},
        {"an integer value, by its text", number, 7},
        {"a text without digits", RefPtr<IBDValue>::Adopt(new CLQValue("x", CLQValue::Flag::Clear)), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doodle->SetSettingValue(c.value.Get());
        EXPECT_EQ(doodle->GetSettingNumber(), c.number);
    }
}

TEST_F(FrameAddinDoodleControlsTest, TheDoodlesHeldObjectAndGraphCallReachItsCore)
{
    RefPtr<IQuiControl> control = MakeKitControl("doodle", "d");
    auto* doodle = KitAs<IQuiDoodle>(control);
    // Starts as an address that isn't null, so a null result proves that the getter wrote to it.
    IQXVObject* out = reinterpret_cast<IQXVObject*>(uintptr_t{1});
    doodle->GetPlotterObject(&out);
    auto* widget = dynamic_cast<CLQDoodle*>(
        dynamic_cast<CLQFocuser*>(WidgetFromControl(control.Get()))->GetInnerWidget());
    ASSERT_NE(widget, nullptr);
    // A core holds the shape factory the doodle handed it, when the toolkit gave doodles one.
    if (widget->GetCore() == nullptr) {
        EXPECT_EQ(out, nullptr) << "no core, no factory";
    }
    // The getter hands out a counted reference; adopting it into a temporary gives it back at
    // once.
    RefPtr<IQXVObject>::Adopt(out);
    // Whether a doodle has a core depends on the toolkit's maker for it, so both situations are
    // accepted, but the two must agree.
    EXPECT_EQ(widget->GetCore() != nullptr, GetDataViewMakers().makeGraphCore != nullptr);
    EXPECT_EQ(doodle->CallGraph() != nullptr, widget->GetCore() != nullptr) << "the widget's own core";

    RecordingGraphPlotter plotter;
    // From here on the core's work goes to the recording plotter. The plotter is declared first
    // and so outlives the doubles that point to it.
    ScopedDataViewDoubles doubles(&plotter, nullptr, nullptr);
    RefPtr<CLQBDPropBag> held = MakeRef<CLQBDPropBag>(CaseFold::Off);
    doodle->SetPlotterObject(held.Get());
    // One reference is the test's and one the core's. Reading the object out makes 3, adopting
    // that copy brings it back to 2, and setting null at the end leaves the test's 1.
    EXPECT_EQ(KitCountOf(held.Get()), 2) << "the core keeps its own reference";
    doodle->GetPlotterObject(&out);
    EXPECT_EQ(out, static_cast<IQXVObject*>(held.Get()));
    EXPECT_EQ(KitCountOf(held.Get()), 3) << "a counted copy out";
    RefPtr<IQXVObject>::Adopt(out);
    doodle->GetPlotterObject(nullptr);
    // Clears what setting and getting the object logged, so the single entry expected below comes
    // from CallGraph.
    plotter.log.clear();
    EXPECT_EQ(doodle->CallGraph(), RecordingGraphPlotter::History());
    EXPECT_EQ(plotter.log, std::vector<std::string>{"GetCommandHistory()"})
        << "the core's fifteenth own operation";
    // Null is a real value here, unlike for the frame's caption and body: it makes the core let go
    // of the object.
    doodle->SetPlotterObject(nullptr);
    EXPECT_EQ(KitCountOf(held.Get()), 1);
}

} // namespace
