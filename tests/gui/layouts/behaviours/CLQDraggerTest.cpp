/*
 * Drives draggers through scripted pointer input and checks what they move, resize, select, raise
 * as events and paint. A test seats a dragger, fills the window's script and calls Press, which
 * plays the script to its end, so the assertions afterwards read finished logs. Seat moves land in
 * a recording box, questions to the delegate in its log, events in a subscriber and feedback in a
 * painter or a memory surface. The delegates, subscribers, painters and surfaces are plain objects
 * of a test or fixture, so they have to be detached before they go out of scope.
 */
#include "gui/layouts/behaviours/CLQDragger.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BD/IBDDragData.h"
#include "BD/IBDPropBag.h"
#include "GP/PainterContext.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/behaviours/CLQDraggerAdvance.h"
#include "gui/layouts/behaviours/CLQDraggerSelection.h"
#include "gui/layouts/support/BehaviourDoubles.h"
#include "gui/layouts/support/LayoutDoubles.h"
#include "gui/painting/lookup/CLQPainterImpl.h"
#include "gui/painting/painters/CLQDraggerPainterDefault.h"
#include "gui/painting/support/PainterDoubles.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/arrange/SeatStackRecord.h"
#include "gui/widgets/choosers/CWidgetSelectionChooser.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/support/TestPieces.h"

namespace {

const CGPRect kDraggerSeat{100, 100, 200, 160};

// A delegate that answers as told and logs the outcome of platform drags; a stack object.
class DraggerTestDelegate final : public CLQObjectImpl<IGPWidgetDragger>
{
public:
    // Counting destroys nothing, because the object lives in the fixture. The count starts at 1,
    // so a test can tell balanced references by finding 1 again afterwards.
    void AddRef() override { ++m_count; }
    int Release() override { return --m_count; }
    // Adds exactly one text and allows effects 3; the platform drag test finds both numbers again
    // in the window's logs.
    void FillDragData(uint32_t, IBDDragData* data, uint32_t* allowedEffects) override
    {
        data->AddText("dragged", BDTextKind::Multibyte);
        *allowedEffects = 3;
    }
    int GetDragImage(IGPWindow*, IGPBitmap**, bool*) override { return 0; }
    uint8_t GetStyleForPress(const CGPRect*, const CGPPoint*, const CGPPoint*) override { return m_style; }
    uint8_t GetSizeTypeAt(const CGPRect*, const CGPPoint*, const CGPPoint*) override { return m_sizeType; }
    // Logs the question, so a test can prove when and how often it was asked. The pointer leads
    // into m_carried itself and holds until that vector changes; an empty list answers null with a
    // count of 0.
    IGPWidgetImpl* const* GetDraggedWidgets(int32_t* count) override
    {
        m_log.push_back("carried?");
        *count = static_cast<int32_t>(m_carried.size());
        return m_carried.empty() ? nullptr : m_carried.data();
    }
    // The widget and the result are set separately, so a test can name a widget and still answer
    // 0, which leaves the dragger's own seat as the one that moves.
    int32_t GetWidgetAt(const CGPPoint* point, IGPWidgetImpl** widget) override
    {
        m_log.push_back("at " + std::to_string(point->x) + "," + std::to_string(point->y) + "?");
        *widget = m_pressed;
        return m_pressedResult;
    }
    uint8_t GetThreshold(uint8_t) override { return m_threshold; }
    void OnDropped(uint32_t) override { m_log.push_back("dropped"); }
    void OnCancelled(uint32_t) override { m_log.push_back("cancelled"); }
    void OnDragEnded(uint32_t) override { m_log.push_back("ended"); }

    int m_count = 1;
    uint8_t m_style = kDragMove;
    uint8_t m_sizeType = kSizeNone;
    uint8_t m_threshold = 1;
    std::vector<std::string> m_log;
    // The answers to the carried widgets and the widget at a press.
    std::vector<IGPWidgetImpl*> m_carried;
    IGPWidgetImpl* m_pressed = nullptr;
    int32_t m_pressedResult = 0;
};

// A box that records the rectangles its children's seats are moved to: "l,t,r,b final".
class MoveRecordingBox final : public RootBox
{
public:
    MoveRecordingBox() : RootBox(nullptr, "top") {}

