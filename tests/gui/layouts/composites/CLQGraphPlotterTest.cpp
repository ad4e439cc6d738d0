/*
 * Tests a widget that leaves its graph to a core object, by giving it a core that writes each call
 * down as text. Input enters either through a window fixture with scripted drags or by direct
 * calls on the widget. The core's log then shows what arrived, and the parent container's request
 * list shows which redraws and arrangements were asked for. The core's answers are plain fields,
 * so a test sets them first, acts, and then compares both records. The last tests cover a widget
 * without a core and the values a doodle keeps.
 */
#include "gui/layouts/composites/CLQGraphPlotter.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "common/values/CLQValue.h"
#include "gui/layouts/focus/CLQFocuser.h"
#include "gui/layouts/support/BehaviourDoubles.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/pieces/CWidgetPiece.h"
#include "gui/widgets/support/TestWidgets.h"
#include "tests/common/support/TestMemoryStream.h"
#include "tests/gui/painting/support/SpySurface.h"

namespace {

// The four numbers are left, top, right and bottom, so the seat is 240 - 40 = 200 wide and 180 -
// 30 = 150 high. The offset from zero matters: a point or origin passed on in the wrong
// coordinates shows up in the recorded text.
const CGPRect kPlotterSeat{40, 30, 240, 180};

std::string PointText(const CGPPoint& p)
{
    return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
}

// "o(40,30) p(60,50) c(80,70)": a drag record's seat origin, press and current point.
std::string RecordText(const CMouserTrackInfo* record)
{
    if (record == nullptr)
        return "null";
    return "o" + PointText(record->seatOrigin) + " p" + PointText(record->pressPoint) + " c" +
           PointText(record->lastPoint);
}

// A core that records what the widget hands it, one line per call, and answers what the
// test sets.
class RecordingGraphCore final : public CLQGraphCore
{
public:
    bool OnDragStart(IGPSurface*, CMouserTrackInfo* record) override
    {
        return Log("start " + RecordText(record));
    }
    bool OnDragMove(IGPSurface* surface, CMouserTrackInfo* record) override
    {
        // A move without a surface is logged as "move nowhere", so an expected line that starts
        // with plain "move o(" also proves that the widget supplied a surface.
        return Log(std::string("move ") + (surface != nullptr ? "" : "nowhere ") + RecordText(record));
    }
    bool OnDragEnd(IGPSurface*, CMouserTrackInfo* record) override
    {
        return Log("end " + RecordText(record));
    }
    bool OnDoublePress(IGPSurface*, CMouserTrackInfo* record) override
    {
        return Log("double " + RecordText(record));
    }
    // The record is ignored, so the area stays the same for the whole drag and can be compared
    // with the piece's rectangle afterwards.
    void GetDragArea(CMouserTrackInfo*, CGPRect* area) override { *area = dragArea; }
    // Queries go to a list of their own, because pointer moves would otherwise mix them into the
    // input log that tests compare as a whole. The out cursor is left untouched when the answer is
    // false.
    bool ChooseCursor(CWidgetInputEvent*, const CGPPoint& origin, const CGPPoint& point,
                      CGPCursor* out) override
    {
        cursorQueries.push_back(PointText(origin) + " " + PointText(point));
        if (hasCursor)
            out->Assign(cursor);
        return hasCursor;
    }
    bool OnKey(uint32_t code, uint32_t kind, uint32_t flags) override
    {
        log.push_back("key " + std::to_string(code) + "," + std::to_string(kind) + "," +
                      std::to_string(flags));
        return takesKeys;
    }
    bool OnText(const char* text) override
    {
        log.push_back(std::string("text ") + text);
        return takesText;
    }
    void OnFocus(bool focused) override { log.push_back(focused ? "focus on" : "focus off"); }
    // On false neither output is written, so a caller has to fall back on the extent it already
    // knows. The measuring and arranging tests rely on this to show that the widget remembers the
    // last one.
    bool GetContentSize(int32_t* width, int32_t* height) override
    {
        if (!hasExtent)
            return false;
        *width = extent[0];
        *height = extent[1];
        return true;
    }
    bool IsExtentChanged() override { return extentChanged; }
    void Draw(IGPSurface*, const CGPPoint& origin) override { draws.push_back(PointText(origin)); }
    void SetNotifier(IGPGraphNotifier* value) override { notifier = value; }
    // No plotter is offered here. The shape factory test depends on that: with null there is
    // nobody to take the factory from the doodle.
    IGPGraphPlotter* GetPlotter() override { return nullptr; }
    bool IsGraphEmpty() override { return empty; }
    bool LoadGraph(ICOByteStream*) override { return Log("load"); }
    bool SaveGraph(ICOByteStream*) override { return Log("save"); }

