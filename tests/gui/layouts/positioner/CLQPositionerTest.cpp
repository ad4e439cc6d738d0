#include "gui/layouts/positioner/CLQPositioner.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPWidgetVisiter.h"
#include "common/object/IteratorGuard.h"
#include "common/object/MakeRef.h"
#include "common/support/DebugCapture.h"
#include "gui/layouts/behaviours/CLQButton.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/layouts/positioner/CLQPositioner2.h"
#include "gui/layouts/support/BehaviourDoubles.h"
#include "gui/layouts/support/LayoutDoubles.h"
#include "gui/painting/lookup/CLQPainterImpl.h"
#include "gui/painting/painters/CLQPainterArgs.h"
#include "gui/painting/support/PainterDoubles.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/core/WidgetVisitRecord.h"
#include "gui/widgets/layouters/SeatSpace.h"
#include "gui/widgets/support/TestPieces.h"

namespace {

const CGPRect kPlace{50, 20, 150, 80};
constexpr uint32_t kBuddyInk = 0xFF0000FF;

// A "dragger" painter that logs each draw as "rect style brect".
class FramePainter final : public CLQPainterImpl<IGPPainter>
{
public:
    FramePainter() : CLQPainterImpl("dragger", "dragger") {}

    void Draw(IGPSurface*, const CGPRect* rect, PainterContext* context) override
    {
        CLQPainterArgs args(context);
        draws.push_back(RectText(*rect) + " " + std::to_string(args.GetByte("style")) + " " +
                        RectText(args.GetRect("brect")));
    }

    std::vector<std::string> draws;
};

// A 10 x 10 buddy that paints its rectangle in one pixel value on the memory surface.
class PaintedBuddy final : public FixedLeaf
{
public:
    explicit PaintedBuddy(uint32_t pixel) : FixedLeaf(nullptr, "buddy", 10, 10), m_pixel(pixel) {}

    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext*) override
    {
        draws.push_back(*rect);
        auto* memory = static_cast<MemorySurface*>(surface);
        memory->ink = m_pixel;
        memory->FillRect(rect->left, rect->top, rect->right, rect->bottom, nullptr);
        return true;
    }

    std::vector<CGPRect> draws;

private:
    uint32_t m_pixel;
};

CGPRect SeatRectOf(CLQPositioner* positioner)
{
    CGPRect rect;
    positioner->GetPositionSeat()->GetOwnRect(&rect);
    return rect;
}

// A positioner over a 100 x 40 inner leaf with a buddy leaf, arranged alone.
class PositionerLayoutTest : public WidgetTest
{
protected:
    void Make(int32_t buddyWidth, int32_t buddyHeight)
    {
        inner = MakeRef<DrawnLeaf>(nullptr, "inner", 100, 40);
        buddy = MakeRef<DrawnLeaf>(nullptr, "buddy", buddyWidth, buddyHeight);
        positioner = MakeRef<CLQPositioner>(1u);
        positioner->SetInnerWidget(inner.Get());
        positioner->SetBuddyWidget(buddy.Get());
    }
    void Arrange(const CGPRect& rect)
    {
        ArrangeWidget(positioner.Get(), &rect, 0, nullptr);
        WidgetDrawContext context;
        context.clip = rect;
        context.rect = rect;
        positioner->DrawInRect(nullptr, &rect, &context);
    }
    CGPPoint Measured()
    {
        ArrangeContext context;
        CGPPoint size;
        positioner->MeasureSize(&context, &size.x, &size.y);
        return size;
    }

    RefPtr<DrawnLeaf> inner;
    RefPtr<DrawnLeaf> buddy;
    RefPtr<CLQPositioner> positioner;
};