    // Records the step and leaves the seat where it is, since the base method is not called. Every
    // later step and every later press therefore starts again from the seat's first rectangle,
    // which the expected values rely on.
    bool MoveChildSeat(SeatStackRecord*, const CGPRect* rect, IGPWidgetImpl* mover, bool relative,
                       bool final) override
    {
        // Pushed together with the text below, so the same index in both vectors describes one
        // step.
        m_movers.push_back(mover);
        m_moves.push_back(std::to_string(rect->left) + "," + std::to_string(rect->top) + "," +
                          std::to_string(rect->right) + "," + std::to_string(rect->bottom) +
                          (relative ? " relative" : "") + (final ? " final" : ""));
        return true;
    }
    std::vector<std::string> m_moves;
    std::vector<IGPWidgetImpl*> m_movers;
};

// A dragger painter that keeps, for each feedback draw, "direction,bar" or "direction,free"
// from its bag and the rectangle.
class DraggerBagPainter final : public CLQPainterImpl<IGPPainter>
{
public:
    DraggerBagPainter() : CLQPainterImpl("dragger", "dragger") {}
    void Draw(IGPSurface*, const CGPRect* rect, PainterContext* context) override
    {
        IBDPropBag* bag = context != nullptr ? context->params : nullptr;
        // A draw without a bag or a rectangle leaves no entry, which keeps m_bags and m_rects
        // equally long.
        if (bag == nullptr || rect == nullptr)
            return;
        // to_string turns the character into its number, so direction 7 is logged as "7" and not
        // as a control character.
        m_bags.push_back(std::to_string(bag->GetChar("direction")) +
                         (bag->GetBool("is_splitter") ? ",bar" : ",free"));
        m_rects.push_back(*rect);
    }
    std::vector<std::string> m_bags;
    std::vector<CGPRect> m_rects;
};

// A selection dragger whose chooser is the test's.
class TestSelectionDragger final : public CLQDraggerSelection
{
public:
    TestSelectionDragger(IGPWidgetImpl* inner, IGPWidget2Chooser* chooser)
        : CLQDraggerSelection(inner, 1), m_chooser(chooser)
    {
    }
    IGPWidget2Chooser* GetSelectionSource() override { return m_chooser; }

private:
    // A private destructor rules out stack instances; the object ends when its last reference is
    // released.
    ~TestSelectionDragger() override = default;
    IGPWidget2Chooser* m_chooser; // the test's
};

// A dragger around a quiet leaf at (100,100)-(200,160), minimum width 20, maximum 120,
// under a top box that records seat moves.
class CLQDraggerTest : public BehaviourRootTest
{
protected:
    // The recording box has to be in place before the rooter is constructed, because the rooter is
    // built over whatever top points to at that moment.
    void SetUp() override
    {
        BehaviourRootTest::SetUp();
        recording = MakeRef<MoveRecordingBox>();
        top = recording;
        root = RefPtr<CLKLayoutRooter>::Adopt(new CLKLayoutRooter(top.Get(), tooltip.Get(), nullptr));
        leaf = MakeRef<QuietLeaf>(&log, "leaf");
    }
    void TearDown() override
    {
        // Tests that build their own dragger never call MakeDragger and leave this pointer null.
        // Otherwise the delegate and the subscriber, both members of this fixture, are taken off
        // before the base fixture is torn down.
        if (dragger) {
            dragger->SetDelegate(nullptr);
            dragger->RemoveEventer(&heard);
        }
        BehaviourRootTest::TearDown();
    }
    // Seats the dragger and limits its width to 20 through 120; the height gets no limit here.
    // Start comes last, when the tree under the root is complete.
    void MakeDragger(uint8_t style)
    {
        dragger = MakeRef<CLQDragger>(leaf.Get(), style, 1u);
        dragger->AddEventer(&heard, 0, false);
        seat = Seat(dragger.Get(), kDraggerSeat);
        seat->SetMinSize(true, 20);
        seat->SetMaxSize(true, 120);
        Start();
    }