    std::vector<std::string> log;
    // The origins of the draws, apart from the input.
    std::vector<std::string> draws;
    std::vector<std::string> cursorQueries;
    IGPGraphNotifier* notifier = nullptr;
    CGPRect dragArea;
    bool hasExtent = false;
    bool extentChanged = false;
    int32_t extent[2] = {0, 0};
    bool hasCursor = false;
    CGPCursor cursor;
    bool takesKeys = false;
    bool takesText = false;
    bool empty = true;
    // One switch for the result of every call that goes through Log: drag start, move and end,
    // double press, load and save. Keys and text have switches of their own, which start out
    // refusing.
    bool answer = true;

private:
    // The line is recorded before the answer is given, so a refused call still appears in the log.
    bool Log(const std::string& line)
    {
        log.push_back(line);
        return answer;
    }
};

// A plotter with a recording core under the window root at (40,30)-(240,180).
class CLQGraphPlotterTest : public BehaviourRootTest
{
protected:
    // The order matters: the core goes in before the widget is seated and the window started, so
    // it is present for whatever those steps ask. The arrangement comes last and uses a rectangle
    // relative to the seat, (0,0) to (200,150), not the window position.
    void SetUp() override
    {
        BehaviourRootTest::SetUp();
        plotter = RefPtr<CLQGraphPlotter>::Adopt(new CLQGraphPlotter());
        auto owned = std::make_unique<RecordingGraphCore>();
        // The raw pointer has to be read before the move, which leaves the unique_ptr empty.
        core = owned.get();
        plotter->SetCore(std::move(owned));
        Seat(plotter.Get(), kPlotterSeat);
        Start();
        const CGPRect rect(0, 0, kPlotterSeat.Width(), kPlotterSeat.Height());
        ArrangeWidget(plotter.Get(), &rect, 0, nullptr);
    }
    RecordingGraphCore& Core() { return *core; }