TEST_F(PositionerLayoutTest, ANewPositionerFloatsAnUnsetBuddyOnItsCorner)
{
    Make(16, 10);
    EXPECT_EQ(positioner->GetPlacement(), 7);
    EXPECT_EQ(positioner->GetDirection(), 7);
    EXPECT_FALSE(positioner->IsDraggable());
    EXPECT_FALSE(positioner->IsDragAnywhere());
    int32_t x = 0;
    int32_t y = 0;
    positioner->GetOffset(&x, &y);
    EXPECT_EQ(x, INT_MAX);
    EXPECT_EQ(y, INT_MAX);
    EXPECT_EQ(positioner->GetBuddyWidget(), buddy.Get());
    EXPECT_EQ(buddy->GetParent(), positioner.Get());
    // Floating: no room, no size; the unset offset draws as 0, the centre on the corner.
    EXPECT_EQ(Measured(), CGPPoint(100, 40));
    Arrange(CGPRect(0, 0, 120, 50));
    EXPECT_EQ(inner->m_drawnRect, CGPRect(0, 0, 120, 50));
    EXPECT_EQ(SeatRectOf(positioner.Get()), CGPRect(-8, -5, 8, 5));
    EXPECT_EQ(buddy->m_drawnRect, CGPRect(-8, -5, 8, 5));
    EXPECT_TRUE(MakeRef<CLQPositioner2>(1u)->IsDraggable()) << "the second variant starts draggable";
    // The placement keeps four bits, beside the drag bits of the seat's word.
    positioner->SetDraggable(true);
    positioner->SetPlacement(0x13);
    EXPECT_EQ(positioner->GetPlacement(), 3);
    EXPECT_TRUE(positioner->IsDraggable());
    EXPECT_FALSE(positioner->IsDragAnywhere());
}