    RefPtr<MoveRecordingBox> recording;
    RefPtr<QuietLeaf> leaf;
    RefPtr<CLQDragger> dragger;
    IGPWidgetSeatImpl* seat = nullptr;
    HearingEventer heard;
    DraggerTestDelegate delegate;
};

// Checks the bounds of the style numbers and that forbidding one style, or switching the relative
// mode, leaves the neighbouring styles alone.
TEST_F(CLQDraggerTest, StylesCanBeAllowedOnlyFromOneTo29)
{
    MakeDragger(kDragMove);
    EXPECT_EQ(dragger->GetDefaultStyle(), kDragMove);
    EXPECT_TRUE(dragger->IsStyleAllowed(1));
    EXPECT_TRUE(dragger->IsStyleAllowed(29));
    // The values just outside both ends, and a negative one, are refused by AllowStyle and also
    // read back as not allowed.
    for (int32_t style : {0, 30, -1}) {
        SCOPED_TRACE(style);
        EXPECT_FALSE(dragger->AllowStyle(style, true));
        EXPECT_FALSE(dragger->IsStyleAllowed(style));
    }
    // The result says that the number was accepted, not that the style is now allowed: forbidding
    // style 4 answers true as well.
    EXPECT_TRUE(dragger->AllowStyle(4, false));
    EXPECT_FALSE(dragger->IsStyleAllowed(4));
    EXPECT_TRUE(dragger->IsStyleAllowed(5));
    EXPECT_FALSE(dragger->IsRelativeMode());
    dragger->SetRelativeMode(true);
    EXPECT_TRUE(dragger->IsRelativeMode());
    EXPECT_TRUE(dragger->IsStyleAllowed(5));
    // 0x83 is 131, far above 29. It ends as style 0 and is not cut down to its low bits, which
    // would give 3.
    RefPtr<CLQDragger> high = MakeRef<CLQDragger>(nullptr, uint8_t{0x83}, 1u);
    EXPECT_EQ(high->GetDefaultStyle(), 0);
}

// Calls the sizing arithmetic directly, without a press. An edge that would break a limit stays
// where it was and is not pulled to the limit.
TEST_F(CLQDraggerTest, SizeTypesApplyWithinTheSeatLimits)
{
    MakeDragger(kDragResize);
    struct Case
    {
        const char* name;
        uint8_t sizeType;
        CGPPoint point;
        CGPRect expected;
    };
    // The seat is 100 wide. Right edge 250 would make it 150, over 120, so it stays at 200 while
    // the bottom still moves to 200: each axis is judged alone. Left edge 190 would leave a width
    // of 10, under 20, and is refused; 90 gives 110 and passes. Right edge 220 gives exactly 120,
    // so the maximum itself is allowed.
    const Case cases[] = {
        {"bottom-right beyond the maximum width", kSizeBottomRight, CGPPoint(250, 200),
         CGPRect(100, 100, 200, 200)},
        {"left edge below the minimum width", kSizeLeft, CGPPoint(190, 130), CGPRect(100, 100, 200, 160)},
        {"left edge within", kSizeLeft, CGPPoint(90, 130), CGPRect(90, 100, 200, 160)},
        {"top-left", kSizeTopLeft, CGPPoint(95, 90), CGPRect(95, 90, 200, 160)},
        {"right edge at the maximum", kSizeRight, CGPPoint(220, 0), CGPRect(100, 100, 220, 160)},
        {"none", kSizeNone, CGPPoint(0, 0), kDraggerSeat},
        {"own none", kSizeOwnNone, CGPPoint(0, 0), kDraggerSeat},
        {"size type 200", 200, CGPPoint(150, 150), kDraggerSeat},
    };
    const CGPRect limits = CLQDragger::SeatLimits(seat);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGPRect rect = kDraggerSeat;
        CLQDragger::ApplySizeType(c.sizeType, c.point, limits, &rect);
        EXPECT_EQ(rect, c.expected);
    }
    // A seat whose minimum exceeds its maximum moves no edge.
    seat->SetMinSize(true, 150);
    // The minimum is now 150 and the maximum 120. A right edge at 240 asks for width 140, which is
    // below the one and above the other.
    CGPRect rect = kDraggerSeat;
    CLQDragger::ApplySizeType(kSizeRight, CGPPoint(240, 0), CLQDragger::SeatLimits(seat), &rect);
    EXPECT_EQ(rect, kDraggerSeat);
}

TEST_F(CLQDraggerTest, TheSelectionDraggerFindsTheHandleOfARecordedSeat)
{
    CWidgetSelectionChooser chooser(true);
    RefPtr<TestSelectionDragger> selection = MakeRef<TestSelectionDragger>(leaf.Get(), &chooser);
    IGPWidgetSeatImpl* selectionSeat = Seat(selection.Get(), CGPRect(0, 0, 300, 200));
    chooser.Select(selectionSeat, false);
    // Enters a rectangle by hand under the seat's address, without any drawing. The seat itself
    // covers (0,0)-(300,200), so a handle found around (100,100)-(200,160) proves that the
    // recorded rectangle decides.
    ASSERT_TRUE(selection->GetSelection().Add(reinterpret_cast<uintptr_t>(selectionSeat), kDraggerSeat));
    struct Case
    {
        CGPPoint point;
        uint8_t sizeType;
    };
    // The probes lie 3 or 4 outside the edges of the recorded rectangle, with 150 and 130 as the
    // middles of its sides. Thus (96,96) is the top-left handle and (203,130) the right one. The
    // centre (150,130) and the distant (300,300) hit no handle and both answer 9.
    const Case cases[] = {
        {{96, 96}, 5},   {{150, 96}, 1}, {{203, 96}, 7}, {{203, 130}, 2}, {{203, 163}, 8},
        {{150, 163}, 3}, {{96, 163}, 6}, {{96, 130}, 0}, {{150, 130}, 9}, {{300, 300}, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y));
        EXPECT_EQ(selection->GetSizeTypeAt(&c.point, nullptr), c.sizeType);
    }
    // The rectangle is still recorded, but the chooser no longer names its seat, and that alone is
    // enough to find no handle.
    chooser.Clear(false);
    EXPECT_EQ(selection->GetSizeTypeAt(&cases[0].point, nullptr), kSizeNone);
    // The chooser is a local that the dragger refers to by plain pointer, so the seat holding the
    // dragger is emptied while the chooser still exists.
    top->Clear();
}