    RefPtr<CLQGraphPlotter> plotter;
    RecordingGraphCore* core = nullptr; // owned by the plotter
};

// The cases form a sequence on one widget and cannot be reordered, since each unanswered query
// repeats what an earlier case left behind.
TEST_F(CLQGraphPlotterTest, ThePreferredSizeIsTheLastExtentTheGraphReported)
{
    EXPECT_FALSE(plotter->NeedsInnerWidget());
    EXPECT_EQ(plotter->GetMinTimerInterval(), 60);
    // SetCore itself has to register the plotter as the core's notifier, as nothing in the fixture
    // does it.
    EXPECT_EQ(Core().notifier, static_cast<IGPGraphNotifier*>(plotter.Get()));
    struct Case
    {
        bool reports;
        int32_t width;
        int32_t height;
        int32_t expected[2];
    };
    // The third case offers 10 x 10 but reports nothing, so the 300 x 200 of the second stays. The
    // fourth reports a real 0 x 0, which must replace the old extent rather than count as no
    // answer.
    const Case cases[] = {
        {false, 0, 0, {0, 0}},
        {true, 300, 200, {300, 200}},
        {false, 10, 10, {300, 200}},
        {true, 0, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        Core().hasExtent = c.reports;
        Core().extent[0] = c.width;
        Core().extent[1] = c.height;
        // Starting at -1 tells a written 0 from an output that was never touched, which the first
        // case needs.
        int32_t size[2] = {-1, -1};
        plotter->MeasureSize(nullptr, &size[0], &size[1]);
        EXPECT_EQ(size[0], c.expected[0]);
        EXPECT_EQ(size[1], c.expected[1]);
    }
}

// Each arrangement pass answers how far the graph reaches past the seat on its axis, the
// range a scroller above the plotter takes; the other axis answers -1.
TEST_F(CLQGraphPlotterTest, EachPassAnswersTheGraphsReachPastTheSeat)
{
    struct Case
    {
        const char* name;
        bool reports;
        int32_t extent[2];
        int32_t across;
        int32_t down;
    };
    // The seat is 100 x 50.
    const Case cases[] = {
        {"fits", true, {80, 50}, 0, 0},
        {"wider", true, {300, 40}, 200, 0},
        {"no new extent: the last one", false, {1, 1}, 200, 0},
        {"wider and taller", true, {101, 90}, 1, 40},
        {"the end of the range", true, {INT32_MAX, INT32_MAX}, INT32_MAX - 100, INT32_MAX - 50},
    };
    // The reach is the extent less the seat, and never below 0: 300 - 100 = 200 across, while 40
    // in a height of 50 gives 0. The third case repeats these results from the remembered 300 x
    // 40. INT32_MAX checks that the subtraction holds at the top of the range.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Core().hasExtent = c.reports;
        Core().extent[0] = c.extent[0];
        Core().extent[1] = c.extent[1];
        ArrangeContext context;
        context.rect = CGPRect(10, 20, 110, 70);
        plotter->DoHorzArrange(&context, nullptr);
        EXPECT_EQ(context.passResult[0], c.across);
        EXPECT_EQ(context.passResult[1], -1);
        // The core falls silent between the passes, so the vertical result must come from the
        // extent the horizontal pass stored. For 101 x 90 that is 90 - 50 = 40.
        Core().hasExtent = false;
        // The same context is used again on purpose: the horizontal reach is still in
        // passResult[0], and this pass has to overwrite it with -1.
        plotter->DoVertArrange(&context, nullptr);
        EXPECT_EQ(context.passResult[1], c.down);
        EXPECT_EQ(context.passResult[0], -1);
    }
}

// The window must not start tracking, hence a count of 0. As there is no movement, the press point
// and the current point in the record are both (70,60), while the origin is the seat's corner.
TEST_F(CLQGraphPlotterTest, ADoublePressGoesToTheCoreWithoutADrag)
{
    EXPECT_TRUE(Input(2, 1, 2, CGPPoint(70, 60)));
    EXPECT_EQ(window.m_tracks, 0);
    EXPECT_EQ(Core().log, std::vector<std::string>{"double o(40,30) p(70,60) c(70,60)"});
}

// Press runs the scripted tracking to its end, so the whole drag is over when it returns. In each
// logged line the origin and press point stay fixed and only the current point follows the script.
TEST_F(CLQGraphPlotterTest, ADragGoesToTheCoreWithItsFeedbackInAPiece)
{
    Core().dragArea = CGPRect(50, 40, 150, 120);
    window.m_script = {TrackMove(80, 70), TrackMove(90, 75), TrackEnd(95, 80)};
    CWidgetPiece* pieceDuringDrag = nullptr;
    bool linkedDuringDrag = false;
    // The hook captures the two locals by reference, so they must live until Press has returned.
    // It sees no piece, because the piece is made only once a move arrives.
    window.m_duringTrack = [&] {
        pieceDuringDrag = plotter->GetTrackPiece();
        linkedDuringDrag = pieceDuringDrag != nullptr && pieceDuringDrag->IsLinked();
    };
    Press(CGPPoint(60, 50));
    EXPECT_EQ(window.m_tracks, 1);
    EXPECT_EQ(Core().log, (std::vector<std::string>{
                              "start o(40,30) p(60,50) c(60,50)",
                              "move o(40,30) p(60,50) c(80,70)",
                              "move o(40,30) p(60,50) c(90,75)",
                              "end o(40,30) p(60,50) c(95,80)",
                          }));
    // The piece covered the core's area and is gone after the end.
    ASSERT_NE(plotter->GetTrackPiece(), nullptr);
    EXPECT_FALSE(plotter->GetTrackPiece()->IsLinked());
    EXPECT_EQ(plotter->GetTrackPiece()->GetDrawRect(), CGPRect(50, 40, 150, 120));
    EXPECT_EQ(pieceDuringDrag, nullptr) << "no piece before the first move";
    EXPECT_FALSE(linkedDuringDrag);
}

// The feedback needs a piece manager. Without one the scripted move to (80,70) does not reach the
// core and no piece is made, yet the end must arrive so that the core can finish what it started.
TEST_F(CLQGraphPlotterTest, WithoutAPieceManagerTheDragStillEnds)
{
    CWidgetPieceManager* manager = Context()->pieceManager;
    Context()->pieceManager = nullptr;
    window.m_script = {TrackMove(80, 70), TrackEnd(95, 80)};
    Press(CGPPoint(60, 50));
    // The manager is put back before the checks and the fixture's teardown, so the rest of the
    // window finds its context as it was set up.
    Context()->pieceManager = manager;
    EXPECT_EQ(Core().log, (std::vector<std::string>{
                              "start o(40,30) p(60,50) c(60,50)",
                              "end o(40,30) p(60,50) c(95,80)",
                          }));
    EXPECT_EQ(plotter->GetTrackPiece(), nullptr);
}

// The widget asks the core with window coordinates and its own origin, then plays whatever cursor
// comes back. A false answer must play nothing, not repeat the cursor of the move before.
TEST_F(CLQGraphPlotterTest, APointerMovePlaysTheCursorTheGraphNames)
{
    Core().hasCursor = true;
    Core().cursor.SetStandard(5);
    // Cursors played during set-up are dropped, so that the last entry belongs to this move.
    window.m_cursorLog.clear();
    MoveTo(CGPPoint(100, 90));
    // This must be a fatal check, because calling back() on an empty vector is undefined.
    ASSERT_FALSE(Core().cursorQueries.empty());
    // The window point with the graph's origin.
    EXPECT_EQ(Core().cursorQueries.back(), "(40,30) (100,90)");
    ASSERT_FALSE(window.m_cursorLog.empty());
    EXPECT_EQ(window.m_cursorLog.back(), "std:5");
    // Without an answer no cursor is played for the move.
    Core().hasCursor = false;
    window.m_cursorLog.clear();
    MoveTo(CGPPoint(110, 95));
    EXPECT_TRUE(window.m_cursorLog.empty());
}

TEST_F(CLQGraphPlotterTest, TheFocusGoesToTheCore)
{
    plotter->OnFocusChanged(true);
    plotter->OnFocusChanged(false);
    EXPECT_EQ(Core().log, (std::vector<std::string>{"focus on", "focus off"}));
    EXPECT_TRUE(plotter->IsFocusable());
}

// The core is drawn exactly once and receives the context's origin (40,30), although the seat and
// clip rectangles are given relative to it and begin at (0,0).
TEST_F(CLQGraphPlotterTest, DrawingClipsTheGraphToTheSeat)
{
    // Starting and arranging the window may already have drawn the core, so the list is emptied
    // before the one draw that counts.
    Core().draws.clear();
    SpySurface surface;
    WidgetDrawContext context;
    context.origin = CGPPoint(40, 30);
    context.seatRect = CGPRect(0, 0, 200, 150);
    context.clip = CGPRect(0, 0, 400, 300);
    EXPECT_TRUE(plotter->Draw(&surface, &context));
    EXPECT_EQ(Core().draws, (std::vector<std::string>{"(40,30)"}));
}

// Keys, text and the modified mark need no window: a container hears the requests.
class CLQGraphPlotterAloneTest : public ::testing::Test
{
protected:
    // The container takes the window's place as parent. Its m_requests collects the codes that
    // reach it, in order, which lets a test compare exact sequences.
    void SetUp() override
    {
        parent = MakeRef<TestContainer>();
        plotter = RefPtr<CLQGraphPlotter>::Adopt(new CLQGraphPlotter());
        auto owned = std::make_unique<RecordingGraphCore>();
        core = owned.get();
        plotter->SetCore(std::move(owned));
        parent->InsertChild(plotter.Get(), false);
    }
    // The plotter leaves its container while the fixture still holds references to both.
    void TearDown() override { parent->Drop(plotter.Get()); }
    RecordingGraphCore& Core() { return *core; }