TEST_F(PositionerLayoutTest, PlacementsTakeRoomMoveOrFloatTheBuddy)
{
    struct Case
    {
        const char* name;
        uint8_t placement;
        uint8_t align;
        int32_t buddyWidth;
        CGPPoint offset;
        CGPPoint measured;
        CGPRect innerRect;
        CGPRect buddyRect;
    };
    const Case cases[] = {
        // Mode 0: a 16-px buddy at the left takes its room on both axes.
        {"room at the left", 0, kAlignStart, 16, CGPPoint(INT_MAX, INT_MAX), CGPPoint(116, 50),
         CGPRect(16, 10, 120, 50), CGPRect(0, 0, 16, 10)},
        {"room at the far side", 0, kAlignEnd, 16, CGPPoint(INT_MAX, INT_MAX), CGPPoint(116, 50),
         CGPRect(0, 0, 104, 40), CGPRect(104, 40, 120, 50)},
        // A centred odd buddy: 7 on the near side, 8 on the far side.
        {"room centred", 0, kAlignCentre, 15, CGPPoint(INT_MAX, INT_MAX), CGPPoint(115, 50),
         CGPRect(7, 5, 112, 45), CGPRect(52, 20, 67, 30)},
        // Mode 1: measured in, no room, moved by the offset.
        {"measured, moved", 1, kAlignStart, 16, CGPPoint(30, 4), CGPPoint(116, 50), CGPRect(0, 0, 120, 50),
         CGPRect(30, 4, 46, 14)},
        // Floating modes: centred on the offset point.
        {"floating", 7, kAlignStart, 16, CGPPoint(60, 25), CGPPoint(100, 40), CGPRect(0, 0, 120, 50),
         CGPRect(52, 20, 68, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(c.buddyWidth, 10);
        positioner->SetPlacement(c.placement);
        positioner->GetPositionSeat()->SetAlign(true, c.align);
        positioner->GetPositionSeat()->SetAlign(false, c.align);
        positioner->SetOffset(c.offset.x, c.offset.y);
        EXPECT_EQ(Measured(), c.measured);
        Arrange(CGPRect(0, 0, 120, 50));
        EXPECT_EQ(inner->m_content.Width(), c.innerRect.Width());
        EXPECT_EQ(inner->m_drawnRect, c.innerRect);
        EXPECT_EQ(buddy->m_drawnRect, c.buddyRect);
    }
}

TEST_F(PositionerLayoutTest, MarginsDeflateTheContentAndExtremeOffsetsSaturate)
{
    Make(16, 10);
    positioner->SetOptions(2, 3, 4, 5);
    CGPRect rect(0, 0, 120, 50);
    positioner->ApplyMargins(&rect);
    EXPECT_EQ(rect, CGPRect(2, 3, 116, 45));
    positioner->SetPlacement(0);
    Arrange(CGPRect(0, 0, 120, 50));
    EXPECT_EQ(inner->m_drawnRect, CGPRect(18, 13, 116, 45));
    EXPECT_EQ(buddy->m_drawnRect, CGPRect(2, 3, 18, 13));

    // Offsets at the ends of the range place the buddy at the ends, without wrapping.
    positioner->SetPlacement(7);
    for (int32_t offset : {INT_MIN, INT_MAX - 1}) {
        SCOPED_TRACE(offset);
        positioner->SetOffset(offset, offset);
        Arrange(CGPRect(0, 0, 120, 50));
        const CGPRect seat = SeatRectOf(positioner.Get());
        EXPECT_LE(seat.left, seat.right);
        EXPECT_LE(seat.top, seat.bottom);
        EXPECT_EQ(seat.left < 0, offset < 0);
    }
    // A buddy wider than the room leaves the inner widget an empty rectangle, not an
    // inverted one.
    Make(200, 10);
    positioner->SetPlacement(0);
    Arrange(CGPRect(0, 0, 120, 50));
    EXPECT_EQ(inner->m_content.Width(), 0);
}

// A positioner holding a negative margin counts among the insets that reach outside their
// seat, and so does its copy, until each ends or takes margins that do not.
TEST_F(PositionerLayoutTest, MarginsReachingOutAreCountedWhileHeld)
{
    Make(16, 10);
    ASSERT_FALSE(IGPWidgetImpl::InsetsMayReachOut());
    positioner->SetOptions(0, 0, -1, 0);
    EXPECT_TRUE(IGPWidgetImpl::InsetsMayReachOut());
    auto copy = RefPtr<CLQPositioner>::Adopt(static_cast<CLQPositioner*>(positioner->Clone(0)));
    positioner->SetOptions(0, 0, 1, 0);
    EXPECT_TRUE(IGPWidgetImpl::InsetsMayReachOut()) << "the copy holds the margins";
    copy = nullptr;
    EXPECT_FALSE(IGPWidgetImpl::InsetsMayReachOut());
}

TEST_F(PositionerLayoutTest, TheCloneCopiesMarginsSettingsAndTheBuddy)
{
    Make(16, 10);
    positioner->SetOptions(1, 2, 3, 4);
    positioner->SetPlacement(1);
    positioner->SetDraggable(true);
    positioner->SetDragAnywhere(true);
    positioner->SetOffset(5, 6);
    auto copy = RefPtr<CLQPositioner>::Adopt(static_cast<CLQPositioner*>(positioner->Clone(0)));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetPlacement(), 1);
    EXPECT_TRUE(copy->IsDraggable());
    EXPECT_TRUE(copy->IsDragAnywhere());
    int32_t x = 0;
    int32_t y = 0;
    copy->GetOffset(&x, &y);
    EXPECT_EQ(CGPPoint(x, y), CGPPoint(5, 6));
    ASSERT_NE(copy->GetBuddyWidget(), nullptr);
    EXPECT_NE(copy->GetBuddyWidget(), buddy.Get());
    EXPECT_EQ(copy->GetBuddyWidget()->GetParent(), copy.Get());
    EXPECT_NE(copy->GetInnerWidget(), inner.Get());
    CGPRect rect(0, 0, 10, 10);
    copy->ApplyMargins(&rect);
    EXPECT_EQ(rect, CGPRect(1, 2, 7, 6));
    // Emptying the buddy's seat lets it go.
    positioner->SetBuddyWidget(nullptr);
    EXPECT_EQ(positioner->GetBuddyWidget(), nullptr);
    EXPECT_EQ(buddy->GetParent(), nullptr);
}

// A positioner at (50,20)-(150,80) of the window over a quiet leaf, with a 10 x 10 buddy
// and a recording subscriber; the window draws into a memory surface.
class PositionerDragTest : public BehaviourRootTest
{
protected:
    void SetUp() override
    {
        BehaviourRootTest::SetUp();
        window.m_surfaceAnswer = &surface;
        leaf = MakeRef<QuietLeaf>(&log, "leaf");
        buddy = MakeRef<PaintedBuddy>(kBuddyInk);
    }
    void TearDown() override
    {
        if (positioner)
            positioner->RemoveEventer(&heard);
        BehaviourRootTest::TearDown();
        window.m_surfaceAnswer = &window.m_surface;
    }
    void Make(RefPtr<CLQPositioner> made)
    {
        positioner = made;
        positioner->SetInnerWidget(leaf.Get());
        positioner->SetBuddyWidget(buddy.Get());
        positioner->AddEventer(&heard, 0, false);
        Seat(positioner.Get(), kPlace);
        Start();
        ArrangeAgain();
    }
    void ArrangeAgain()
    {
        const CGPRect rect(0, 0, kPlace.Width(), kPlace.Height());
        ArrangeWidget(positioner.Get(), &rect, 0, Context());
    }
    CGPPoint Offset()
    {
        CGPPoint offset;
        positioner->GetOffset(&offset.x, &offset.y);
        return offset;
    }

    PieceLog pieceLog;
    PieceSurface surface{300, 200, 0xFFFFFFFF, pieceLog};
    RefPtr<QuietLeaf> leaf;
    RefPtr<PaintedBuddy> buddy;
    RefPtr<CLQPositioner> positioner;
    HearingEventer heard;
};

TEST_F(PositionerDragTest, APressBesideADraggableBuddyStartsNothing)
{
    Make(MakeRef<CLQPositioner>(1u));
    positioner->SetDraggable(true);
    heard.m_heard.clear();
    window.m_script = {TrackMove(120, 60), TrackEnd(120, 60)};
    Press(CGPPoint(100, 50));
    EXPECT_EQ(window.m_tracks, 0);
    EXPECT_EQ(heard.Codes(), std::vector<uint32_t>{});
    EXPECT_EQ(Offset(), CGPPoint(INT_MAX, INT_MAX));

    // Just inside the grab rectangle (the buddy centred on the corner, inflated by 1): a drag.
    window.m_script = {TrackMove(80, 40), TrackEnd(80, 40)};
    Press(CGPPoint(55, 25));
    EXPECT_EQ(window.m_tracks, 1);
    EXPECT_EQ(Offset(), CGPPoint(30, 20));

    // Drag-anywhere takes a press far from the buddy.
    positioner->SetDragAnywhere(true);
    window.m_script = {TrackMove(100, 70), TrackEnd(100, 70)};
    Press(CGPPoint(140, 75));
    EXPECT_EQ(window.m_tracks, 2);
    EXPECT_EQ(Offset(), CGPPoint(50, 50));
}

TEST_F(PositionerDragTest, TheDraggedBuddyStaysWhereItWasReleased)
{
    Make(MakeRef<CLQPositioner>(1u));
    positioner->SetDraggable(true);
    const std::vector<uint32_t> before = surface.pixels;
    window.m_script = {TrackMove(70, 30), TrackMove(80, 40), TrackEnd(80, 40)};
    Press(CGPPoint(51, 21));
    // The offset is the end point less the positioner's corner; a new arrangement keeps the
    // buddy's centre there.
    EXPECT_EQ(Offset(), CGPPoint(30, 20));
    ArrangeAgain();
    EXPECT_EQ(SeatRectOf(positioner.Get()), CGPRect(25, 15, 35, 25));
    // The last frame stays on the screen: the buddy's pixels at the release point, and the
    // press's place not put back to the buddy's old pixels either.
    EXPECT_EQ(surface.At(80, 40), kBuddyInk);
    EXPECT_NE(surface.pixels, before);
    // The first frame's place was put back when the piece moved on; the last one's never is:
    // the piece leaves with a plain flush.
    EXPECT_NE(std::find(pieceLog.begin(), pieceLog.end(), "Pieces.SetPiece (63,23,77,37)"), pieceLog.end());
    EXPECT_EQ(std::find(pieceLog.begin(), pieceLog.end(), "Pieces.SetPiece (73,33,87,47)"), pieceLog.end());
    ASSERT_FALSE(pieceLog.empty());
    EXPECT_EQ(pieceLog.back(), "Flush (73,33,87,47) 0");
    // The buddy draws again once the drag is over.
    surface.pixels.assign(surface.pixels.size(), 0xFFFFFFFF);
    const CGPRect all(0, 0, 300, 200);
    root->Draw(&surface, &all);
    EXPECT_EQ(surface.At(80, 40), kBuddyInk);
    EXPECT_NE(surface.At(60, 30), kBuddyInk);
}

TEST_F(PositionerDragTest, ABuddyThatIsNotDraggableLeavesAButtonsEvents)
{
    Make(MakeRef<CLQPositioner>(1u));
    heard.m_heard.clear();
    pieceLog.clear();
    window.m_script = {TrackMove(100, 50), TrackMove(110, 55), TrackEnd(110, 55)};
    Press(CGPPoint(55, 25));
    EXPECT_EQ(window.m_tracks, 1);
    EXPECT_EQ(heard.Codes(), (std::vector<uint32_t>{kEventPress, kEventDragMove, kEventDragMove,
                                                    kEventDragEnd, kEventClick, kEventRelease}));
    // The mouse bag of 6: the end point and the press's origin.
    const HeardEvent& end = heard.m_heard[3];
    EXPECT_EQ(end.sender, positioner.Get());
    EXPECT_EQ(BagPoint(end.bag.Get(), "point"), "110,55");
    EXPECT_EQ(BagPoint(end.bag.Get(), "origin"), "55,25");
    EXPECT_EQ(BagPoint(end.bag.Get(), "seat_origin"), "50,20");
    EXPECT_EQ(Offset(), CGPPoint(INT_MAX, INT_MAX));
    for (const std::string& line : pieceLog)
        EXPECT_EQ(line.find("Pieces.GetPiece"), std::string::npos) << "no drag piece: " << line;
}

TEST_F(PositionerDragTest, ALostCaptureDoesNotLeaveTheBuddyHidden)
{
    Make(MakeRef<CLQPositioner>(1u));
    positioner->SetDraggable(true);
    window.m_script = {TrackMove(80, 40), TrackLost()};
    Press(CGPPoint(50, 20));
    EXPECT_FALSE(positioner->GetPositionSeat()->TestBits(kPositionDragging));
    // The live move already took the buddy along; a new draw shows it there.
    EXPECT_EQ(Offset(), CGPPoint(30, 20));
    buddy->draws.clear();
    const CGPRect all(0, 0, 300, 200);
    root->Draw(&surface, &all);
    ASSERT_FALSE(buddy->draws.empty());
    EXPECT_EQ(buddy->draws.back(), CGPRect(75, 35, 85, 45));
}

TEST_F(PositionerDragTest, TheSecondVariantFramesTheBuddyAndTracesItsSteps)
{
    FramePainter painter;
    LoggingProvider provider;
    provider.answer = &painter;
    RefPtr<CLQPositioner2> second = MakeRef<CLQPositioner2>(1u);
    second->SetFirstProvider(&provider);
    DebugCapture capture("layouts");
    Make(second);
    const CGPRect all(0, 0, 300, 200);
    root->Draw(&surface, &all);
    // Unset offsets draw as 0: the frame from the corner to the corner, over the buddy's place.
    ASSERT_FALSE(painter.draws.empty());
    EXPECT_EQ(painter.draws.back(), "(45,15,55,25) 7 (50,20,50,20)");
    EXPECT_NE(capture.GetText().find("OnDraw l=50   r=50\n"), std::string::npos);

    capture.Clear();
    painter.draws.clear();
    window.m_script = {TrackMove(80, 40), TrackEnd(80, 40)};
    Press(CGPPoint(50, 20));
    // The feedback keeps the buddy's size; the outline is painted with the drag's bag.
    ASSERT_FALSE(painter.draws.empty());
    EXPECT_EQ(painter.draws.front(), "(75,35,85,45) 7 (75,35,85,45)");
    EXPECT_NE(capture.GetText().find("DrawDragMove l=75  r=85\n"), std::string::npos);
    EXPECT_NE(capture.GetText().find("OnDragEnd l=75  r=85\n"), std::string::npos);
    EXPECT_EQ(Offset(), CGPPoint(30, 20));

    // Drawn again: the frame spans from the corner to the offset point.
    capture.Clear();
    painter.draws.clear();
    ArrangeAgain();
    root->Draw(&surface, &all);
    ASSERT_FALSE(painter.draws.empty());
    EXPECT_EQ(painter.draws.back(), "(75,35,85,45) 7 (50,20,80,40)");
    EXPECT_NE(capture.GetText().find("OnDraw l=50   r=80\n"), std::string::npos);
    second->SetFirstProvider(nullptr);
}

TEST_F(PositionerDragTest, TheTraceIsSilentUnlessItsChannelIsOn)
{
    DebugCapture capture(nullptr);
    Make(MakeRef<CLQPositioner2>(1u));
    window.m_script = {TrackMove(80, 40), TrackEnd(80, 40)};
    Press(CGPPoint(50, 20));
    EXPECT_EQ(Offset(), CGPPoint(30, 20));
    EXPECT_EQ(capture.GetText(), "");
}

TEST_F(PositionerDragTest, ARedrawFromInsideNamesThePositioner)
{
    RefPtr<TestTop> topOfTree = MakeRef<TestTop>();
    RefPtr<CLQPositioner> alone = MakeRef<CLQPositioner>(1u);
    alone->SetInnerWidget(leaf.Get());
    alone->SetBuddyWidget(buddy.Get());
    topOfTree->Adopt(alone.Get());
    buddy->RedrawLater();
    ASSERT_FALSE(topOfTree->m_reached.empty());
    const TestTop::Reached& reached = topOfTree->m_reached.back();
    EXPECT_EQ(reached.code, kRequestRedraw);
    EXPECT_EQ(reached.target, alone.Get());
    topOfTree->Drop(alone.Get());
}

// Placement 0 with the 10 x 10 buddy at the top left: the inner box stands at (10, 10) of
// the positioner, so at (60, 30) of the window, and its children are hit there.
TEST_F(PositionerDragTest, PointerInputReachesTheInnerWidgetsChildrenWhereTheyStand)
{
    RefPtr<RootBox> box = MakeRef<RootBox>(&log, "box");
    RefPtr<RootLeaf> a = MakeRef<RootLeaf>(&log, "A");
    RefPtr<RootLeaf> b = MakeRef<RootLeaf>(&log, "B");
    box->Add(a.Get(), CGPRect(0, 0, 40, 50));
    box->Add(b.Get(), CGPRect(40, 0, 90, 50));
    leaf = nullptr;
    positioner = MakeRef<CLQPositioner>(1u);
    positioner->SetInnerWidget(box.Get());
    positioner->SetBuddyWidget(buddy.Get());
    positioner->SetPlacement(0);
    Seat(positioner.Get(), kPlace);
    Start();
    ArrangeAgain();
    struct Case
    {
        const char* name;
        CGPPoint point;
        const char* hit; // the child logging the press; "box" for none
    };
    const Case cases[] = {
        {"first child, beside its unshifted end", CGPPoint(95, 40), "A"},
        {"second child", CGPPoint(105, 40), "B"},
        {"the buddy's room", CGPPoint(55, 40), "box"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        Press(c.point);
        Release(c.point);
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.front(), std::string(c.hit) + ".mouse2");
    }
}

TEST_F(PositionerLayoutTest, ChildrenOfTheInnerWidgetAreHitWhereTheyStand)
{
    Make(16, 10);
    RefPtr<CLKLayoutBox> box = MakeRef<CLKLayoutBox>(uint8_t{0}, 1u);
    RefPtr<DrawnLeaf> a = MakeRef<DrawnLeaf>(nullptr, "A", 40, 40);
    RefPtr<DrawnLeaf> b = MakeRef<DrawnLeaf>(nullptr, "B", 50, 40);
    box->InsertChild(a.Get(), false);
    box->InsertChild(b.Get(), false);
    positioner->SetInnerWidget(box.Get());
    positioner->SetPlacement(0);
    const CGPRect place(0, 0, 120, 50);
    Arrange(place);
    MemorySurface surface(120, 50, 0xFFFFFFFF);
    // The box stands at (16, 10): A over 16-56, B over 56-106.
    struct Case
    {
        const char* name;
        CGPPoint point;
        IGPWidgetImpl* hit;
    };
    const Case cases[] = {
        {"first child, beside its unshifted end", CGPPoint(50, 20), a.Get()},
        {"second child", CGPPoint(100, 20), b.Get()},
        {"the buddy's room", CGPPoint(10, 20), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CWidgetInputEvent event{kInputButton, 0, 1, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0};
        event.rect = place;
        event.surface = &surface;
        EXPECT_EQ(positioner->ChildAt(&c.point, false, &event), c.hit);
        EXPECT_EQ(event.origin, CGPPoint(0, 0)) << "the event's place is put back";
        EXPECT_EQ(event.rect, place);
    }
}

// Records the widgets a visit enters.
class EnteredWidgets final : public IGPWidgetVisiter
{
public:
    bool IsStopped() override
    {
        return m_stopAfter != nullptr && !m_entered.empty() && m_entered.back() == m_stopAfter;
    }
    bool Enter(IGPWidgetImpl* widget, uintptr_t, uintptr_t, uintptr_t, uintptr_t) override
    {
        m_entered.push_back(widget);
        return true;
    }
    void AfterEnter(IGPWidgetImpl*, uintptr_t, uintptr_t, uintptr_t, uintptr_t) override {}
    void BeforeLeave(IGPWidgetImpl*, uintptr_t, uintptr_t, uintptr_t, uintptr_t) override {}
    void Leave(IGPWidgetImpl*, uintptr_t, uintptr_t, uintptr_t, uintptr_t) override {}

    std::vector<IGPWidgetImpl*> m_entered;
    IGPWidgetImpl* m_stopAfter = nullptr;
};

TEST_F(PositionerLayoutTest, TheBuddyIsAChildBesideTheInnerWidget)
{
    Make(16, 10);
    const auto children = [&] {
        std::vector<IGPWidgetImpl*> found;
        IteratorGuard iterator(positioner->CreateChildIterator());
        for (iterator->First(0); !iterator->IsEnd(0); iterator->Next())
            found.push_back(static_cast<IGPWidgetImpl*>(iterator->GetCurrent()));
        return found;
    };
    const auto visited = [&](IGPWidgetImpl* stopAfter) {
        EnteredWidgets visitor;
        visitor.m_stopAfter = stopAfter;
        WidgetVisitRecord record{};
        record.iteratorFlag = 1;
        positioner->Visit(&record, &visitor, 0, 0, 0, 0);
        return visitor.m_entered;
    };
    using List = std::vector<IGPWidgetImpl*>;
    EXPECT_EQ(children(), (List{inner.Get(), buddy.Get()}));
    EXPECT_EQ(visited(nullptr), (List{inner.Get(), buddy.Get()}));
    EXPECT_EQ(visited(inner.Get()), (List{inner.Get()})) << "a stopped visit enters nothing more";
    positioner->SetInnerWidget(nullptr);
    EXPECT_EQ(children(), (List{buddy.Get()}));
    EXPECT_EQ(visited(nullptr), (List{buddy.Get()}));
    positioner->SetBuddyWidget(nullptr);
    EXPECT_EQ(children(), List{});
}

} // namespace