// No button is pressed here: a plain pointer move must already ask the delegate for the handle and
// set the cursor that belongs to it.
TEST_F(CLQDraggerTest, TheHoverAsksTheSizingCursorOfTheHandle)
{
    MakeDragger(kDragResize);
    delegate.m_sizeType = kSizeBottomRight;
    dragger->SetDelegate(&delegate);
    EXPECT_TRUE(MoveTo(CGPPoint(195, 155)));
    // Asserted and not merely expected, because back() on an empty vector is undefined.
    ASSERT_FALSE(supplier.m_asked.empty());
    EXPECT_EQ(supplier.m_asked.back(), "2,9,0");
    EXPECT_EQ(window.m_cursorLog.back(), "std:11")
        << "the supplier's 12, clamped to the last standard cursor";
}

// Compares the two ways of measuring a move. Absolute mode takes the distance from the press
// point, relative mode the distance from the previous point.
TEST_F(CLQDraggerTest, MovingTheOwnSeatFollowsThePointerFromTheStartOrTheLastPoint)
{
    MakeDragger(kDragMove);
    struct Case
    {
        const char* name;
        bool relative;
        std::vector<std::string> moves;
    };
    // The press is at x 150. Absolute: 160 gives +10 and 175 gives +25, and the end at 175 repeats
    // +25. Relative: 160 gives +10, 175 gives +15 from 160, and the end gives 0 from 175. Each
    // step is added to the left edge 100 because the recording box never shifts the seat, hence
    // the relative final at 100.
    const Case cases[] = {
        {"absolute", false, {"110,100,210,160", "125,100,225,160", "125,100,225,160 final"}},
        {"relative",
         true,
         {"110,100,210,160 relative", "115,100,215,160 relative", "100,100,200,160 relative final"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recording->m_moves.clear();
        heard.m_heard.clear();
        dragger->SetRelativeMode(c.relative);
        window.m_script = {TrackMove(160, 130), TrackMove(175, 130), TrackEnd(175, 130)};
        Press(CGPPoint(150, 130));
        EXPECT_EQ(recording->m_moves, c.moves);
        // One drag event is raised for the whole track, between the press and the two events of
        // the release, however many moves came before.
        EXPECT_EQ(heard.Codes(), (std::vector<uint32_t>{1, kEventDrag, 2, 3}));
    }
}

// Checks which seats a move takes along and in what order: first the own seat or the pressed
// widget replacing it, then the carried widgets in the delegate's order.
TEST_F(CLQDraggerTest, AMoveCarriesTheDelegatesWidgetsAndMayMoveThePressedOneInstead)
{
    RefPtr<QuietLeaf> a = MakeRef<QuietLeaf>(&log, "a");
    RefPtr<QuietLeaf> b = MakeRef<QuietLeaf>(&log, "b");
    // Never given a seat, so a carried list that names it has nothing to move for it.
    RefPtr<QuietLeaf> unseated = MakeRef<QuietLeaf>(&log, "unseated");
    Seat(a.Get(), CGPRect(10, 10, 40, 30));
    Seat(b.Get(), CGPRect(50, 10, 90, 30));
    MakeDragger(kDragMove);
    // Reads the reference count without changing it: after the AddRef, Release answers what is
    // left.
    const auto references = [](IGPWidgetImpl* widget) {
        widget->AddRef();
        return widget->Release();
    };
    // Taken once the widgets are seated, so the seat's own references belong to the baseline and
    // only those left over by a drag would show as a difference.
    const int held = references(a.Get());
    const auto name = [&](IGPWidgetImpl* mover) {
        return mover == dragger.Get() ? "own" : mover == a.Get() ? "a" : mover == b.Get() ? "b" : "?";
    };
    struct Case
    {
        const char* name;
        bool withDelegate;
        IGPWidgetImpl* pressed;
        int32_t pressedResult;
        std::vector<IGPWidgetImpl*> carried;
        std::vector<std::string> moves; // "mover rectangle", final steps only
    };
    // The pointer goes from 150 to 160, so each seat moves 10 to the right: a from (10,10)-(40,30)
    // to (20,10)-(50,30). In the second case the null entry, the unseated leaf, the repeated a and
    // the dragger itself add no step. The pressed widget replaces the own seat for any tested
    // result other than 0, here 5 and 1, and the own seat then moves only when it is carried.
    const Case cases[] = {
        {"no delegate: the own seat alone", false, nullptr, 0, {}, {"own 110,100,210,160 final"}},
        {"carried widgets follow the own seat",
         true,
         nullptr,
         0,
         {a.Get(), nullptr, unseated.Get(), b.Get(), a.Get(), dragger.Get()},
         {"own 110,100,210,160 final", "a 20,10,50,30 final", "b 60,10,100,30 final"}},
        {"the pressed widget moves in place of the own seat", true, a.Get(), 5, {}, {"a 20,10,50,30 final"}},
        {"the pressed widget and the own seat carried",
         true,
         b.Get(),
         1,
         {dragger.Get()},
         {"b 60,10,100,30 final", "own 110,100,210,160 final"}},
        {"a result of 0 leaves the own seat", true, a.Get(), 0, {}, {"own 110,100,210,160 final"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        delegate.m_log.clear();
        delegate.m_pressed = c.pressed;
        delegate.m_pressedResult = c.pressedResult;
        delegate.m_carried = c.carried;
        dragger->SetDelegate(c.withDelegate ? &delegate : nullptr);
        recording->m_moves.clear();
        recording->m_movers.clear();
        window.m_script = {TrackMove(160, 130), TrackEnd(160, 130)};
        Press(CGPPoint(150, 130));
        std::vector<std::string> finals;
        for (size_t index = 0; index < recording->m_moves.size(); ++index) {
            const std::string& move = recording->m_moves[index];
            // " final" has six characters; the size test comes first because size() - 6 would wrap
            // around for a shorter string.
            if (move.size() > 6 && move.compare(move.size() - 6, 6, " final") == 0)
                finals.push_back(name(recording->m_movers[index]) + std::string(" ") + move);
        }
        EXPECT_EQ(finals, c.moves);
        // The script has one move and one end, so every expected final step is matched by exactly
        // one live step.
        EXPECT_EQ(recording->m_moves.size(), 2 * c.moves.size()) << "each seat moves live as well";
        if (c.withDelegate) {
            EXPECT_EQ(delegate.m_log, (std::vector<std::string>{"at 150,130?", "carried?"}))
                << "asked once, at the press";
        }
    }
    EXPECT_EQ(references(a.Get()), held) << "nothing is held after the drag";
}

// A pointer that shifts less than the delegate's threshold must move nothing. Here it goes 2 to
// the right, from 150 to 152, against a threshold of 3.
TEST_F(CLQDraggerTest, AReleaseWithinTheThresholdIsAClick)
{
    MakeDragger(0);
    delegate.m_threshold = 3;
    dragger->SetDelegate(&delegate);
    HearingEventer leafHeard;
    leaf->AddEventer(&leafHeard, 0, false);
    window.m_script = {TrackMove(152, 130), TrackEnd(152, 130)};
    Press(CGPPoint(150, 130));
    EXPECT_TRUE(recording->m_moves.empty());
    // Code 23 stands where a real drag would raise kEventDrag, and the release still raises 2 and
    // 3.
    EXPECT_EQ(heard.Codes(), (std::vector<uint32_t>{1, 23, 2, 3}));
    // Index 1 is the event with code 23, going by the order checked above. Its point is where the
    // button was released, not where it was pressed.
    IBDPropBag* bag = heard.m_heard[1].bag.Get();
    EXPECT_EQ(BagPoint(bag, "point"), "152,130");
    EXPECT_EQ(bag->GetByte("type"), 0);
    EXPECT_EQ(bag->GetByte("button"), 1);
    EXPECT_EQ(bag->GetWord("key_states"), 0x1234);
    // The subscriber is a local, while the leaf lives on in the fixture.
    leaf->RemoveEventer(&leafHeard);
}

// Gives the dragger values it does not know and checks that the seat keeps its rectangle.
TEST_F(CLQDraggerTest, UnknownStylesAndSizeTypesApplyNothing)
{
    MakeDragger(0);
    dragger->SetDelegate(&delegate);
    // Style 99 is unknown as a whole. The second round uses a known style, so the unknown size
    // type 200 gets as far as the resize.
    for (uint8_t style : {uint8_t{99}, uint8_t{kDragResize}}) {
        SCOPED_TRACE(style);
        delegate.m_style = style;
        delegate.m_sizeType = 200;
        window.m_script = {TrackMove(170, 140), TrackEnd(170, 140)};
        Press(CGPPoint(150, 130));
    }
    // The resize with size type 200 hands the seat back unchanged.
    for (const std::string& move : recording->m_moves)
        EXPECT_EQ(move.substr(0, 15), "100,100,200,160");
}

// Allowing a style governs the feedback painting alone; the seat is moved in both cases.
TEST_F(CLQDraggerTest, AForbiddenStyleDrawsNoFeedbackButStillMoves)
{
    PieceLog pieceLog;
    PieceSurface surface(300, 200, 0xFFFFFFFF, pieceLog);
    window.m_surfaceAnswer = &surface;
    MakeDragger(kDragMove);
    CLQDraggerPainterDefault painter;
    LoggingProvider provider;
    provider.answer = &painter;
    dragger->SetFirstProvider(&provider);
    struct Case
    {
        const char* name;
        bool allowed;
        bool drawn;
    };
    for (const Case& c : {Case{"forbidden", false, false}, Case{"allowed", true, true}}) {
        SCOPED_TRACE(c.name);
        recording->m_moves.clear();
        pieceLog.clear();
        dragger->AllowStyle(kDragMove, c.allowed);
        window.m_script = {TrackMove(160, 130), TrackEnd(160, 130)};
        Press(CGPPoint(150, 130));
        EXPECT_EQ(recording->m_moves.back(), "110,100,210,160 final");
        bool prepared = false;
        // Looks for the start of alpha drawing in the surface's log as the sign that feedback was
        // prepared.
        for (const std::string& line : pieceLog)
            prepared = prepared || line.find("BeginAlpha") != std::string::npos;
        EXPECT_EQ(prepared, c.drawn);
    }
    // The provider, painter and surface are locals of this test, so the dragger and the window
    // must let go of them before it ends.
    dragger->SetFirstProvider(nullptr);
    window.m_surfaceAnswer = &window.m_surface;
}

// Uses a painter that keeps the parameters it is given, to see how a move is described to it when
// the boxes above offer no placement of their own.
TEST_F(CLQDraggerTest, AMoveThatNoLayoutAnswersIsFreeFeedback)
{
    PieceLog pieceLog;
    PieceSurface surface(300, 200, 0xFFFFFFFF, pieceLog);
    window.m_surfaceAnswer = &surface;
    MakeDragger(kDragMove);
    DraggerBagPainter painter;
    LoggingProvider provider;
    provider.answer = &painter;
    dragger->SetFirstProvider(&provider);
    window.m_script = {TrackMove(160, 135), TrackEnd(160, 135)};
    Press(CGPPoint(150, 130));
    // Detached before the first ASSERT, which leaves the test on failure and would skip any
    // clean-up placed after it.
    dragger->SetFirstProvider(nullptr);
    window.m_surfaceAnswer = &window.m_surface;
    ASSERT_FALSE(painter.m_bags.empty());
    EXPECT_EQ(painter.m_bags.front(), "7,free") << "direction 7, not a bar";
    // The pointer went 10 right and 5 down, and the rectangle shifts by just that with its size
    // kept.
    EXPECT_EQ(painter.m_rects.front(), CGPRect(110, 105, 210, 165)) << "moved freely, nobody adjusting it";
}

// This dragger hands the press to the window's platform drag and reports the outcome to the
// delegate. The fixture's own dragger stays null, so the test detaches the delegate itself.
TEST_F(CLQDraggerTest, TheAdvanceDraggerRunsAPlatformDragInsteadOfTracking)
{
    RefPtr<CLQDraggerAdvance> advance = MakeRef<CLQDraggerAdvance>(leaf.Get(), 1u);
    advance->SetDelegate(&delegate);
    Seat(advance.Get(), kDraggerSeat);
    Start();
    struct Case
    {
        const char* name;
        bool drops;
        std::vector<std::string> log;
    };
    for (const Case& c :
         {Case{"dropped", true, {"dropped", "ended"}}, Case{"cancelled", false, {"cancelled", "ended"}}}) {
        SCOPED_TRACE(c.name);
        delegate.m_log.clear();
        // Decides how the window's platform drag ends: with a drop or with a cancel.
        window.m_drops = c.drops;
        window.m_dragDrops = 0;
        EXPECT_TRUE(Press(CGPPoint(150, 130)));
        EXPECT_EQ(window.m_dragDrops, 1);
        // No pointer tracking was started, which is what separates this dragger from the others.
        EXPECT_EQ(window.m_tracks, 0);
        EXPECT_EQ(window.m_allowedEffects.back(), 3u);
        EXPECT_EQ(window.m_dragTextCounts.back(), 1);
        // The outcome comes before the end notice in both cases, and none of the questions a
        // tracked move asks appear in the log.
        EXPECT_EQ(delegate.m_log, c.log);
        // The cursor for the effect came from the supplier.
        EXPECT_EQ(window.m_feedbackCursors.back(), "std:3");
    }
    advance->SetDelegate(nullptr);
    // Back at its starting value, so the dragger has released every reference it took on the
    // delegate.
    EXPECT_EQ(delegate.m_count, 1);
}

// A horizontal box of leaves 10, 20 and 30 wide (spacing 5) at (0,0)-(100,20), wrapped in
// a rubber-band dragger, its chooser multiple; the window draws into a memory surface.
class CLQDraggerBandTest : public BehaviourRootTest
{
protected:
    // With spacing 5 the leaves lie at x 0-10, 15-35 and 40-70, the positions the band coordinates
    // in the tests are chosen for. The box gets its chooser and is arranged before the dragger
    // around it is seated and started.
    void SetUp() override
    {
        BehaviourRootTest::SetUp();
        box = MakeRef<CLKLayoutBox>(uint8_t{0}, 1u);
        box->SetSpacing(5);
        int32_t width = 10;
        for (const char* name : {"A", "B", "C"}) {
            RefPtr<DrawnLeaf> made = MakeRef<DrawnLeaf>(nullptr, name, width, 8);
            seats.push_back(box->InsertChild(made.Get(), false));
            width += 10;
        }
        chooser = std::make_unique<CWidgetSelectionChooser>(true);
        box->SetItemData(chooser.get());
        box->SetChooserEnabled(0);
        const CGPRect boxRect(0, 0, 100, 20);
        ArrangeWidget(box.Get(), &boxRect, 0, nullptr);
        dragger = MakeRef<CLQDragger>(box.Get(), kDragRubberBand, 1u);
        dragger->AddEventer(&heard, 0, false);
        provider.answer = &painter;
        dragger->SetFirstProvider(&provider);
        window.m_surfaceAnswer = &surface;
        Seat(dragger.Get(), CGPRect(0, 0, 100, 20));
        Start();
    }
    // The box refers to the chooser by plain pointer, and the chooser, declared later, is
    // destroyed first, so the box must forget it here. The window belongs to the base and outlives
    // this fixture's surface, hence the return to its own surface at the end.
    void TearDown() override
    {
        dragger->SetFirstProvider(nullptr);
        dragger->RemoveEventer(&heard);
        box->SetItemData(nullptr);
        BehaviourRootTest::TearDown();
        window.m_surfaceAnswer = &window.m_surface;
    }
    // Lists the selected seats by name in the iterator's order. The iterator has to be given back
    // through Destroy.
    std::vector<std::string> Selected()
    {
        std::vector<std::string> names;
        IQXVObjectIterator* chosen = chooser->NewIterator();
        for (chosen->First(0); !chosen->IsEnd(0); chosen->Next())
            names.push_back(NameIn(static_cast<IGPWidgetSeatImpl*>(chosen->GetCurrent())));
        chosen->Destroy();
        return names;
    }

    PieceLog pieceLog;
    PieceSurface surface{300, 200, 0xFFFFFFFF, pieceLog};
    CLQDraggerPainterDefault painter;
    LoggingProvider provider;
    RefPtr<CLKLayoutBox> box;
    std::vector<IGPWidgetSeatImpl*> seats;
    std::unique_ptr<CWidgetSelectionChooser> chooser;
    RefPtr<CLQDragger> dragger;
    HearingEventer heard;
};

// Runs the same band twice: once with the capture lost, which leaves the band on the surface to be
// examined, and once with a proper end, which must remove it.
TEST_F(CLQDraggerBandTest, TheBandSelectsLiveAndItsFeedbackGoesAtTheEnd)
{
    // The memory surface fills every rectangle in its ink: a press without a move settles
    // what the redraws of a press paint, then the band's fill is told apart by its ink.
    window.m_script = {TrackEnd(12, 2)};
    Press(CGPPoint(12, 2));
    const std::vector<uint32_t> settled = surface.pixels;
    const uint32_t band = 0xFF00FF00;
    // Changes the ink once tracking has begun, so whatever is painted from then on differs from
    // the settled picture.
    window.m_duringTrack = [&] { surface.ink = band; };

    window.m_script = {TrackMove(42, 5), TrackLost()};
    Press(CGPPoint(12, 2));
    // The band spans x 12 to 42. It covers B at 15-35 and touches C, which starts at 40, while A
    // ends at 10. No end step ran, so the selection was made during the move.
    EXPECT_EQ(Selected(), (std::vector<std::string>{"B", "C"}));
    // The band covers (12,2)-(42,5). The first probe is inside; the others lie right of it, below
    // it and left of it.
    EXPECT_EQ(surface.At(20, 3), band);
    EXPECT_NE(surface.At(50, 3), band);
    EXPECT_NE(surface.At(20, 10), band);
    EXPECT_NE(surface.At(11, 3), band);

    // The redraws of the end step paint in the usual ink again.
    surface.pixels = settled;
    heard.m_heard.clear();
    // The drag event is raised in the end step, so the ink changes back before the later redraws.
    // Otherwise they would leave band-coloured pixels and the comparison with the settled picture
    // would fail.
    heard.m_onEvent = [&](uint32_t code, IBDPropBag*) {
        if (code == kEventDrag)
            surface.ink = 0xFF000000;
    };
    window.m_script = {TrackMove(42, 5), TrackEnd(42, 5)};
    Press(CGPPoint(12, 2));
    EXPECT_EQ(Selected(), (std::vector<std::string>{"B", "C"}));
    EXPECT_TRUE(surface.pixels == settled) << "the band's pixels were put back";
    // Points into the subscriber's list, which stays valid because no more input is sent after
    // this.
    const HeardEvent* drag = nullptr;
    for (const HeardEvent& event : heard.m_heard) {
        if (event.code == kEventDrag)
            drag = &event;
    }
    ASSERT_NE(drag, nullptr);
    EXPECT_EQ(BagPoint(drag->bag.Get(), "point"), "42,5");
    EXPECT_EQ(drag->bag->GetByte("type"), 0);
    EXPECT_EQ(drag->bag->GetByte("button"), 1);
    EXPECT_EQ(drag->bag->GetWord("key_states"), 0x1234);
}

// One dragger, two behaviours: with nothing selected the end of a press selects the seat under it,
// and with a selected seat a press on one of its handles resizes that seat.
TEST_F(CLQDraggerBandTest, TheSelectionDraggerSelectsThePressedSeatOrResizesTheSelectedOne)
{
    RefPtr<TestSelectionDragger> selection = MakeRef<TestSelectionDragger>(nullptr, chooser.get());
    // The box leaves the fixture's dragger before the selection dragger takes it, so it is never
    // inside both.
    dragger->SetInnerWidget(nullptr);
    selection->SetInnerWidget(box.Get());
    top->Clear();
    Seat(selection.Get(), CGPRect(0, 0, 200, 60));
    const CGPRect all(0, 0, 300, 200);
    root->Draw(&surface, &all);

    // Nothing selected: the press has no seat; at the end the pressed seat is selected.
    top->m_requests.clear();
    window.m_script = {TrackMove(40, 13), TrackEnd(40, 13)};
    Press(CGPPoint(20, 3));
    EXPECT_EQ(Selected(), (std::vector<std::string>{"B"}));
    EXPECT_EQ(std::count(top->m_requests.begin(), top->m_requests.end(), uint8_t{8}), 1);

    // B selected and drawn: its bottom-right handle resizes it.
    root->Draw(&surface, &all);
    // The draw above recorded the selected seat's rectangle, and it must equal the seat's place in
    // the window, since the handles are found around it.
    CGPRect rect;
    seats[1]->GetRectInWindow(nullptr, &rect);
    const std::vector<CGPRect>* recorded =
        selection->GetSelection().Find(reinterpret_cast<uintptr_t>(seats[1]));
    ASSERT_NE(recorded, nullptr);
    EXPECT_EQ(recorded->front(), rect);
    // Three beyond the corner in both directions, which is outside the seat but on its handle.
    const CGPPoint handle(rect.right + 3, rect.bottom + 3);
    EXPECT_EQ(selection->GetSizeTypeAt(&handle, nullptr), kSizeBottomRight);
    window.m_script = {TrackMove(handle.x + 20, handle.y + 10), TrackEnd(handle.x + 20, handle.y + 10)};
    Press(handle);
    EXPECT_EQ(seats[1]->GetArrangeType(0), 1);
    EXPECT_EQ(seats[1]->GetArrangeType(1), 1);
    // The edge goes to the pointer itself: the handle was 3 beyond the corner and the pointer
    // moved 20 on, which makes 23. The height gains 3 + 10 = 13 in the same way.
    EXPECT_EQ(seats[1]->GetFixedValue(0), rect.Width() + 23);
    EXPECT_EQ(seats[1]->GetFixedValue(1), rect.Height() + 13);
    EXPECT_EQ(Selected(), (std::vector<std::string>{"B"}));
}

} // namespace