    RefPtr<TestContainer> parent;
    RefPtr<CLQGraphPlotter> plotter;
    RecordingGraphCore* core = nullptr; // owned by the plotter
};

// The widget returns the core's own answer, and that answer alone decides about the redraw: a
// refused key leaves the request list empty.
TEST_F(CLQGraphPlotterAloneTest, AKeyRedrawsOnlyWhenTheCoreTookIt)
{
    struct Case
    {
        bool takes;
        std::vector<uint8_t> requests;
    };
    const Case cases[] = {{false, {}}, {true, {kRequestRedraw}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.takes);
        Core().takesKeys = c.takes;
        Core().log.clear();
        parent->m_requests.clear();
        EXPECT_EQ(plotter->OnKey(0x7F000041, 4, 1, nullptr), c.takes);
        // The last two numbers change places on the way. The widget is called with flags 4 and
        // then state 1, and the core receives kind 1 and then flags 4. The code 0x7F000041 passes
        // unchanged and reads 2130706497 in decimal.
        EXPECT_EQ(Core().log, std::vector<std::string>{"key 2130706497,1,4"}) << "code, state as kind, flags";
        EXPECT_EQ(parent->m_requests, c.requests);
    }
}

// Outside a window (no surface, no piece manager) the drag's end still reaches the core and
// asks exactly one deferred redraw, inside one redraw batch.
TEST_F(CLQGraphPlotterAloneTest, ADragsEndCallsTheCoreAndAsksOneRedraw)
{
    // The track record is built from an input event, so a bare one is enough here. The fields that
    // the log prints are set by hand below.
    CWidgetInputEvent event(kInputButton, 0, 1, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0);
    CMouserTrackInfo record(&event);
    record.seatOrigin = CGPPoint(3, 4);
    record.pressPoint = CGPPoint(1, 2);
    EXPECT_TRUE(plotter->OnDragEnd(nullptr, CGPPoint(5, 6), CGPPoint(7, 8), CGPPoint(1, 2), &record));
    // The seat origin and press point come from the record as it was set. The current point (7,8)
    // is the second point argument, which the widget must store in the record before it calls the
    // core.
    EXPECT_EQ(Core().log, std::vector<std::string>{"end o(3,4) p(1,2) c(7,8)"});
    EXPECT_EQ(parent->m_requests,
              (std::vector<uint8_t>{kRequestLockRedraw, kRequestRedraw, kRequestUnlockRedraw}));
    // A missing record still answers true, so the drag counts as finished although the core is not
    // told.
    EXPECT_TRUE(plotter->OnDragEnd(nullptr, CGPPoint(5, 6), CGPPoint(7, 8), CGPPoint(1, 2), nullptr));
    EXPECT_EQ(Core().log.size(), 1u) << "no record, nothing for the core";
}

// The fixture's core refuses text at first, so "a" gives false and no request, and "b" is accepted
// once the switch is set.
TEST_F(CLQGraphPlotterAloneTest, TypedTextRedrawsWhenTheGraphTakesIt)
{
    EXPECT_FALSE(plotter->OnChar("a", nullptr));
    EXPECT_TRUE(parent->m_requests.empty());
    Core().takesText = true;
    EXPECT_TRUE(plotter->OnChar("b", nullptr));
    EXPECT_EQ(parent->m_requests, std::vector<uint8_t>{kRequestRedraw});
    // Null text is refused even though the core would now take any text, so the widget has to
    // check it before calling the core.
    EXPECT_FALSE(plotter->OnChar(nullptr, nullptr));
    // The graph's notice asks a deferred redraw too.
    parent->m_requests.clear();
    Core().notifier->OnGraphChanged();
    EXPECT_EQ(parent->m_requests, std::vector<uint8_t>{kRequestRedraw});
}

// Input the core took redraws the graph; when it changed the graph's extent the widget is
// measured again first, so the scroll area follows the graph.
TEST_F(CLQGraphPlotterAloneTest, InputThatChangesTheExtentAsksForArrangementBeforeTheRedraw)
{
    CWidgetInputEvent event(kInputButton, 0, 1, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0);
    CMouserTrackInfo record(&event);
    const CGPPoint point(5, 6);
    struct Case
    {
        const char* name;
        std::function<void()> input;
        std::vector<uint8_t> redraw; // what a redraw asks, between any locks of the input
    };
    // Each entry is one way for the graph to change. The lambdas hold references to the event,
    // record and point above, so those must outlive the loop.
    const Case cases[] = {
        {"a key", [&] { (void)plotter->OnKey(0x7F000027, 0, 1, nullptr); }, {}},
        {"typed text", [&] { (void)plotter->OnChar("a", nullptr); }, {}},
        {"a drag's end",
         [&] { (void)plotter->OnDragEnd(nullptr, point, point, point, &record); },
         {kRequestLockRedraw}},
        {"a double press", [&] { (void)plotter->OnPressTaken(&point, &event); }, {}},
        {"the graph's notice", [&] { Core().notifier->OnGraphChanged(); }, {}},
    };
    // Keys and text are refused by default and would ask for no redraw. The drag's end and the
    // double press already succeed through the shared answer.
    Core().takesKeys = true;
    Core().takesText = true;
    for (const Case& c : cases) {
        for (const bool changed : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (changed ? ", extent changed" : ", same extent"));
            Core().extentChanged = changed;
            parent->m_requests.clear();
            c.input();
            // The expected list is built in the order of the requests. A drag's end with a changed
            // extent gives lock, arrange, redraw, unlock; a key gives arrange, redraw. Arranging
            // after the redraw would paint the graph with the old extent.
            std::vector<uint8_t> expected = c.redraw;
            if (changed)
                expected.push_back(kRequestArrange);
            expected.push_back(kRequestRedraw);
            if (!c.redraw.empty())
                expected.push_back(kRequestUnlockRedraw);
            EXPECT_EQ(parent->m_requests, expected);
        }
    }
}

// The answer follows the core at the time of the call and is not cached, as the change between the
// two checks shows.
TEST_F(CLQGraphPlotterAloneTest, AnEmptyGraphHasNoSeats)
{
    EXPECT_TRUE(plotter->IsSeatListEmpty());
    Core().empty = false;
    EXPECT_FALSE(plotter->IsSeatListEmpty());
}

// The plotter holds no inner widget, yet it and a focuser around it are shown whether its
// graph is empty or not: a hidden one would leave its seat unarranged at 0 x 0, where no
// press finds it.
TEST(CLQGraphPlotterShownTest, ThePlotterAndItsFocuserAreShownWithOrWithoutAGraph)
{
    auto plotter = RefPtr<CLQGraphPlotter>::Adopt(new CLQGraphPlotter());
    auto owned = std::make_unique<RecordingGraphCore>();
    RecordingGraphCore* core = owned.get();
    plotter->SetCore(std::move(owned));
    // The focuser is built around the plotter directly, with no container or window, so being
    // displayable cannot depend on either.
    auto focuser = RefPtr<CLQFocuser>::Adopt(new CLQFocuser(plotter.Get(), 1));
    for (const bool empty : {true, false}) {
        SCOPED_TRACE(empty ? "empty graph" : "graph with objects");
        core->empty = empty;
        EXPECT_TRUE(plotter->IsDisplayable());
        EXPECT_TRUE(focuser->IsDisplayable());
    }
    // The plotter is taken out of the focuser before the two local references are released.
    focuser->SetInnerWidget(nullptr);
}

TEST_F(CLQGraphPlotterAloneTest, TheCursorIsCopiedInAndOut)
{
    CGPCursor cursor;
    cursor.SetStandard(7);
    plotter->SetCursor(cursor);
    // This cursor is a fresh object, so the 7 can only have come through the widget.
    CGPCursor out;
    plotter->GetCursor(&out);
    EXPECT_EQ(out.GetStandard(), 7u);
}

// Saving only reads the graph and asks for nothing. Loading replaces what is shown and asks for
// one redraw, but only if the core reports success.
TEST_F(CLQGraphPlotterAloneTest, SavingAndLoadingGoToTheCoreAndAFailedLoadAsksNoRedraw)
{
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create();
    EXPECT_TRUE(plotter->SaveGraph(stream.Get(), 0));
    EXPECT_TRUE(plotter->LoadGraph(stream.Get(), 0));
    EXPECT_EQ(Core().log, (std::vector<std::string>{"save", "load"}));
    EXPECT_EQ(parent->m_requests, std::vector<uint8_t>{kRequestRedraw});
    Core().answer = false;
    parent->m_requests.clear();
    EXPECT_FALSE(plotter->LoadGraph(stream.Get(), 0));
    EXPECT_TRUE(parent->m_requests.empty());
    EXPECT_FALSE(plotter->LoadGraph(nullptr, 0));
    EXPECT_FALSE(plotter->SaveGraph(nullptr, 0));
    // The three entries are the save, the load and the load that failed. The two calls with a null
    // stream add none.
    EXPECT_EQ(Core().log.size(), 3u) << "null streams do not reach the core";
}

// Every entry point has to cope with a missing core: questions get an empty or false answer, input
// is refused, and a measurement is 0 rather than an untouched -1.
TEST(CLQGraphPlotterWithoutCoreTest, AWidgetWithoutACoreShowsNothingAndTakesNoInput)
{
    auto plotter = RefPtr<CLQGraphPlotter>::Adopt(new CLQGraphPlotter());
    EXPECT_EQ(plotter->GetCore(), nullptr);
    EXPECT_TRUE(plotter->IsSeatListEmpty());
    EXPECT_FALSE(plotter->IsModified());
    // There is no result to compare here. With nowhere to store the mark, the call just has to
    // return, as does the focus change at the end.
    plotter->SetModified(true);
    EXPECT_FALSE(plotter->OnKey(0x7F000041, 0, 1, nullptr));
    EXPECT_FALSE(plotter->OnChar("a", nullptr));
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create();
    EXPECT_FALSE(plotter->SaveGraph(stream.Get(), 0));
    EXPECT_FALSE(plotter->LoadGraph(stream.Get(), 0));
    int32_t size[2] = {-1, -1};
    plotter->MeasureSize(nullptr, &size[0], &size[1]);
    EXPECT_EQ(size[0], 0);
    plotter->OnFocusChanged(true);
}

TEST(CLQDoodleTest, TheDoodleHoldsTheOnlyReferenceToItsShapeFactoryUntilAPlotterTakesIt)
{
    // This doodle is made before a maker is registered, which shows that a doodle can exist
    // without a factory.
    auto bare = RefPtr<CLQDoodle>::Adopt(new CLQDoodle());
    EXPECT_EQ(bare->GetShapeFactory(), nullptr) << "no maker, no factory";

    // A counted stream stands in for the graph editor's factory; the maker is asked for one
    // reference.
    static uint32_t askedCount = 0;
    // Leak gives up the local reference without releasing it, so the one reference passes to the
    // doodle, and the count of 1 below confirms it. The count asked for goes into a static
    // variable because the lambda captures nothing.
    CLQDoodle::SetShapeFactoryMaker([](uint32_t count) -> IQXVObject* {
        askedCount = count;
        return TestMemoryStream::Create().Leak();
    });
    auto doodle = RefPtr<CLQDoodle>::Adopt(new CLQDoodle());
    // The maker is shared by all doodles, so it is removed at once to keep it from later tests.
    // This doodle already has its factory and keeps it.
    CLQDoodle::SetShapeFactoryMaker(nullptr);
    EXPECT_EQ(askedCount, 1u);
    auto* factory = dynamic_cast<TestMemoryStream*>(doodle->GetShapeFactory());
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factory->GetRefCount(), 1u);
    doodle->SetCore(std::make_unique<RecordingGraphCore>());
    EXPECT_EQ(doodle->GetShapeFactory(), factory) << "a core without a plotter leaves it with the doodle";
    EXPECT_FALSE(doodle->NeedsInnerWidget());
}

TEST(CLQDoodleTest, TheShapeSizeAndStyleAreCopiedInAndOut)
{
    auto doodle = RefPtr<CLQDoodle>::Adopt(new CLQDoodle());
    int32_t pair[2] = {-1, -1};
    doodle->GetShapeSize(pair);
    EXPECT_EQ(pair[0], 0);
    EXPECT_EQ(pair[1], 0);
    // The negative height must come back as it is: the doodle stores the pair without limiting or
    // correcting it.
    const int32_t size[2] = {12, -3};
    doodle->SetShapeSize(size);
    doodle->GetShapeSize(pair);
    EXPECT_EQ(pair[0], 12);
    EXPECT_EQ(pair[1], -3);
    // The old text shows that the getter replaces the value completely, even when the style has no
    // text to give.
    auto out = RefPtr<CLQValue>::Adopt(new CLQValue("stale", CLQValue::Flag::Clear));
    doodle->GetShapeStyle(out.Get());
    EXPECT_EQ(out->GetString(), nullptr) << "a text value without text at first";
    auto style = RefPtr<CLQValue>::Adopt(new CLQValue("dashed", CLQValue::Flag::Clear));
    doodle->SetShapeStyle(style.Get());
    // Changing the source after the call would show through if the doodle had kept a reference
    // instead of a copy. The change to the output value below tests the same in the other
    // direction.
    style->SetString("changed");
    doodle->GetShapeStyle(out.Get());
    EXPECT_STREQ(out->GetString(), "dashed");
    out->SetString("changed too");
    doodle->GetShapeStyle(style.Get());
    EXPECT_STREQ(style->GetString(), "dashed") << "never shared either way";
    // Null is accepted in both directions; these two calls only have to return.
    doodle->SetShapeStyle(nullptr);
    doodle->GetShapeStyle(nullptr);
}

} // namespace
